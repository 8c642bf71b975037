#pragma once
// The nineteen introductory slides: their captions in the slide chooser,
// the base names of their files, the menu slots that preselect them, and
// where their files lie in the program folder.
#include "shared/CodeTables.h"

#include <QString>
#include <QStringList>

namespace SlideCatalogue {

constexpr int kRows = 19; // slide k is row k, 1 to 19

// The check box caption of row k ("&" marks the access key).
QString caption(int row);
// The caption as it reads on screen: access keys gone, "&&" as "&".
QString plainCaption(int row);
// The base name of row k's files (no folder, no extension).
QString baseName(int row);
// The row whose box a menu slot ticks.
int rowOfSlot(IntroSlideSlot slot);

// The print style: which folder the slide files and which master the deck
// come from.
enum class Style { BlackWhite, ColorHandouts, ColorOverheads };
// "BW", "ColorHandouts", "ColorOverheads".
QString styleFolder(Style s);
// "AllSlidesBW.pdf", "AllSlidesColorHandouts.pdf", "AllSlidesColorOverheads.pdf".
QString masterFileName(Style s);

// The folder "handouts" of the program folder.
QString handoutsFolder();
// The extensions a slide file may have, in the order they are looked for.
const QStringList& slideExtensions();
// The first existing file of row k in the style's folder, or empty.
QString findSlideFile(Style s, int row);
// How a missing slide file is named to the user: its path without the
// extension, followed by the extensions looked for.
QString describeMissingSlide(Style s, int row);

} // namespace SlideCatalogue

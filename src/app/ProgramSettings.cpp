#include "app/ProgramSettings.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Vb.h"
#include "shared/Global.h"

#include <QDir>

namespace ProgramSettings {
namespace {
// The number settings by the values Set Program Defaults offers for them
// (a box is ticked, 1, or clear, 0), and the default a value none of them
// stands for is read as, alike at start-up and in the dialog: a window
// never shows a hidden option selected (which would also take the whole
// set of options out of the Tab order) nor writes such a value back, and
// the program never acts on a value its windows show otherwise.
// A stored number outside the 16-bit range is none of them either: it
// reads as the default, never as a number it was cut down to.
struct NumberSetting {
    const char* key;
    int Global::ProgramDefaults::*value;
    int lowest, highest, fallback;
};
const NumberSetting kNumberSettings[] = {
    // Printer or screen: a text file is no choice of the dialog's, and
    // Printing Options offers one for a few reports only.
    {"WherePrint", &Global::ProgramDefaults::gWherePrint, 1, 2, 2},
    {"WhatPrint", &Global::ProgramDefaults::gWhatPrint, 1, 7, 2},
    {"WhichPrint", &Global::ProgramDefaults::gWhichPrint, 1, 2, 1},
    {"SoundOn", &Global::ProgramDefaults::gSoundOn, 0, 1, 0},
    {"ClosePrint", &Global::ProgramDefaults::gClosePrint, 0, 1, 1},
    {"UseWP", &Global::ProgramDefaults::gUseWP, 0, 1, 0},
    {"PrintTemperament", &Global::ProgramDefaults::gPrintTemperament, 0, 1, 0},
    // A cut-off of 0 is read as the default too.
    {"CutOff", &Global::ProgramDefaults::gCutOff, 1, 32767, 18},
};

void applyNumberDefaults(Global::ProgramDefaults& d)
{
    for (const NumberSetting& s : kNumberSettings)
        if (d.*s.value < s.lowest || d.*s.value > s.highest)
            d.*s.value = s.fallback;
}

// The stored text of the number setting `key`: its number, or where that is
// outside the 16-bit range the setting's default (0 for a key without one,
// which no box takes as ticked).
int numberOf(const QString& key, const QString& stored)
{
    if (const std::optional<int> v = Vb::readNumber(stored))
        return *v;
    for (const NumberSetting& s : kNumberSettings)
        if (key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0)
            return s.fallback;
    return 0;
}
} // namespace

QString defaultPPViewLocation()
{
    // Where Debian puts the presentation viewer (soffice).
    return QStringLiteral("/usr/bin/");
}

QString defaultWViewLocation()
{
    return Paths::withTrailingSlash(QDir::home().filePath(QStringLiteral("WordView")));
}

QString defaultDialogDataPath()
{
    // The program folder, where the data files are, as at start-up.
    return Paths::withTrailingSlash(Paths::programFolder());
}

QString scanFolder()
{
    return Paths::withTrailingSlash(QDir::home().filePath(QStringLiteral("VLMK20")));
}

int readNumber(const QString& key)
{
    return numberOf(key, SettingsStore::read(key));
}

QString readText(const QString& key)
{
    return SettingsStore::read(key);
}

bool readFlag(const QString& key)
{
    return Vb::readFlag(SettingsStore::read(key));
}

QString readPrintAndFolderKeys(Global::ProgramDefaults& d)
{
    d.gWherePrint = readNumber(QStringLiteral("WherePrint"));
    d.gWhatPrint = readNumber(QStringLiteral("WhatPrint"));
    d.gWhichPrint = readNumber(QStringLiteral("WhichPrint"));
    d.gSoundOn = readNumber(QStringLiteral("SoundOn"));
    const QString closePrint = readText(QStringLiteral("ClosePrint"));
    d.gClosePrint = numberOf(QStringLiteral("ClosePrint"), closePrint);
    d.gWhoAmI = readText(QStringLiteral("WhoAmI"));
    d.gDefaultForm = readText(QStringLiteral("DefaultForm"));
    d.gCutOff = readNumber(QStringLiteral("CutOff"));
    d.gPPViewLocation = readText(QStringLiteral("PPViewLocation"));
    d.gWViewLocation = readText(QStringLiteral("WViewLocation"));
    d.gDataPath = readText(QStringLiteral("DataPath"));
    return closePrint;
}

void readAtStartup()
{
    auto& d = Global::defaults;
    const QString closePrint = readPrintAndFolderKeys(d);
    d.gUseWP = readNumber(QStringLiteral("UseWP"));
    d.gUsePPViewer = readFlag(QStringLiteral("UsePPViewer"));
    d.gUseWordViewer = readFlag(QStringLiteral("UseWordViewer"));
    d.gPrintTemperament = readNumber(QStringLiteral("PrintTemperament"));

    applyNumberDefaults(d);
    // Only a missing or empty value turns on closing; a stored "0" stays.
    if (closePrint.isEmpty())
        d.gClosePrint = 1;
    if (d.gWhoAmI.isEmpty())
        d.gWhoAmI = kDefaultWhoAmI;
    if (d.gDefaultForm.isEmpty())
        d.gDefaultForm = QStringLiteral("M");
    if (d.gPPViewLocation.isEmpty())
        d.gPPViewLocation = defaultPPViewLocation();
    if (d.gDataPath.isEmpty())
        d.gDataPath = defaultDialogDataPath();
}

void applyDialogDefaults()
{
    auto& d = Global::defaults;
    if (d.gDataPath.isEmpty())
        d.gDataPath = defaultDialogDataPath();
    applyNumberDefaults(d);
    if (d.gDefaultForm.isEmpty())
        d.gDefaultForm = QStringLiteral("M");
    if (d.gPPViewLocation.isEmpty())
        d.gPPViewLocation = defaultPPViewLocation();
    if (d.gWViewLocation.isEmpty())
        d.gWViewLocation = defaultWViewLocation();
}

} // namespace ProgramSettings

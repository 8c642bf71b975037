#include "app/ProgramSettings.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Vb.h"
#include "shared/Global.h"

#include <QDir>

namespace ProgramSettings {
namespace {
// The destination, audience, printer and cut-off defaults, alike at
// start-up and in the dialog. A value none of the dialog's choices stands
// for (or a cut-off below 0) takes the default as 0 does, so that no window
// ever shows no option selected.
void applyNumberDefaults(Global::ProgramDefaults& d)
{
    if (d.gWherePrint < 1 || d.gWherePrint > 3)
        d.gWherePrint = 2;
    if (d.gWhatPrint < 1 || d.gWhatPrint > 7)
        d.gWhatPrint = 2;
    if (d.gWhichPrint < 1 || d.gWhichPrint > 2)
        d.gWhichPrint = 1;
    if (d.gCutOff <= 0)
        d.gCutOff = 18;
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
    return Vb::readNumber(SettingsStore::read(key));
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
    d.gClosePrint = Vb::readNumber(closePrint);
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

/*
 * Builds the settings dialog, fills it from the global defaults mirror and the settings store on
 * load, and on OK checks the cut-off, copies the controls back into the mirror and writes each
 * value to the settings store. Form_Load first copies the mirror into m_before and clears m_saved.
 * OK sets m_saved just before it unloads the dialog, so Form_Unload restores the copy only after
 * Cancel or the close box. Both install buttons go through installViewer, which asks a yes-or-no
 * question, ticks or clears the matching check box and starts an installer from the program
 * folder. Several controls stay hidden but are still loaded and saved.
 */
#include "app/frmDefaults.h"

#include "app/ProgramSettings.h"
#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "platform/Vb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using Controls::at;
using Controls::make;

namespace {

// A folder as OK keeps it: with a trailing "/" added when it has none; an
// empty box stays empty (it never turns into the root folder).
QString folderText(const QString& text)
{
    // Examples: "data" becomes "data/", while "data/" and "" come back unchanged. Only a forward
    // slash counts as a trailing separator.
    if (text.isEmpty() || text.endsWith(u'/'))
        return text;
    return text + u'/';
}

} // namespace

// installViewer shows this as the yes-or-no question of the first install button; Yes starts the
// installer.
QString frmDefaults::ppViewerQuestion()
{
    return QStringLiteral(
        "You have initiated the installation of the PowerPoint Viewer. If you do not have Microsoft PowerPoint "
        "installed on your computer, then this is recommended. If you do have Microsoft PowerPoint installed on your "
        "computer, we recommend that you do not use the Viewer. If you do decide to install the Viewer, we recommend "
        "that you just tap the ENTER key on your keyboard every time the installation stops and asks you for input. "
        "If, during isntallation, you change the location of the Viewer, make sure that you edit the line below "
        "labeled PowerPoint Viewer Location to show the correct path. Do you want to install the PowerPointViewer?");
}

QString frmDefaults::wordViewerQuestion()
{
    return QStringLiteral(
        "You have initiated the installation of the Word Viewer. If you do not have Microsoft Word installed on your "
        "computer, then this is recommended. If you do have Microsoft Word installed on your computer, we recommend "
        "that you do not use the Viewer. If you do decide to install the Viewer, we recommend that you just tap the "
        "ENTER key on your keyboard every time the installation stops and asks you for input. If, during "
        "isntallation, you change the location of the Viewer, make sure that you edit the line below labeled Word "
        "Viewer Location to show the correct path. Do you want to install the Word Viewer?");
}

// Creates every control at its design position and size and wires the buttons; no setting is read
// here, as Form_Load fills all values.
frmDefaults::frmDefaults()
    : Form(QStringLiteral("frmDefaults"))
{
    setWindowTitle(QStringLiteral("Set Program Defaults"));
    setDesignSize(6795, 5970);
    Controls::fixedDialog(this);

    // Left column: destination, printer choice, cut-off.
    SSFrame1 = make<QGroupBox>(this, "SSFrame1", QStringLiteral("&Print to where?"), at(90, 240, 1815, 1455));
    // The positions are relative to the parent frame, not the dialog, because each button is
    // created inside SSFrame1.
    optScreen = make<QRadioButton>(SSFrame1, "optScreen", QStringLiteral("&Screen"), at(150, 300, 1560, 285));
    optPrinter = make<QRadioButton>(SSFrame1, "optPrinter", QStringLiteral("Pri&nter"), at(150, 660, 1560, 285));
    optText = make<QRadioButton>(SSFrame1, "optText", QStringLiteral("Te&xt"), at(150, 1020, 1560, 285));
    // Hidden, yet Form_Load checks it whenever the stored destination is neither 1 nor 2, and OK
    // then stores 3.
    optText->hide();

    SSFrame3 = make<QGroupBox>(this, "SSFrame3", QStringLiteral("Which Prin&ter?"), at(90, 1800, 1815, 975));
    optDefault = make<QRadioButton>(SSFrame3, "optDefault", QStringLiteral("&Default Printer"), at(150, 300, 1560, 285));
    optChoose = make<QRadioButton>(SSFrame3, "optChoose", QStringLiteral("C&hoose Printer"), at(150, 600, 1560, 285));

    SSFrame5 = make<QGroupBox>(this, "SSFrame5", QStringLiteral("Cutoff &Score"), at(120, 2880, 1785, 735));
    txtCutOff = new QLineEdit(SSFrame5);
    txtCutOff->setObjectName(QStringLiteral("txtCutOff"));
    txtCutOff->setGeometry(at(240, 300, 735, 315));
    // The validator only limits what can be typed: an empty or partial entry still gets through,
    // so OK checks the range again.
    txtCutOff->setValidator(new QIntValidator(0, 32767, txtCutOff));
    txtCutOff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Middle column: audience and form.
    SSFrame2 = make<QGroupBox>(this, "SSFrame2", QStringLiteral("&What gets printed?"), at(2040, 240, 2235, 2175));
    // Each entry gives the member to fill, its object name and its caption. The array order sets
    // only the row on screen; whatPrintOption maps the setting values separately.
    const std::pair<QRadioButton**, std::pair<const char*, const char*>> what[] = {
        {&optGroup, {"optGroup", "&Group"}},
        {&optIndividual, {"optIndividual", "&Individual"}},
        {&optSelectedGroup, {"optSelectedGroup", "&Selected Group(s)"}},
        {&optSelectedIndividual, {"optSelectedIndividual", "Se&lected Individual(s)"}},
        {&optCompany, {"optCompany", "&Company"}},
        {&optEveryone, {"optEveryone", "&Everyone"}},
        {&optQueryBuilder, {"optQueryBuilder", "Complex Query Builder"}},
    };
    int row = 0;
    for (const auto& [member, texts] : what) {
        *member = make<QRadioButton>(SSFrame2, texts.first, QString::fromUtf8(texts.second),
                                     at(90, 300 + 255.0 * row, 2130, 255));
        // Rows start at 300 and are 255 apart: the third entry, row 2, sits at 300 + 510 = 810.
        ++row;
    }

    SSFrame4 = make<QGroupBox>(this, "SSFrame4", QStringLiteral("Which &Form?"), at(2040, 2520, 2235, 1095));
    optG = make<QRadioButton>(SSFrame4, "optG", QStringLiteral("Form &G"), at(150, 270, 1950, 255));
    optM = make<QRadioButton>(SSFrame4, "optM", QStringLiteral("Form &M"), at(150, 525, 1950, 255));
    optCPP = make<QRadioButton>(SSFrame4, "optCPP", QStringLiteral("PCI Scores"), at(150, 780, 1950, 255));

    // Right column: buttons and switches.
    // Picture buttons: the picture above the caption.
    SSCommand2 = Controls::pictureButton(this, "SSCommand2", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton,
                                          at(4680, 300, 855, 855));
    SSCommand1 = Controls::pictureButton(this, "SSCommand1", QStringLiteral("&OK"), QStyle::SP_DialogOkButton,
                                          at(5640, 300, 855, 855));

    chkSound = make<QCheckBox>(this, "chkSound", QStringLiteral("Pr&ogram Sounds On?"), at(4305, 1300, 2400, 255));
    chkClosePrint = make<QCheckBox>(this, "chkClosePrint", QStringLiteral("C&lose Print Screens?"), at(4305, 1600, 2400, 255));
    chkUseWP = make<QCheckBox>(this, "chkUseWP", QStringLiteral("Use Word Pairs?"), at(4305, 1900, 2400, 255));
    chkPPViewer = make<QCheckBox>(this, "chkPPViewer", QStringLiteral("Use PowerPoint Viewer?"), at(4320, 2205, 2400, 255));
    chkWordViewer = make<QCheckBox>(this, "chkWordViewer", QStringLiteral("Use Word Viewer?"), at(4320, 2500, 2400, 255));

    cmdInstallPPViewer = make<QPushButton>(this, "cmdInstallPPViewer", QStringLiteral("&Install PowerPoint Viewer"),
                                           at(4320, 2880, 1140, 735));
    cmdInstallWordViewer = make<QPushButton>(this, "cmdInstallWordViewer", QStringLiteral("&Install Word Viewer"),
                                             at(5520, 2880, 1140, 735));
    // The captions wrap in the narrow buttons.
    cmdInstallPPViewer->setText(QStringLiteral("&Install\nPowerPoint\nViewer"));
    cmdInstallWordViewer->setText(QStringLiteral("&Install\nWord Viewer"));
    // Set after the captions change to wrapped text, so the names are built from the captions now
    // shown.
    for (QPushButton* b : {cmdInstallPPViewer, cmdInstallWordViewer})
        b->setAccessibleName(AccessibleNames::words(b->text()));

    // The text boxes with their labels to the left.
    auto textRow = [this](QLabel*& label, const char* labelName, const QString& caption, QLineEdit*& box,
                          const char* boxName, double top) {
        // Label and box share the row's top. The label spans from 0 to 2820 and ends 60 before the
        // box at 2880, right-aligned against it.
        label = make<QLabel>(this, labelName, caption, at(0, top, 2820, 315));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setGeometry(at(2880, top, 3500, 315));
        box->setCursor(Qt::IBeamCursor);
        AccessibleNames::labelledBy(box, label);
    };
    textRow(lblText1, "lblText1", QStringLiteral("Report Form \"Prepared By\":"), Text1, "Text1", 3900);
    textRow(lblPPViewLocation, "lblPPViewLocation", QStringLiteral("PowerPoint Viewer Location:"), txtPPViewLocation,
            "txtPPViewLocation", 4300);
    textRow(lblWViewLocation, "lblWViewLocation", QStringLiteral("Word Viewer Location:"), txtWViewLocation,
            "txtWViewLocation", 4695);
    textRow(lblDataPath, "lblDataPath", QStringLiteral("Data File Location:"), txtDataPath, "txtDataPath", 5100);

    // Kept for the stored values only; never shown.
    chkPrintTemperament = make<QCheckBox>(this, "chkPrintTemperament", QStringLiteral("Print Temperament?"),
                                          at(4320, 5520, 2400, 255));
    chkPrintTemperament->hide();
    SSFrame6 = make<QGroupBox>(this, "SSFrame6", QStringLiteral("Name Title/Suffi&x"), at(5400, 4800, 1335, 855));
    chkTitle = make<QCheckBox>(SSFrame6, "chkTitle", QStringLiteral("&Title (Ms./Mr.)"), at(60, 240, 1215, 255));
    chkSuffix = make<QCheckBox>(SSFrame6, "chkSuffix", QStringLiteral("&Suffix (Jr.,Ph.D.)"), at(60, 510, 1215, 255));
    // The title and suffix boxes are hidden along with their frame, but Form_Load still ticks them
    // from the store and OK writes them back.
    SSFrame6->hide();

    // No button of the dialog acts on Enter in a text box.
    for (QPushButton* b : {cmdInstallPPViewer, cmdInstallWordViewer}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // OK and Cancel are tool buttons, so they connect through QToolButton::clicked; Escape acts as
    // Cancel.
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
    connect(cmdInstallPPViewer, &QPushButton::clicked, this, [this] { cmdInstallPPViewer_Click(); });
    connect(cmdInstallWordViewer, &QPushButton::clicked, this, [this] { cmdInstallWordViewer_Click(); });
}

// Maps a stored WhatPrint value to its option; for example, 4 gives Selected Individual(s). Values
// 1 to 7 each have a button. Any other value gives null, which Form_Load skips, so no option of
// that frame gets checked.
QRadioButton* frmDefaults::whatPrintOption(int value) const
{
    switch (value) {
    case 1: return optIndividual;
    case 2: return optGroup;
    case 3: return optCompany;
    case 4: return optSelectedIndividual;
    case 5: return optEveryone;
    case 6: return optSelectedGroup;
    case 7: return optQueryBuilder;
    default: return nullptr;
    }
}

// Copies the mirror into m_before before anything is read, so a Cancel also undoes the values the
// reads below put into the mirror. It then reads keys from the store, applies the dialog defaults
// and copies the mirror into the controls.
void frmDefaults::Form_Load()
{
    using namespace ProgramSettings;
    auto& d = Global::defaults;
    m_before = d;
    m_saved = false;

    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    chkTitle->setChecked(false);
    chkSuffix->setChecked(false);

    // Also fills the mirror's print and folder fields. The returned close-print text is kept for
    // the empty test after applyDialogDefaults.
    const QString closePrint = ProgramSettings::readPrintAndFolderKeys(d);

    // The Word viewer box shows the value in memory; it is not read again.
    chkWordViewer->setChecked(d.gUseWordViewer);

    d.gUseWP = readNumber(QStringLiteral("UseWP"));
    d.gPrintTemperament = readNumber(QStringLiteral("PrintTemperament"));

    // Only a stored 1 ticks these. Both were cleared above, so any other value leaves them clear.
    if (readNumber(QStringLiteral("Title")) == 1)
        chkTitle->setChecked(true);
    if (readNumber(QStringLiteral("Suffix")) == 1)
        chkSuffix->setChecked(true);

    d.gUsePPViewer = readFlag(QStringLiteral("UsePPViewer"));
    chkPPViewer->setChecked(d.gUsePPViewer);

    applyDialogDefaults();
    // Only a missing or empty value turns on closing; a stored "0" stays.
    if (closePrint.isEmpty())
        d.gClosePrint = 1;

    chkUseWP->setChecked(d.gUseWP == 1);
    chkPrintTemperament->setChecked(d.gPrintTemperament == 1);
    Text1->setText(d.gWhoAmI);
    txtPPViewLocation->setText(d.gPPViewLocation);
    txtWViewLocation->setText(d.gWViewLocation);
    txtCutOff->setText(QString::number(d.gCutOff));
    // M and G are matched exactly. Any other text, including an empty one, selects PCI Scores,
    // which OK stores as "C".
    if (d.gDefaultForm == QLatin1String("M"))
        optM->setChecked(true);
    else if (d.gDefaultForm == QLatin1String("G"))
        optG->setChecked(true);
    else
        optCPP->setChecked(true);
    chkSound->setChecked(d.gSoundOn == 1);
    txtDataPath->setText(d.gDataPath);
    chkClosePrint->setChecked(d.gClosePrint == 1);
    // 1 is printer and 2 is screen; any other value checks the hidden Text option.
    if (d.gWherePrint == 1)
        optPrinter->setChecked(true);
    else if (d.gWherePrint == 2)
        optScreen->setChecked(true);
    else
        optText->setChecked(true);
    if (QRadioButton* o = whatPrintOption(d.gWhatPrint))
        o->setChecked(true);
    // Any value but 1 checks Choose Printer.
    if (d.gWhichPrint == 1)
        optDefault->setChecked(true);
    else
        optChoose->setChecked(true);
}

void frmDefaults::Form_Unload()
{
    // Cancel and the close box: what the load read into the mirror goes.
    if (!m_saved)
        Global::defaults = m_before;
}

// When the cut-off is valid, copies the controls into the mirror, writes each setting to the
// store, beeps if sounds are on and closes the dialog. When it is not, it returns with the dialog
// still open and nothing changed.
void frmDefaults::SSCommand1_Click()
{
    auto& d = Global::defaults;

    // A cut-off that is no whole number of the stored range is refused and
    // nothing is stored.
    const std::optional<int> cutOff = Vb::toInt(txtCutOff->text().trimmed());
    // For example, " 85 " trims to 85 and passes, while "-3", "40000" and text that toInt cannot
    // read are all refused.
    if (!cutOff || *cutOff < 0 || *cutOff > 32767) {
        Ui::message(QStringLiteral("Please type the cutoff score as a whole number from 0 to 32767."), Ui::Buttons::Ok,
                    Ui::Icon::Exclamation, QStringLiteral("Cutoff Score"));
        txtCutOff->setFocus();
        txtCutOff->selectAll();
        return;
    }

    d.gCutOff = *cutOff;
    d.gWhoAmI = Text1->text();
    // M and G as checked; otherwise "C", so PCI Scores and the case of no option checked both
    // store "C".
    d.gDefaultForm = optM->isChecked() ? QStringLiteral("M") : optG->isChecked() ? QStringLiteral("G") : QStringLiteral("C");

    // The data folder keeps its case: file names on Linux depend on it.
    // An empty folder box is stored empty; the mirror then holds what the
    // next start reads for it, so that no one works with an empty folder.
    txtDataPath->setText(folderText(txtDataPath->text()));
    d.gDataPath = txtDataPath->text();
    if (d.gDataPath.isEmpty())
        d.gDataPath = Paths::withTrailingSlash(Paths::programFolder());
    txtPPViewLocation->setText(folderText(txtPPViewLocation->text()));
    d.gPPViewLocation = txtPPViewLocation->text();
    if (d.gPPViewLocation.isEmpty())
        d.gPPViewLocation = ProgramSettings::defaultPPViewLocation();
    txtWViewLocation->setText(folderText(txtWViewLocation->text()));
    // This viewer's location in the mirror changes only while its box is ticked. The store below
    // always gets the box text.
    if (chkWordViewer->isChecked()) {
        d.gUseWordViewer = true;
        d.gWViewLocation = txtWViewLocation->text();
    } else {
        d.gUseWordViewer = false;
    }
    d.gUsePPViewer = chkPPViewer->isChecked();

    // 1 for printer, 2 for screen, 3 otherwise, matching the values Form_Load reads.
    d.gWherePrint = optPrinter->isChecked() ? 1 : optScreen->isChecked() ? 2 : 3;
    // whatPrintOption is non-null for each of 1 to 7. The last checked option wins, and when none
    // is checked gWhatPrint keeps its value.
    for (int v = 1; v <= 7; ++v)
        if (whatPrintOption(v)->isChecked())
            d.gWhatPrint = v;
    // When neither option is checked, gWhichPrint stays unchanged.
    if (optDefault->isChecked())
        d.gWhichPrint = 1;
    else if (optChoose->isChecked())
        d.gWhichPrint = 2;
    d.gClosePrint = chkClosePrint->isChecked() ? 1 : 0;
    d.gSoundOn = chkSound->isChecked() ? 1 : 0;
    d.gUseWP = chkUseWP->isChecked() ? 1 : 0;
    d.gPrintTemperament = chkPrintTemperament->isChecked() ? 1 : 0;
    d.gUsePPViewer = chkPPViewer->isChecked();

    // The viewer switches are stored as the words True and False; the other switches are stored as
    // numbers.
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    SettingsStore::write(QStringLiteral("WherePrint"), Vb::CStr(d.gWherePrint));
    SettingsStore::write(QStringLiteral("WhatPrint"), Vb::CStr(d.gWhatPrint));
    SettingsStore::write(QStringLiteral("WhichPrint"), Vb::CStr(d.gWhichPrint));
    SettingsStore::write(QStringLiteral("SoundOn"), Vb::CStr(d.gSoundOn));
    SettingsStore::write(QStringLiteral("ClosePrint"), Vb::CStr(d.gClosePrint));
    SettingsStore::write(QStringLiteral("WhoAmI"), d.gWhoAmI);
    SettingsStore::write(QStringLiteral("DefaultForm"), d.gDefaultForm);
    SettingsStore::write(QStringLiteral("CutOff"), Vb::CStr(d.gCutOff));
    // The location keys get the box texts, which may be empty, not the fallbacks placed in the
    // mirror above.
    SettingsStore::write(QStringLiteral("PPViewLocation"), txtPPViewLocation->text());
    SettingsStore::write(QStringLiteral("WViewLocation"), txtWViewLocation->text());
    SettingsStore::write(QStringLiteral("DataPath"), txtDataPath->text());
    SettingsStore::write(QStringLiteral("UseWordViewer"), flag(chkWordViewer->isChecked()));
    SettingsStore::write(QStringLiteral("UseWP"), Vb::CStr(d.gUseWP));
    SettingsStore::write(QStringLiteral("UsePPviewer"), flag(chkPPViewer->isChecked()));
    SettingsStore::write(QStringLiteral("PrintTemperament"), Vb::CStr(d.gPrintTemperament));
    // Title and Suffix go to the store only; OK puts them into no mirror field.
    SettingsStore::write(QStringLiteral("Title"), chkTitle->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SettingsStore::write(QStringLiteral("Suffix"), chkSuffix->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    Ui::beepIfSoundOn(d.gSoundOn);
    // Set before the unload, so Form_Unload keeps the new mirror instead of restoring m_before.
    m_saved = true;
    Navigator::instance().unload(this);
}

void frmDefaults::SSCommand2_Click()
{
    Navigator::instance().unload(this);
}

// Answering No clears the given check box and returns. Yes ticks it and starts the installer from
// the program folder with no arguments. On failure, a message says whether the file was missing or
// would not start.
void frmDefaults::installViewer(const QString& title, const QString& question, QCheckBox* box,
                                const QString& installer, const QString& viewerName)
{
    if (Ui::message(question, Ui::Buttons::YesNo, Ui::Icon::None, title) != Ui::Answer::Yes) {
        box->setChecked(false);
        return;
    }
    box->setChecked(true);
    const QString program = Paths::inProgramFolder(installer);
    const Desktop::OpenResult r = Desktop::startProgram(program, {});
    if (r == Desktop::OpenResult::Opened)
        return;
    // The dialog stays open and the box stays ticked: the user may install
    // the viewer another way and type its folder below.
    const QString why = r == Desktop::OpenResult::FileMissing
                            ? QStringLiteral("The installer \"%1\" was not found in the program folder %2.")
                                  .arg(installer, Paths::programFolder())
                            : QStringLiteral("The installer \"%1\" in the program folder %2 could not be started.")
                                  .arg(installer, Paths::programFolder());
    // For example, a missing installer gives the not-found sentence followed by "The <viewer name>
    // was not installed."
    Ui::message(QStringLiteral("%1 The %2 was not installed.").arg(why, viewerName), Ui::Buttons::Ok,
                Ui::Icon::Exclamation, title);
}

void frmDefaults::cmdInstallPPViewer_Click()
{
    installViewer(QStringLiteral("Use PowerPoint Viewer?"), ppViewerQuestion(), chkPPViewer, kPPInstaller,
                  QStringLiteral("PowerPoint Viewer"));
}

void frmDefaults::cmdInstallWordViewer_Click()
{
    installViewer(QStringLiteral("Use Word Viewer?"), wordViewerQuestion(), chkWordViewer, kWordInstaller,
                  QStringLiteral("Word Viewer"));
}

/*
 * Drives the Scan click of the data entry window. SSCommand5_Click checks three things before
 * readSheet takes one sheet: that a layout is set (otherwise frmScanForm asks, and its OK repeats
 * the click), that the layout fits the group's form, and that the key reads. One static ScanFile
 * holds the open file for every call. readSheet opens it on the first click, takeLine advances its
 * cursor and records progress in linesTaken, and closeFile resets it so the next click asks again.
 * fillWindow puts each sheet into the window, scored with the Form M or Form G key, and finish
 * then either shows the batch end or calls cmdEdit_Click.
 */
#include "scoring/ScanImport.h"

#include "data/DateText.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerKeys.h"
#include "scoring/ResultsFileImport.h"
#include "scoring/SheetFiles.h"
#include "shared/Global.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

using Controls::at;
using Controls::make;

namespace ScanImport {

namespace {

// State of the file being read. path is what the dialog returned. file is the resolved path and
// keys linesTaken, so two paths to one file share their taken lines. next indexes the split lines,
// not file line numbers. open tells whether a click must first ask for a file.
struct ScanFile {
    QString path; // as chosen
    QString file; // the file itself, whatever path led to it
    SheetFiles::FileBytes read;
    std::vector<SheetFiles::Line> lines;
    std::size_t next = 0;
    bool open = false;
};

ScanFile& scanFile()
{
    // A function-local static, made on first use and kept for the run; closeFile replaces it with
    // a default ScanFile rather than destroying it.
    static ScanFile f;
    return f;
}

// The lines of each scan file taken in this run, by the file itself. A
// line once taken is never read again, even when the file is chosen once
// more after its end: the scanner's file may have grown since, and only
// its new lines are sheets not yet stored. A scanner may also write a new
// batch under the same name: that file is read from its first line.
QHash<QString, SheetFiles::TakenLines>& linesTaken()
{
    static QHash<QString, SheetFiles::TakenLines> taken;
    return taken;
}

FileDialog& fileDialog()
{
    // Empty unless setFileDialog filled it; openScanFile then falls back to
    // ResultsImport::showOpen.
    static FileDialog d;
    return d;
}

void tell(const QString& text, Ui::Icon icon = Ui::Icon::Exclamation) { Ui::message(text, Ui::Buttons::Ok, icon); }

// Asks for the file and reads it whole, from the first line not yet taken;
// false when cancelled or unreadable.
bool openScanFile()
{
    const QString dir = Global::scan.gScanFolder;
    const QString chosen = fileDialog() ? fileDialog()(dir, kFilter)
                                        : ResultsImport::showOpen(dir, kFilter);
    if (chosen.isEmpty())
        return false;
    const SheetFiles::FileBytes read = SheetFiles::readFile(chosen);
    if (!read.fault.isEmpty()) {
        tell(QStringLiteral("The scan file \"%1\" could not be read: %2. Nothing was stored.").arg(chosen, read.fault),
             Ui::Icon::Critical);
        return false;
    }
    ScanFile& s = scanFile();
    s.path = chosen;
    // canonicalFilePath is empty when the path cannot be resolved, so the absolute path is used as
    // the key then.
    s.file = QFileInfo(chosen).canonicalFilePath();
    if (s.file.isEmpty())
        s.file = QFileInfo(chosen).absoluteFilePath();
    s.read = read;
    s.lines = SheetFiles::splitLines(read.bytes);
    s.next = 0;
    s.open = true;
    // A file with lines already taken resumes after them when goesOn accepts the new read. The
    // index is clamped to the line count: with 40 lines taken and now 55 lines, the next click
    // reads index 40, and a file with fewer lines ends at once. Otherwise the old record is
    // dropped and reading starts at 0.
    if (const auto taken = linesTaken().constFind(s.file); taken != linesTaken().cend()) {
        if (SheetFiles::goesOn(*taken, read)) {
            s.next = std::min(taken->lines, s.lines.size());
        } else {
            linesTaken().remove(s.file);
            tell(QStringLiteral("The scan file \"%1\" has been written anew since sheets were last read from it, so it "
                                "is read from its first line.")
                     .arg(chosen),
                 Ui::Icon::Information);
        }
    }
    return true;
}

// The next line that is not empty, or nothing at the end of the file.
const SheetFiles::Line* takeLine()
{
    ScanFile& s = scanFile();
    while (s.next < s.lines.size()) {
        const SheetFiles::Line& l = s.lines[s.next++];
        // Progress is recorded before the blank check, so blank lines count as taken too and a
        // reopen skips them.
        linesTaken()[s.file] = SheetFiles::takenLines(s.read, s.next);
        if (!l.text.trimmed().isEmpty())
            return &l;
    }
    return nullptr;
}

QString layoutName(SheetFiles::ScanLayout l)
{
    switch (l) {
    case SheetFiles::ScanLayout::GP:
        return QStringLiteral("G CPP");
    case SheetFiles::ScanLayout::GR:
        return QStringLiteral("G CAPT");
    case SheetFiles::ScanLayout::M:
        return QStringLiteral("Form M");
    }
    return {};
}

// The sheet into the window's boxes, scored; the grid and the shared
// records as a keyed run leaves them.
template <class Key>
void fillWindow(frmDataEntry& w, const SheetFiles::ScanSheet& sheet, const Key& key)
{
    // The window's names and gender go into the shared records first because scanNames receives
    // the current pair alongside the sheet. Its result is written back to both the records and the
    // boxes.
    Global::ScoringResult& r = Global::scoring;
    r.gFirstName = w.txtFirstName->text();
    r.gLastName = w.txtLastName->text();
    Global::gGender = w.txtGender->text();
    Global::answers.gCurrentPass = 1;

    const SheetFiles::PersonName name = SheetFiles::scanNames(sheet, {r.gFirstName, r.gLastName});
    r.gFirstName = name.first;
    r.gLastName = name.last;
    w.txtFirstName->setText(name.first);
    w.txtLastName->setText(name.last);
    w.txtGender->setText(sheet.gender);
    Global::gGender = w.txtGender->text();
    w.txtTakeDate->setText(DateText::show(QDate::currentDate()));

    const QString& a = sheet.answers;
    Global::answers.gAnswerString = a;
    auto& grid = Global::answers.gAnswerSheet;
    // Each item 1..126 takes answer character i-1 into slot 1 of the grid, or blank past the
    // string's end. Items 97..126 are also shown upper-cased in txtQ[0..29]. With a 100-character
    // string, item 100 shows in txtQ[3] and items 101..126 are emptied.
    for (int i = 1; i <= 126; ++i) {
        grid[i][1] = i <= a.size() ? QString(a.at(i - 1)) : QString();
        if (i >= 97)
            w.txtQ[i - 97]->setText(grid[i][1].isEmpty() ? QString() : QString(grid[i][1].at(0).toUpper()));
    }
    // Chosen at compile time by the key type. For Form G, item 17's code is adjusted from boxes 17
    // and 97 before scoring, and any gender box other than M picks the female part of the key.
    if constexpr (std::is_same_v<Key, Scoring::FormMKey>) {
        Scoring::storeResult(r, Scoring::Form::M, Scoring::ApplyFormMKey(key, Scoring::firstPassAnswers()));
    } else {
        SheetFiles::applyItem17Code(grid[17][1], grid[97][1]);
        const Scoring::KeyPart part =
            w.txtGender->text() == QLatin1String("M") ? Scoring::KeyPart::Male : Scoring::KeyPart::Female;
        Scoring::storeResult(r, Scoring::Form::G, Scoring::ApplyFormGKey(key, part, Scoring::firstPassAnswers()));
    }
    // The result is taken over at once, so nothing is left waiting for a later activation of the
    // window.
    r.gResultWaiting = 0;
    w.takeScoringResult();
}

void finish(frmDataEntry& w)
{
    const Global::ScanBatch& b = Global::scan;
    // With a batch total set and the count past it, only the done message appears and
    // cmdEdit_Click is not called; a total of 0 sets no limit.
    if (b.gBatchTotal > 0 && b.gBatchCount > b.gBatchTotal) {
        Ui::message(kDone, Ui::Buttons::Ok, Ui::Icon::None, Ui::kAppTitle);
        return;
    }
    w.cmdEdit_Click();
}

template <class Key>
void readSheet(frmDataEntry& w, SheetFiles::ScanLayout layout, const Key& key)
{
    // Only a click with no open file asks for one; later clicks continue through the same split
    // lines.
    const bool opening = !scanFile().open;
    if (opening && !openScanFile())
        return;
    // The cursor before taking tells a reopened file whose lines were all taken earlier (for
    // example 40 of 40, no line left) from one read to its end in this session, choosing which
    // message is shown.
    const std::size_t takenBefore = scanFile().next;
    const SheetFiles::Line* line = takeLine();
    if (!line) {
        if (opening && takenBefore > 0)
            tell(QStringLiteral("Every line of the scan file \"%1\" has been read before, and a line is read only once. "
                                "Nothing was stored.")
                     .arg(scanFile().path),
                 Ui::Icon::Information);
        else
            tell(QStringLiteral("All the sheets of the scan file \"%1\" have been read.").arg(scanFile().path),
                 Ui::Icon::Information);
        // Closing makes the next click ask for a file again, while linesTaken keeps this file's
        // progress.
        closeFile();
        return;
    }
    const SheetFiles::ScanSheet sheet = SheetFiles::parseScanLine(layout, *line);
    if (!sheet.fault.isEmpty()) {
        tell(QStringLiteral("The scan file \"%1\" has a line that is not a sheet of the layout \"%2\"; nothing was "
                            "taken from it.\n\n%3")
                 .arg(scanFile().path, layoutName(layout), sheet.fault));
        // The faulty line is already taken, so the file stays open and the next click goes on with
        // the line after it.
        return;
    }
    // A stored person is never overwritten: a new row takes the sheet.
    if (w.cmdEdit->text() == QLatin1String("&Edit"))
        w.SSCommand1_Click();
    fillWindow(w, sheet, key);
    finish(w);
}

} // namespace

void setFileDialog(FileDialog dialog) { fileDialog() = std::move(dialog); }

QString openFile() { return scanFile().open ? scanFile().path : QString(); }
// Reports the number recorded for the next split line, or one past the count at the end: after all
// 12 lines, 13.
int nextLine()
{
    const ScanFile& s = scanFile();
    if (!s.open)
        return 0;
    return s.next < s.lines.size() ? s.lines[s.next].number : static_cast<int>(s.lines.size()) + 1;
}
void closeFile() { scanFile() = ScanFile{}; }

void SSCommand5_Click(frmDataEntry& w)
{
    const std::optional<SheetFiles::ScanLayout> layout = SheetFiles::scanLayout(Global::scan.gScanLayout);
    if (!layout) {
        // Its OK goes on with this click.
        Navigator::instance().showModal(QStringLiteral("frmScanForm"));
        return;
    }
    // The group's form is read from chkFormM's caption: a Form M group accepts only the M layout,
    // and a Form G group only GP or GR.
    const bool formMGroup = w.chkFormM->text() == QLatin1String("Form M");
    if (formMGroup != (*layout == SheetFiles::ScanLayout::M)) {
        tell(QStringLiteral("Sheets of the layout \"%1\" cannot be taken into this %2 group. Nothing was read.")
                 .arg(layoutName(*layout), w.chkFormM->text()));
        return;
    }
    // Keys are read from the program folder at every click, so a missing or refused key stops the
    // click before any file is asked for or line taken.
    const QString keys = Paths::programFolder();
    if (*layout == SheetFiles::ScanLayout::M) {
        const auto key = Scoring::readFormMKey(keys);
        if (!key.key)
            return tell(key.message);
        readSheet(w, *layout, *key.key);
    } else {
        const auto key = Scoring::readFormGKey(keys);
        if (!key.key)
            return tell(key.message);
        readSheet(w, *layout, *key.key);
    }
}

} // namespace ScanImport

frmScanForm::frmScanForm()
    : Form(QStringLiteral("frmScanForm"))
{
    setWindowTitle(QStringLiteral("What form to scan?"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setDesignSize(2715, 960);
    M = make<QRadioButton>(this, "M", QStringLiteral("Form M"), at(120, 60, 1215, 255));
    GR = make<QRadioButton>(this, "GR", QStringLiteral("G CAPT"), at(120, 345, 1215, 255));
    GP = make<QRadioButton>(this, "GP", QStringLiteral("G CPP"), at(120, 630, 1215, 255));
    OKButton = make<QPushButton>(this, "OKButton", QStringLiteral("OK"), at(1455, 120, 1140, 345));
    CancelButton = make<QPushButton>(this, "CancelButton", QStringLiteral("Cancel"), at(1455, 525, 1140, 345));
    OKButton->setDefault(true);
    setEscapeButton(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void frmScanForm::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
}

void frmScanForm::OKButton_Click()
{
    // With no button checked the previous layout stays; the click resumes only if a known layout
    // is now set and the data entry window is loaded.
    if (GP->isChecked())
        Global::scan.gScanLayout = QStringLiteral("GP");
    else if (GR->isChecked())
        Global::scan.gScanLayout = QStringLiteral("GR");
    else if (M->isChecked())
        Global::scan.gScanLayout = QStringLiteral("M");
    Navigator::instance().unload(this);
    // With a layout now, the click that asked for it goes on.
    if (SheetFiles::scanLayout(Global::scan.gScanLayout))
        if (auto* w = dynamic_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry"))))
            ScanImport::SSCommand5_Click(*w);
}

void frmScanForm::CancelButton_Click() { Navigator::instance().unload(this); }

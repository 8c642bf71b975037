/*
 * Imports a results file into the data entry window's current Form M group. After the group check,
 * the user picks a file; then the Form M key is read from the program folder and the file is read
 * and parsed. Each record becomes a new row that the window's own Add starts, fillRow fills and
 * scores with the key, and the window's Edit stores. All rows go through one datMBTI transaction,
 * so a failed write or commit takes out every row stored so far. Rows that the window's record
 * check refuses don't stop the import; they are listed in the closing message.
 */
#include "scoring/ResultsFileImport.h"

#include "platform/CommonDlg.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerKeys.h"
#include "scoring/SheetFiles.h"
#include "shared/Global.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace ResultsImport {

namespace {

// A function-local static, so a dialog given to setFileDialog stays in use for every later call;
// it is empty until one is set.
FileDialog& fileDialog()
{
    static FileDialog d;
    return d;
}

QString openDialog(const QString& initDir, const QString& filter)
{
    // A set dialog is used in place of showOpen; ChooseResultsFile reads an empty result from
    // either one as Cancel.
    if (fileDialog())
        return fileDialog()(initDir, filter);
    return showOpen(initDir, filter);
}

void tell(const QString& text, Ui::Icon icon = Ui::Icon::Exclamation) { Ui::message(text, Ui::Buttons::Ok, icon); }

// Fills the new row the window's Add started from one record and scores it.
void fillRow(frmDataEntry& w, const SheetFiles::ResultsRecord& rec, const Scoring::FormMKey& key)
{
    const auto& f = rec.fields;
    Global::answers.gCurrentPass = 1;
    Global::answers.gAnswerString = SheetFiles::resultsAnswers(f[8], f[9]);

    const SheetFiles::PersonName name = SheetFiles::resultsName(f[4]);
    w.txtFirstName->setText(name.first);
    w.txtLastName->setText(name.last);
    Global::scoring.gFirstName = name.first;
    Global::scoring.gLastName = name.last;

    w.txtGender->setText(SheetFiles::resultsGender(f[4]));
    Global::gGender = w.txtGender->text();
    const QString taken = SheetFiles::resultsTakeDate(f[5]);
    w.txtTakeDate->setText(taken);
    Ui::message(QStringLiteral("Name:  %1 %2; Sex: %3; Taken on: %4").arg(name.first, name.last, Global::gGender, taken),
                Ui::Buttons::Ok, Ui::Icon::None, Ui::kAppTitle);

    const QString& a = Global::answers.gAnswerString;
    // Column 1 of items 1 to 93 takes one answer character each; with a 90-character answer
    // string, items 91 to 93 are left empty.
    for (int i = 1; i <= 93; ++i)
        Global::answers.gAnswerSheet[i][1] = i <= a.size() ? QString(a.at(i - 1)) : QString();
    Scoring::storeResult(Global::scoring, Scoring::Form::M, Scoring::ApplyFormMKey(key, Scoring::firstPassAnswers()));
    // Written straight into the boxes: nothing waits for the next showing.
    Global::scoring.gResultWaiting = 0;
    w.takeScoringResult();
}

// The window back in browsing after the import; an empty group gets the
// fresh new row it opens with.
void leaveWindow(frmDataEntry& w)
{
    // With no records left, the window starts a fresh row (SSCommand1); otherwise it goes back to
    // browsing (SSCommand3).
    if (w.datMBTI->recordCount() == 0) {
        w.SSCommand1_Click();
        return;
    }
    w.SSCommand3_Click();
}

void importRecords(frmDataEntry& w, const SheetFiles::ResultsFile& file, const Scoring::FormMKey& key,
                   const QString& path)
{
    QString why;
    // The transaction begins before the first Add, so that a later rollback can remove every row
    // of this import.
    if (!w.datMBTI->begin(&why)) {
        tell(QStringLiteral("Nothing was imported from \"%1\": the data file could not be prepared.\n\n%2").arg(path, why),
             Ui::Icon::Critical);
        return;
    }
    // Each imported record's fields, without the first one, are kept in file order.
    Global::scan.gResultsFileRecords.clear();
    QStringList refused;
    int imported = 0;
    for (const SheetFiles::ResultsRecord& rec : file.records) {
        w.SSCommand1_Click();
        Global::scan.gResultsFileRecords << QStringList(rec.fields.begin() + 1, rec.fields.end());
        fillRow(w, rec, key);
        w.cmdEdit_Click();
        // The count in the message is the number of records stored before this line, all of them
        // now rolled back.
        if (w.lastWriteFailed()) {
            w.datMBTI->rollback();
            leaveWindow(w);
            tell(QStringLiteral("Nothing was imported from \"%1\": the record on line %2 could not be stored, so the %3 "
                                "stored before it were taken out again.")
                     .arg(path)
                     .arg(rec.line)
                     .arg(imported),
                 Ui::Icon::Critical);
            return;
        }
        // When the row is still being added after Edit, the record check refused it; its line and
        // the first 25 characters of field 4 are listed.
        if (w.datMBTI->isAdding())
            refused << QStringLiteral("Line %1: %2").arg(rec.line).arg(rec.fields[4].left(25).trimmed());
        else
            ++imported;
    }
    // A failed commit is also rolled back, so the file is imported either whole or not at all.
    if (!w.datMBTI->commit(&why)) {
        w.datMBTI->rollback();
        leaveWindow(w);
        tell(QStringLiteral("Nothing was imported from \"%1\": the data file could not store the records.\n\n%2")
                 .arg(path, why),
             Ui::Icon::Critical);
        return;
    }
    // A refused last record leaves its row half filled; it goes.
    if (w.datMBTI->isAdding())
        leaveWindow(w);
    // For example, "3 of 5 records were imported", where the other two were refused.
    QString text = QStringLiteral("%1 of %2 records were imported from \"%3\".")
                       .arg(imported)
                       .arg(file.records.size())
                       .arg(path);
    if (!refused.isEmpty())
        text += QStringLiteral("\n\nNot imported (refused by the record check):\n") + refused.join(QLatin1Char('\n'));
    tell(text, Ui::Icon::Information);
}

} // namespace

QString showOpen(const QString& initDir, const QString& filter)
{
    CommonDlg dlg;
    dlg.InitDir = initDir;
    dlg.Filter = filter;
    dlg.Flags = CommonDlg::OFN_FILEMUSTEXIST;
    dlg.CancelError = true;
    // ShowOpen returns a result only on failure; the user's Cancel comes back as kCancelError and
    // is not shown, while other errors are. Both return an empty name.
    if (const CommonDlg::Result e = dlg.ShowOpen()) {
        if (e->number != CommonDlg::kCancelError)
            Ui::message(e->description, Ui::Buttons::Ok, Ui::Icon::Critical);
        return QString();
    }
    return dlg.Filename;
}

void setFileDialog(FileDialog dialog) { fileDialog() = std::move(dialog); }

bool ChooseResultsFile()
{
    const QString chosen = openDialog(Global::defaults.gDataPath, kFilter);
    if (chosen.isEmpty())
        return false;
    // The path is kept only for a chosen file and stays set even when the import later fails.
    Global::scan.gResultsFilePath = chosen;
    Ui::message(QStringLiteral("You are now using ") + chosen, Ui::Buttons::Ok, Ui::Icon::None, kChosenTitle);
    return true;
}

void cmdImportCPP_Click(frmDataEntry& w)
{
    // Form M counts judged by another form's record check are wrong results.
    const Global::GroupContext& g = Global::group;
    // Only a group of Form M people that isn't a third-form group passes.
    if (!g.gFormMPeople || g.gThirdFormGroup) {
        tell(QStringLiteral("Results files can be imported only into a Form M group; this group is %1. Nothing was "
                            "imported.")
                 .arg(w.chkFormM->text()));
        return;
    }
    // Cancel imports nothing, not even a file chosen before.
    if (!ChooseResultsFile())
        return;
    // The dialog may have moved the current folder; the button pictures are
    // found from the program's folder.
    QDir::setCurrent(Paths::programFolder());
    const QString path = Global::scan.gResultsFilePath;

    const Scoring::KeyFile<Scoring::FormMKey> key = Scoring::readFormMKey(Paths::programFolder());
    if (!key.key) {
        tell(key.message);
        return;
    }
    const SheetFiles::FileBytes read = SheetFiles::readFile(path);
    if (!read.fault.isEmpty()) {
        tell(QStringLiteral("The results file \"%1\" could not be read: %2. Nothing was imported.").arg(path, read.fault),
             Ui::Icon::Critical);
        return;
    }
    // If the file has any fault, all of its faults are listed and no record is imported.
    const SheetFiles::ResultsFile file = SheetFiles::parseResultsFile(read.bytes);
    if (!file.faults.isEmpty()) {
        tell(QStringLiteral("The results file \"%1\" is damaged, so nothing was imported.\n\n%2")
                 .arg(path, file.faults.join(QLatin1Char('\n'))),
             Ui::Icon::Critical);
        return;
    }
    if (file.records.empty()) {
        tell(QStringLiteral("The results file \"%1\" holds no records. Nothing was imported.").arg(path));
        return;
    }
    importRecords(w, file, *key.key, path);
}

} // namespace ResultsImport

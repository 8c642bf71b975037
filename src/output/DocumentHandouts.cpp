/*
 * Finds and opens the document handouts. documents() is a static table of fourteen files keyed by
 * item and number, find() looks one up, and folder() names the Reports folder under the program
 * folder. DocumentOpener reads the viewer settings once at construction. Each open() checks the
 * file in that folder and hands it to the viewer or the desktop, recording what was opened, what
 * is missing and whether anything failed. Once it stops, every later open() returns false at once.
 */
#include "output/DocumentHandouts.h"

#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QDir>
#include <QFileInfo>

namespace DocumentHandouts {

const std::vector<Document>& documents()
{
    // The tips go by their short names; the folder is searched without
    // regard to case, so "Reports\Conflict.Doc" is "reports/conflict.doc".
    static const std::vector<Document> d = {
        {QStringLiteral("matchi~1.doc"), Item::Tip, 6, Route::Single},
        {QStringLiteral("velsma~1.doc"), Item::Tip, 20, Route::Single},
        {QStringLiteral("sample~1.doc"), Item::Tip, 21, Route::Single},
        {QStringLiteral("MorvaneCharts.doc"), Item::Counsel, 5, Route::Several},
        {QStringLiteral("Communication.doc"), Item::Counsel, 6, Route::Several},
        {QStringLiteral("Conflict.doc"), Item::Counsel, 7, Route::Several},
        {QStringLiteral("Finance.doc"), Item::Counsel, 8, Route::Several},
        {QStringLiteral("SexandIntimacy.doc"), Item::Counsel, 9, Route::Several},
        {QStringLiteral("QLAWCharts.doc"), Item::WorkRel, 6, Route::Several},
        {QStringLiteral("WorkplaceCommunication.doc"), Item::WorkRel, 7, Route::Several},
        {QStringLiteral("WorkplaceConflict.doc"), Item::WorkRel, 8, Route::Several},
        {QStringLiteral("WorkplaceLeadership.doc"), Item::WorkRel, 9, Route::Several},
        {QStringLiteral("WorkplaceProblemSolving.doc"), Item::WorkRel, 10, Route::Several},
        {QStringLiteral("WorkplaceGoalSetting.doc"), Item::WorkRel, 11, Route::Several},
    };
    return d;
}

const Document* find(Item item, int number)
{
    // A linear search returns the first match. No item and number pair repeats in the table.
    for (const Document& d : documents())
        if (d.item == item && d.number == number)
            return &d;
    return nullptr;
}

QString folder()
{
    return Paths::inProgramFolder(QStringLiteral("Reports"));
}

QString viewerProgram()
{
    return Desktop::programInFolder(Global::defaults.gWViewLocation, QStringLiteral("wordview.exe"));
}

QString viewerMessage(const QString& program)
{
    return QStringLiteral("The Word viewer \"%1\" could not be started. Please type the folder that holds "
                          "wordview.exe into \"Word Viewer Location\" under File - Program Defaults, or clear "
                          "\"Use Word Viewer?\" there to open documents in the desktop's own application.")
        .arg(program);
}

MissingFile missingFile(const QString& file, const QString& folder)
{
    // The folder is normalised, so "base/./Reports/" becomes "base/Reports".
    return {MissingFile::Kind::Document, file, QDir::cleanPath(folder)};
}

QString openedToPrintMessage(const QStringList& files)
{
    return QStringLiteral("The program cannot print documents itself. These were opened in their application "
                          "for you to print from there:\n\n")
        + files.join(u'\n');
}

} // namespace DocumentHandouts

using namespace DocumentHandouts;

DocumentOpener::DocumentOpener()
    : m_useViewer(Global::defaults.gUseWordViewer)
    , m_viewer(m_useViewer ? viewerProgram() : QString())
{
}

bool DocumentOpener::open(const Document& d)
{
    // After a stop, nothing more is tried or recorded.
    if (m_stopped)
        return false;
    const QString where = folder();
    const QString path = Paths::resolve(where, d.file);
    // A missing file marks the batch failed and is recorded, but does not stop the opener, so
    // later documents are still tried.
    const auto missing = [&] {
        m_failed = true;
        m_missing << missingFile(d.file, where);
        return false;
    };
    // Anything that is not a regular file, including an absent path, counts as missing.
    if (!QFileInfo(path).isFile())
        return missing();

    if (m_useViewer) {
        // The viewer gets the document's full path: it never depends on a
        // current folder.
        if (Desktop::startProgram(m_viewer, {path}) == Desktop::OpenResult::Opened) {
            m_opened << d.file;
            return true;
        }
        // A viewer that will not start stops the opener, so the message is shown once per batch.
        m_failed = m_stopped = true;
        Ui::message(viewerMessage(m_viewer), Ui::Buttons::Ok, Ui::Icon::Exclamation, Ui::kAppTitle);
        return false;
    }

    // FileMissing is handled like an absent file. NoApplication stops the opener. StartFailed
    // drops to the message below without stopping, so the next document is still tried.
    switch (Desktop::openDocument(path)) {
    case Desktop::OpenResult::Opened:
        m_opened << d.file;
        return true;
    case Desktop::OpenResult::FileMissing:
        return missing();
    case Desktop::OpenResult::NoApplication:
        m_failed = m_stopped = true;
        Ui::message(kNoApplication, Ui::Buttons::Ok, Ui::Icon::None, Ui::kAppTitle);
        return false;
    case Desktop::OpenResult::StartFailed:
        break;
    }
    // Reached from StartFailed; this marks the failure but leaves the opener running.
    m_failed = true;
    Ui::message(QStringLiteral("The document \"%1\" could not be opened.").arg(path), Ui::Buttons::Ok,
                Ui::Icon::Exclamation, Ui::kAppTitle);
    return false;
}

#include "data/LinkedTables.h"

#include "platform/CommonDlg.h"

#include "data/DataFile.h"
#include "data/DataFileColumns.h"
#include "data/FileProblem.h"
#include "data/Database.h"
#include "data/ProgramFiles.h"
#include "data/RecentFiles.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace LinkedTables {
namespace {

const QString kChoiceError = QStringLiteral("File Choice Error");
const QString kNothingChanged = QStringLiteral(" Nothing was changed.");
const QString kReadOnlyChosen = QStringLiteral(
    "This data file is read-only: its groups and people can be looked at and printed, but changes cannot be saved.");

FileChooser& chooserSlot()
{
    static FileChooser c;
    return c;
}

// Whether something other than a folder stands under the name: a file, a
// pipe, a link (its target gone too). RelinkTables says what it is, and
// makes the program's template anew in place of one that is no data file;
// a name under which nothing stands changes nothing.
bool standsThere(const QString& path)
{
    const QFileInfo f(path);
    return (f.exists() || f.isSymLink()) && !f.isDir();
}

// The program's open dialog, which tests answer through its dialog service.
std::optional<QString> openDialog(const QString& startFolder, const QString& filter)
{
    CommonDlg dlg;
    dlg.InitDir = startFolder;
    dlg.Filter = filter;
    // The dialog only takes a file that exists; a typed name of a missing
    // file is never handed on.
    dlg.Flags = static_cast<std::int32_t>(CommonDlg::OFN_FILEMUSTEXIST);
    dlg.CancelError = true;
    dlg.hWndOwner = QApplication::activeWindow();
    if (dlg.ShowOpen() || dlg.Filename.isEmpty() || !standsThere(dlg.Filename))
        return std::nullopt;
    return dlg.Filename;
}

// Two paths name the same file: equal as text without regard to case once
// cleaned, or the same file on disk.
bool samePath(const QString& a, const QString& b)
{
    if (QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The file a path names, spelled as on disk where the names differ only
// in letter case; the path as given when nothing matches.
QString onDisk(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    return Paths::resolve(QString(), QFileInfo(path).absoluteFilePath());
}

// A wildcard pattern ("*", "?") as an anchored regular expression; every
// other character stands for itself.
QRegularExpression wildcard(const QString& pattern)
{
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::CaseInsensitiveOption);
}

// The new-name prompt for the default file: the full path of the name the
// user settled on, or nothing when the prompt was cancelled.
std::optional<QString> askNewName()
{
    const QString folder = Database::dataFolder();
    for (;;) {
        const std::optional<QString> answer =
            Ui::input(QStringLiteral("You are using the default file. What would you like to call your new file?"),
                      QStringLiteral("Name New File"), QStringLiteral("MyGroup"));
        if (!answer)
            return std::nullopt;
        QString name = *answer;
        if (name.right(4).toUpper() != QLatin1String(".MDB"))
            name += QStringLiteral(".mdb");
        // Nothing, or blanks alone, before the extension names no file.
        if (name.left(name.size() - 4).trimmed().isEmpty()) {
            Ui::message(QStringLiteral("Bad file name. Try again"));
            continue;
        }
        static const QString bad = QStringLiteral("/\\[]:;=,");
        const QString stem = name.left(name.size() - 4);
        const auto it = std::find_if(stem.cbegin(), stem.cend(), [](QChar c) { return bad.contains(c); });
        if (it != stem.cend()) {
            Ui::message(QStringLiteral("Bad file name. Can't use a %1. Try again").arg(*it));
            continue;
        }
        if (FileExists(folder + name)) {
            Ui::message(QStringLiteral("This file aleady exists. Please choose another file name."));
            continue;
        }
        return folder + name;
    }
}

} // namespace

void setFileChooser(FileChooser chooser)
{
    chooserSlot() = std::move(chooser);
}

std::optional<QString> chooseFile(const QString& startFolder, const QString& filter)
{
    return chooserSlot() ? chooserSlot()(startFolder, filter) : openDialog(startFolder, filter);
}

void ChooseDataFile()
{
    const std::optional<QString> chosen = chooseFile(Database::dataFolder(), kDataFileFilter);
    // The dialog asks for an existing file, and a name that names nothing
    // (typed, or gone meanwhile) changes nothing.
    if (chosen && !chosen->isEmpty() && standsThere(onDisk(*chosen)))
        RelinkTables(*chosen);
}

bool RelinkTables(const QString& chosenPath)
{
    QString path = chosenPath;
    const QString program = Paths::programFolder();
    for (const QString& own : {QStringLiteral("Zozu32.mdb"), QStringLiteral("Morvane.mdb"),
                               QStringLiteral("Demographics.mdb")}) {
        if (samePath(path, program + u'/' + own) || samePath(path, Paths::inProgramFolder(own))) {
            Ui::message(QStringLiteral("You can't choose ") + path, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
            return false;
        }
    }

    // The default file, and the template every new data file is copied from
    // (with the data folder elsewhere, the one way to a new, empty data
    // file), are never linked themselves: the user names a copy of the
    // chosen file, made in the data folder.
    const bool newFile = samePath(path, Database::dataFolder() + Database::kDefaultFileName)
        || samePath(path, Database::defaultFilePath()) || samePath(path, program + u'/' + Database::kTemplateName)
        || samePath(path, Database::templatePath());

    if (newFile) {
        // It must be usable before the user is asked for a name. The
        // program's own template holds no one's data: a damaged one is made
        // anew.
        if (samePath(onDisk(path), Database::templatePath())) {
            const QString err = Database::readyTemplate();
            if (!err.isEmpty()) {
                Ui::message(err + kNothingChanged, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
                return false;
            }
        }
        const QString source = onDisk(path);
        const DataFile::Check c = DataFile::check(source);
        if (c != DataFile::Check::Ok) {
            Ui::message(DataFile::problemText(path, c) + kNothingChanged, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
            return false;
        }
        const std::optional<QString> target = askNewName();
        if (!target)
            return false;
        int error = 0;
        const QString err = DataFile::copyFile(source, *target, &error);
        if (!err.isEmpty()) {
            Ui::message(FileProblem::notMadeText(*target, error, err) + kNothingChanged, Ui::Buttons::Ok,
                        Ui::Icon::None, kChoiceError);
            return false;
        }
        path = *target;
    }

    // Names match without regard to case: link the file as it is spelled
    // on disk, so that opening finds it.
    path = onDisk(path);
    const DataFile::Check c = DataFile::check(path);
    if (c != DataFile::Check::Ok) {
        Ui::message(DataFile::problemText(path, c) + kNothingChanged, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
        return false;
    }
    // The columns every window reads and writes: those that may be empty
    // are added, empty; without the others the file is refused.
    const QString lacking = DataFileColumns::complete(path);
    if (!lacking.isEmpty()) {
        Ui::message(lacking + kNothingChanged, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
        return false;
    }

    // The front end holds no one's data: one that is gone or was damaged
    // since the start is made anew, so that the choice can be recorded.
    if (ProgramFiles::check(Database::frontEndPath(), ProgramFiles::Kind::FrontEnd) != ProgramFiles::Verdict::Sound) {
        QString told;
        Database::ensureProgramDatabases(&told);
        Database::tellMends(told);
    }
    const QString err = Database::writeLinks(path);
    if (!err.isEmpty()) {
        Ui::message(err + kNothingChanged, Ui::Buttons::Ok, Ui::Icon::None, kChoiceError);
        return false;
    }

    QString using_ = QStringLiteral("You are now using ") + path;
    if (FileProblem::isReadOnly(path))
        using_ += QStringLiteral("\n\n") + kReadOnlyChosen;
    Ui::message(using_, Ui::Buttons::Ok, Ui::Icon::None, QStringLiteral("Database Selection"));
    RecentFileList::push(path);
    return true;
}

void checkCurrentAtStart()
{
    const QString path = Database::currentDataFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const DataFile::Check c = DataFile::check(path);
    const QString refused = c == DataFile::Check::NoKeys ? DataFile::problemText(path, c)
        : c == DataFile::Check::Ok                       ? DataFileColumns::complete(path)
                                                         : QString();
    if (!refused.isEmpty())
        Ui::message(refused + QStringLiteral("\n\nChoose another data file with File > Choose Database, or put this one "
                                             "right."),
                    Ui::Buttons::Ok, Ui::Icon::Exclamation);
}

bool FileExists(const QString& path)
{
    const QFileInfo fi(path);
    const QString pattern = fi.fileName();
    if (pattern.isEmpty())
        return false;
    const QDir dir(Paths::resolve(QString(), fi.absolutePath()));
    if (!dir.exists())
        return false;
    const QRegularExpression rx = wildcard(pattern);
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    return std::any_of(files.cbegin(), files.cend(), [&](const QString& f) { return rx.match(f).hasMatch(); });
}

} // namespace LinkedTables

/*
 * Runs the dialog that copies or moves the current group into another data file. Two option pairs
 * choose copy or move and a new or an existing file, a path box names the target, and a folder
 * tree chooses where a new file goes. The tree and the path box share m_folder: moving in the tree
 * writes that folder into the box, and revealFolder shows m_folder in the tree. The file system
 * model reads folders in the background, so m_revealing keeps re-showing the start folder as its
 * parents arrive, until the user's first wheel, press or key in the tree. OK checks a new file's
 * name, then passes the group, target and choices to GroupCopy::run and reports its Outcome.
 */
#include "data/frmCopyGroup.h"

#include "platform/CommonDlg.h"
#include "data/Database.h"
#include "data/GroupCopy.h"
#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

using Controls::at;
using Controls::make;

namespace {

// Sets a widget's font bold; children of a group box inherit the font, which is why the
// constructor turns the radio buttons back to plain.
void bold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Title of the message shown when GroupCopy refuses the chosen target and the dialog stays open
// for another choice.
const QString kChoiceTitle = QStringLiteral("File Choice Error");

// What the user is told after a copy or move that worked.
QString successText(const GroupCopy::Outcome& o, const QString& target, bool move)
{
    // With no people the subject is "The group" alone and takes the singular verb; with one or
    // more it is "The group and its ..." and takes the plural.
    const QString verbOne = move ? QStringLiteral("was moved") : QStringLiteral("was copied");
    const QString verbMany = move ? QStringLiteral("were moved") : QStringLiteral("were copied");
    QString text;
    if (o.people == 0)
        text = QStringLiteral("The group, which has no participants, %1 to %2").arg(verbOne, target);
    else if (o.people == 1)
        text = QStringLiteral("The group and its one participant %1 to %2").arg(verbMany, target);
    else
        text = QStringLiteral("The group and its %1 participants %2 to %3").arg(o.people).arg(verbMany, target);
    // Example: a copy of 12 people to target.mdb as group 7 reads "The group and its 12
    // participants were copied to target.mdb, where it is group number 7."
    text += QStringLiteral(", where it is group number %1.").arg(o.newGroupId);
    // renumbered counts the participants given a new person number in the target; 0 adds no
    // sentence.
    if (o.renumbered == 1)
        text += QStringLiteral(" One participant got a new person number there, because that file has already used "
                               "numbers as high as the old one.");
    else if (o.renumbered > 1)
        text += QStringLiteral(" %1 participants got new person numbers there, because that file has already used "
                               "numbers as high as their old ones.")
                    .arg(o.renumbered);
    return text;
}

// Builds the message after a failed run: the target, GroupCopy's error, then what was left behind.
// For a new file that was removed the user hears nothing changed; for a new file still on disk the
// user is asked to delete it; otherwise neither file changed.
QString failureText(const GroupCopy::Outcome& o, const QString& target, bool move, bool newFile)
{
    QString text = QStringLiteral("The group could not be %1 to %2.\n\n%3\n\n")
                       .arg(move ? QStringLiteral("moved") : QStringLiteral("copied"), target, o.error);
    if (newFile && o.newFileRemoved)
        text += QStringLiteral("Nothing was changed; the unfinished new file was removed.");
    else if (newFile && QFileInfo::exists(target))
        text += QStringLiteral("Nothing was changed in the current data file. The unfinished new file could not be "
                               "removed; please delete it.");
    else
        text += QStringLiteral("Nothing was changed in either file.");
    return text;
}

} // namespace

frmCopyGroup::frmCopyGroup()
    : Form(QStringLiteral("frmCopyGroup"))
{
    setWindowTitle(QStringLiteral("Copy/Move Group to Another File"));
    setDesignSize(7590, 5835);
    Controls::fixedDialog(this);

    Frame1 = make<QGroupBox>(this, "Frame1", QStringLiteral("Copy or Move?"), at(360, 120, 1815, 1215));
    optCopy = make<QRadioButton>(Frame1, "optCopy", QStringLiteral("Copy Group"), at(120, 330, 1600, 285));
    optMove = make<QRadioButton>(Frame1, "optMove", QStringLiteral("Move Group"), at(120, 750, 1600, 285));
    Frame2 = make<QGroupBox>(this, "Frame2", QStringLiteral("Copy/Move to..."), at(2400, 120, 1815, 1215));
    optNewFile = make<QRadioButton>(Frame2, "optNewFile", QStringLiteral("A new file"), at(120, 330, 1600, 285));
    optOldFile = make<QRadioButton>(Frame2, "optOldFile", QStringLiteral("An existing file"), at(120, 750, 1600, 285));
    // The captions are bold; the options inside are not.
    for (QGroupBox* f : {Frame1, Frame2}) {
        bold(f);
        for (QRadioButton* o : f->findChildren<QRadioButton*>()) {
            QFont plain = o->font();
            plain.setBold(false);
            o->setFont(plain);
        }
    }
    // The starting choices are set before the toggled connections below exist, so optNewFile_Click
    // does not run here.
    optCopy->setChecked(true);
    optNewFile->setChecked(true);

    SSCommand2 = Controls::pictureButton(this, "SSCommand2", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton,
                                          at(4440, 240, 735, 975));
    cmdOK = Controls::pictureButton(this, "cmdOK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton, at(5280, 240, 735, 975));

    Label1 = make<QLabel>(this, "Label1", QStringLiteral("File name:"), at(120, 1560, 1215, 255));
    bold(Label1);
    sitxEdit1 = new QLineEdit(this);
    sitxEdit1->setObjectName(QStringLiteral("sitxEdit1"));
    sitxEdit1->setGeometry(at(120, 1920, 4095, 375));
    AccessibleNames::labelledBy(sitxEdit1, Label1);
    cmdBrowse = make<QPushButton>(this, "cmdBrowse", QStringLiteral("&Browse"), at(4320, 1920, 855, 375));
    // Not auto-default, so giving Browse the focus does not make it the button that Enter presses.
    cmdBrowse->setAutoDefault(false);
    lblDirections = make<QLabel>(this, "lblDirections", kNewFileDirections, at(120, 2400, 4095, 495));
    lblDirections->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblDirections->setWordWrap(true);

    // The folder chooser takes the places of the drive list and the folder
    // list: the whole file system from its root, folders only.
    m_folders = new QFileSystemModel(this);
    // Folders only, without "." and "..", so each row is a place a new file can go.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(at(120, 3000, 7335, 2790));
    Dir1->setModel(m_folders);
    Dir1->setRootIndex(m_folders->index(QStringLiteral("/")));
    // Column 0 is the folder name; the model's size, type and date columns are hidden.
    for (int col = 1; col < m_folders->columnCount(); ++col)
        Dir1->hideColumn(col);
    Dir1->setHeaderHidden(true);
    // The directions above it say what it is for: the new file's folder.
    Dir1->setAccessibleName(QStringLiteral("Folder"));
    Dir1->setUniformRowHeights(true);

    // toggled fires for the option turned off as well; only the one turned on runs its handler.
    connect(optNewFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optNewFile_Click();
    });
    connect(optOldFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optOldFile_Click();
    });
    // textEdited fires only for the user's typing, not for setText, so filling the box from the
    // tree or Browse does not run okRule through here.
    connect(sitxEdit1, &QLineEdit::textEdited, this, [this] { sitxEdit1_Change(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
    connect(cmdOK, &QToolButton::clicked, this, [this] { cmdOK_Click(); });
    // The arrow keys move in the tree, the path following; a folder opened
    // (Enter, a double click) sends the focus on to the path box.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        m_revealing = false;
        m_folder = m_folders->filePath(index);
        setPathFromFolder();
    });
    // A folder activated in the tree refills the path and moves the focus to its end.
    connect(Dir1, &QAbstractItemView::activated, this, [this] { Dir1_Change(); });
    // The folders are read in the background: the start folder is shown
    // once its parents have been read, and kept in view while folders come
    // in or are sorted around it, until the user works the tree.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        // A loaded path counts when it is m_folder itself or one of its parents: with m_folder
        // "/home/a/data", loading "/home" lets the reveal go one level deeper.
        if (m_revealing && (m_folder == path || m_folder.startsWith(Paths::withTrailingSlash(path))))
            revealFolder();
    });
    // New rows and re-sorting can shift the start folder's row, so while the reveal lasts it is
    // re-centred after each.
    const auto follow = [this] {
        if (m_revealing)
            revealFolder();
    };
    connect(m_folders, &QAbstractItemModel::rowsInserted, this, follow);
    connect(m_folders, &QAbstractItemModel::layoutChanged, this, follow);
    // The filter watches the tree, its viewport, where mouse presses land, and its scroll bar, so
    // any wheel, press or key there ends the reveal.
    for (QObject* o : {static_cast<QObject*>(Dir1), static_cast<QObject*>(Dir1->viewport()),
                       static_cast<QObject*>(Dir1->verticalScrollBar())})
        o->installEventFilter(this);
}

bool frmCopyGroup::eventFilter(QObject* watched, QEvent* e)
{
    // The user works the tree: it stays where the user puts it.
    if (e->type() == QEvent::Wheel || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)
        m_revealing = false;
    // The event is never swallowed here; it goes on to Form's own filtering.
    return Form::eventFilter(watched, e);
}

void frmCopyGroup::Form_Load()
{
    centreOnScreen();
    // Browse and OK start disabled; OK waits for okRule after the user types.
    cmdBrowse->setEnabled(false);
    cmdOK->setEnabled(false);
    sitxEdit1->setText(Database::dataFolder());
    sitxEdit1->setCursorPosition(sitxEdit1->text().size());
    Dir1->setEnabled(true);
    // The chooser starts in the data folder (the program never relies on
    // its current folder); the path box keeps the data folder as it is.
    QString start = QDir::cleanPath(Database::dataFolder());
    // A data folder that is not a folder on disk falls back to the home folder, so the tree has a
    // real folder to show.
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    m_folder = start;
    // If the parents are not read yet, revealFolder finds no index and the directoryLoaded handler
    // retries as they load.
    m_revealing = true;
    revealFolder();
}

void frmCopyGroup::revealFolder()
{
    const QModelIndex i = m_folders->index(m_folder);
    // An invalid index means the model has not read that far yet; a later directoryLoaded or
    // rowsInserted calls again.
    if (!i.isValid())
        return;
    // Blocking the selection model's signals keeps currentChanged from ending the reveal and
    // rewriting the path box.
    const QSignalBlocker quiet(Dir1->selectionModel());
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        Dir1->expand(p);
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// Acts like a click on the folder: the path is made absolute and cleaned, the reveal ends so that
// later loading cannot pull the tree back, and the path box gets the folder.
void frmCopyGroup::chooseFolder(const QString& folder)
{
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    m_revealing = false;
    revealFolder();
    Dir1_Change();
}

void frmCopyGroup::pathBoxToEnd()
{
    sitxEdit1->setFocus();
    sitxEdit1->setCursorPosition(sitxEdit1->text().size());
}

// Writes m_folder with one trailing "/", e.g. "/home/a" becomes "/home/a/", ready for the file
// name to be typed after it.
void frmCopyGroup::setPathFromFolder()
{
    // The root already ends with its "/".
    sitxEdit1->setText(m_folder.endsWith(u'/') ? m_folder : m_folder + u'/');
}

// OK is enabled only with a non-empty path while "A new file" is chosen; with "An existing file"
// this turns it off and Browse turns it on.
void frmCopyGroup::okRule()
{
    cmdOK->setEnabled(!sitxEdit1->text().isEmpty() && optNewFile->isChecked());
}

// Switching to a new file: the box is editable again and refilled from the tree's folder, Browse
// is off, and the focus goes to the end of the path.
void frmCopyGroup::optNewFile_Click()
{
    lblDirections->setText(kNewFileDirections);
    sitxEdit1->setEnabled(true);
    sitxEdit1->clear();
    cmdBrowse->setEnabled(false);
    Dir1->setVisible(true);
    setPathFromFolder();
    Dir1->setEnabled(true);
    okRule();
    pathBoxToEnd();
}

// Switching to an existing file: the box is emptied and locked so that only Browse fills it, and
// the tree is disabled but stays visible.
void frmCopyGroup::optOldFile_Click()
{
    lblDirections->setText(kOldFileDirections);
    sitxEdit1->setEnabled(false);
    sitxEdit1->clear();
    cmdBrowse->setEnabled(true);
    okRule();
    Dir1->setEnabled(false);
}

void frmCopyGroup::Dir1_Change()
{
    setPathFromFolder();
    pathBoxToEnd();
}

void frmCopyGroup::sitxEdit1_Change()
{
    okRule();
}

// Opens the file dialog in the data folder for an existing file; a chosen name replaces the box,
// and an empty Filename leaves the box as it was.
void frmCopyGroup::cmdBrowse_Click()
{
    CommonDlg dlg;
    dlg.hWndOwner = this;
    dlg.InitDir = Database::dataFolder();
    dlg.Filter = QStringLiteral("*.mdb files|*.mdb|All Files|*.*");
    dlg.Flags = static_cast<std::int32_t>(CommonDlg::OFN_FILEMUSTEXIST);
    dlg.CancelError = true;
    dlg.ShowOpen();
    if (!dlg.Filename.isEmpty())
        sitxEdit1->setText(dlg.Filename);
    // OK is enabled after the dialog whether or not a file was chosen; with an empty box
    // cmdOK_Click just closes the form.
    cmdOK->setEnabled(true);
}

void frmCopyGroup::SSCommand2_Click()
{
    Navigator::instance().unload(this);
}

void frmCopyGroup::cmdOK_Click()
{
    QString target = sitxEdit1->text();
    // An empty path closes the dialog without copying anything.
    if (target.isEmpty()) {
        Navigator::instance().unload(this);
        return;
    }
    const bool newFile = optNewFile->isChecked();
    if (newFile) {
        // The name rules apply to the file name; "/" separates the folders.
        const QString name = target.mid(target.lastIndexOf(u'/') + 1);
        for (const QChar ch : QStringLiteral("/*?<>|")) {
            if (name.contains(ch)) {
                Ui::message(kInvalidCharacter);
                Navigator::instance().unload(this);
                return;
            }
        }
        // A path ending in "/" names only a folder; the dialog stays open for the name to be
        // typed.
        if (target.endsWith(u'/')) {
            Ui::message(kNoFileName);
            pathBoxToEnd();
            return;
        }
        // The extension check ignores case: "Staff.MDB" stays as it is, "staff" becomes
        // "staff.mdb".
        if (target.right(4).toLower() != QLatin1String(".mdb"))
            target += QStringLiteral(".mdb");
        // A name without a folder goes into the chosen folder.
        if (QDir::isRelativePath(target))
            target = QDir(m_folder).filePath(target);
        const QFileInfo fi(target);
        // The target counts as taken if the path exists, or if the path Paths::resolve gives for
        // its folder and name exists.
        if (fi.exists() || QFileInfo::exists(Paths::resolve(fi.absolutePath(), fi.fileName()))) {
            Ui::message(kFileExists);
            pathBoxToEnd();
            return;
        }
    }

    const bool move = optMove->isChecked();
    // The hourglass stays up while GroupCopy::run works and is reset before any message is shown.
    Ui::setPointer(Ui::Pointer::Hourglass);
    const GroupCopy::Outcome o =
        GroupCopy::run(Global::group.gGroupId, target,
                       newFile ? GroupCopy::Target::NewFile : GroupCopy::Target::ExistingFile,
                       move ? GroupCopy::Kind::Move : GroupCopy::Kind::Copy);
    Ui::setPointer(Ui::Pointer::Default);
    // A refusal leaves the dialog open with every choice as it was.
    if (o.refused) {
        // Another file can be chosen.
        Ui::message(o.error, Ui::Buttons::Ok, Ui::Icon::Exclamation, kChoiceTitle);
        if (newFile)
            pathBoxToEnd();
        return;
    }
    // After a success or a failure the message is shown and the dialog closes.
    if (o.ok)
        Ui::message(successText(o, target, move));
    else
        Ui::message(failureText(o, target, move, newFile), Ui::Buttons::Ok, Ui::Icon::Exclamation);
    Navigator::instance().unload(this);
}

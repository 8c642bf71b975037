/*
 * Provides the dialog service: QtDialogs shows Qt's file, colour and font dialogs and converts
 * between packed 0x00BBGGRR colours, pixel heights and Qt's types, while ScriptedDialogs answers
 * from queues and records each request. services() builds QtDialogs on first use inside a
 * function-local static unless install() has put other services there, and install() hands back
 * whatever was there before. makeFileDialog builds a ProgramFileDialog from a FileRequest. Its
 * accept() respells a typed name through onDiskName, so a name that differs only in case still
 * finds its file.
 */
#include "platform/SystemDialogs.h"

#include "platform/CommonDlg.h"
#include "platform/Paths.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>

#include <cmath>

namespace SystemDialogs {
namespace {

QColor fromColorRef(std::uint32_t c)
{
    // The low byte is red, the next green, the third blue, and the top byte is ignored; 0x00336699
    // gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

std::uint32_t toColorRef(const QColor& c)
{
    // Inverse of fromColorRef; alpha is dropped, so the top byte is always 0.
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// A style name Qt already knows wins; otherwise the text is built from weight and italic, and only
// weights at least Bold count as bold, so DemiBold reads "Regular".
QString styleText(const QFont& f)
{
    if (!f.styleName().isEmpty())
        return f.styleName();
    const bool bold = f.weight() >= QFont::Bold;
    if (bold && f.italic())
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (f.italic())
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

class QtDialogs final : public Services {
public:
    FileResult chooseFile(const FileRequest& request) override
    {
        // makeFileDialog leaves ownership with the caller, so the unique_ptr deletes the dialog on
        // every return path.
        std::unique_ptr<QFileDialog> dlg(makeFileDialog(request));
        FileResult r;
        if (dlg->exec() != QDialog::Accepted) {
            r.status = FileResult::Status::Cancelled;
            return r;
        }
        r.status = FileResult::Status::Chosen;
        r.paths = dlg->selectedFiles();
        // The chosen filter text is looked up among the request's filters; indexOf gives -1 when
        // it is not there (for instance with no filters), which becomes 0.
        r.filterIndex = std::max<int>(0, static_cast<int>(request.nameFilters.indexOf(dlg->selectedNameFilter())));
        return r;
    }

    std::optional<std::uint32_t> chooseColor(QWidget* owner, std::uint32_t initial,
                                             std::array<std::uint32_t, 16>& customColors,
                                             std::uint32_t flags) override
    {
        // Qt's custom colours are shared by the whole process, so the caller's 16 slots are loaded
        // before exec and read back after it, even on cancel.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, fromColorRef(customColors[static_cast<size_t>(i)]));
        QColorDialog dlg(owner);
        // The initial colour is used only when CC_RGBINIT is set; otherwise the dialog starts at
        // black.
        dlg.setCurrentColor((flags & CommonDlg::CC_RGBINIT) ? fromColorRef(initial) : QColor(Qt::black));
        const bool ok = dlg.exec() == QDialog::Accepted;
        for (int i = 0; i < 16; ++i)
            customColors[static_cast<size_t>(i)] = toColorRef(QColorDialog::customColor(i));
        if (!ok)
            return std::nullopt;
        return toColorRef(dlg.selectedColor());
    }

    std::optional<FontSpec> chooseFont(QWidget* owner, const FontSpec& initial) override
    {
        // The owner's font supplies every attribute the FontSpec does not set.
        QFont f = owner ? owner->font() : QGuiApplication::font();
        if (!initial.faceName.isEmpty())
            f.setFamily(QString::fromUtf8(initial.faceName));
        const int dpi = screenDpiY();
        // Pixels to points: |height| * 72 / dpi, so -16 at 96 dpi gives 12 pt, at least 1. Skipped
        // when height is 0 or there is no screen.
        if (initial.height != 0 && dpi > 0)
            f.setPointSize(std::max(1, static_cast<int>(std::lround(std::abs(initial.height) * 72.0 / dpi))));
        f.setWeight(static_cast<QFont::Weight>(std::clamp(initial.weight, 1, 1000)));
        f.setItalic(initial.italic);
        f.setUnderline(initial.underline);
        f.setStrikeOut(initial.strikeOut);
        if (!initial.style.isEmpty())
            f.setStyleName(initial.style);
        QFontDialog dlg(f, owner);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont c = dlg.selectedFont();
        FontSpec out = initial;
        out.faceName = CommonDlgRules::copyFaceName(c.family());
        int tenths = static_cast<int>(std::lround(c.pointSizeF() * 10));
        // With CF_LIMITSIZE and sane bounds the size is clamped; with min 8 and max 72, a 6 pt
        // choice becomes 80 tenths.
        if ((initial.flags & CommonDlg::CF_LIMITSIZE) && initial.sizeMax >= initial.sizeMin && initial.sizeMax > 0)
            tenths = std::clamp(tenths, initial.sizeMin * 10, initial.sizeMax * 10);
        out.pointSizeTenths = tenths;
        // Back to a negative pixel height: 120 tenths at 96 dpi gives -16; 0 when no screen is
        // known.
        out.height = dpi > 0 ? -static_cast<int>(std::lround(tenths / 10.0 * dpi / 72.0)) : 0;
        out.weight = c.weight();
        out.italic = c.italic();
        out.underline = c.underline();
        out.strikeOut = c.strikeOut();
        out.style = styleText(c);
        const bool bold = c.weight() >= QFont::Bold;
        // SCREEN_FONTTYPE is always set; REGULAR_FONTTYPE only when the font is neither bold nor
        // italic.
        out.fontType = CommonDlg::SCREEN_FONTTYPE | (bold ? CommonDlg::BOLD_FONTTYPE : 0) |
                       (c.italic() ? CommonDlg::ITALIC_FONTTYPE : 0) |
                       (!bold && !c.italic() ? CommonDlg::REGULAR_FONTTYPE : 0);
        return out;
    }

    int screenDpiY() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // Rounded logical DPI, or 0 with no primary screen, which chooseFont treats as "don't
        // convert".
        return s ? static_cast<int>(std::lround(s->logicalDotsPerInchY())) : 0;
    }
};

// Qt's own file dialog with the program's rules on top.
class ProgramFileDialog final : public QFileDialog {
public:
    ProgramFileDialog(QWidget* owner, const QString& title, const QString& folder)
        : QFileDialog(owner, title, folder)
    {
        // Qt's own dialog everywhere: the same look and rules on every desktop.
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The tree view exists only in Qt's own dialog, which the option above forces; if it is
        // not found, the columns keep Qt's defaults.
        if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            // Sizes, types and dates whole ("40.0 KiB", not "40....KiB");
            // the name takes the rest of the width.
            QHeaderView* header = list->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int c = 1; c < header->count(); ++c)
                header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }

    void accept() override
    {
        // The program's rule for file names: they match without regard to
        // case, so a typed name finds its file however it is spelled.
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A name starting with a quote is a list of several names and is passed on untouched.
        if (name && !name->text().trimmed().startsWith(u'"')) {
            const QString typed = name->text().trimmed();
            const QString found = onDiskName(directory().absolutePath(), typed, defaultSuffix());
            if (found != typed)
                name->setText(found);
        }
        // A link whose target is gone stands in the folder all the same, as
        // a pipe does: it is handed on, and the caller says what it is (the
        // program makes its own files anew in place of one).
        if (fileMode() == QFileDialog::ExistingFile) {
            const QStringList chosen = selectedFiles();
            // exists() follows the link and is false for a dangling one; switching to AnyFile lets
            // the base accept take the name instead of refusing a missing file.
            if (chosen.size() == 1 && QFileInfo(chosen.first()).isSymLink() && !QFileInfo::exists(chosen.first()))
                setFileMode(QFileDialog::AnyFile);
        }
        QFileDialog::accept();
    }
};

std::unique_ptr<Services>& current()
{
    static std::unique_ptr<Services> s;
    return s;
}

} // namespace

Services& services()
{
    auto& s = current();
    // Created on first use, and again after install(nullptr).
    if (!s)
        s = std::make_unique<QtDialogs>();
    return *s;
}

std::unique_ptr<Services> install(std::unique_ptr<Services> s)
{
    // The slot is left holding s; a null s means the next services() call builds a fresh
    // QtDialogs.
    auto old = std::move(current());
    current() = std::move(s);
    return old;
}

QFileDialog* makeFileDialog(const FileRequest& request)
{
    QString dir = request.initialDir;
    // Start folder: initialDir if it is a folder, else the folder of an absolute initialName if
    // that folder exists, else home. With an empty initialDir and initialName "/data/a.mdb", it is
    // "/data".
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        const QFileInfo named(request.initialName);
        dir = (!request.initialName.isEmpty() && named.isAbsolute() && named.dir().exists()) ? named.absolutePath()
                                                                                            : QDir::homePath();
    }
    auto* dlg = new ProgramFileDialog(request.owner, request.title, dir);
    dlg->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving always allows any name; multi-select takes precedence over must-exist.
    if (request.save)
        dlg->setFileMode(QFileDialog::AnyFile);
    else if (request.flags & CommonDlg::OFN_ALLOWMULTISELECT)
        dlg->setFileMode(QFileDialog::ExistingFiles);
    else if (request.flags & CommonDlg::OFN_FILEMUSTEXIST)
        dlg->setFileMode(QFileDialog::ExistingFile);
    else
        dlg->setFileMode(QFileDialog::AnyFile);
    // Qt confirms overwrites by default, so that prompt stays only when OFN_OVERWRITEPROMPT asks
    // for it.
    if (request.save && !(request.flags & CommonDlg::OFN_OVERWRITEPROMPT))
        dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.nameFilters.isEmpty()) {
        dlg->setNameFilters(request.nameFilters);
        // An out-of-range index leaves Qt's own choice of filter.
        if (request.filterIndex >= 0 && request.filterIndex < request.nameFilters.size())
            dlg->selectNameFilter(request.nameFilters.at(request.filterIndex));
    }
    // Extensions match without regard to case, as users of the data files
    // expect ("SAMPLE.MDB" is a "*.mdb" file).
    dlg->setFilter(dlg->filter() & ~QDir::CaseSensitive);
    if (!request.defaultSuffix.isEmpty())
        dlg->setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty())
        dlg->selectFile(request.initialName);
    return dlg;
}

QString onDiskName(const QString& folder, const QString& typed, const QString& defaultSuffix)
{
    // An empty name comes back empty.
    if (typed.isEmpty())
        return typed;
    const auto inFolder = [&](const QString& name) {
        return QDir::isAbsolutePath(name) ? QDir::cleanPath(name) : QDir(folder).filePath(name);
    };
    // With typed "sample" and suffix "mdb", the tries are "sample" and "sample.mdb".
    QStringList tries{typed};
    if (!defaultSuffix.isEmpty() && QFileInfo(typed).suffix().isEmpty())
        tries << typed + u'.' + defaultSuffix;
    // Any exact match returns the name as typed, so a name that already finds its file is never
    // respelled.
    for (const QString& name : std::as_const(tries))
        if (QFileInfo::exists(inFolder(name)))
            return typed;
    for (const QString& name : std::as_const(tries)) {
        const QString path = inFolder(name);
        // Each try then goes through Paths::resolve. An existing result comes back absolute when
        // typed was absolute, else relative to folder: folder "/d", found "/d/SAMPLE.MDB" gives
        // "SAMPLE.MDB".
        const QString found = Paths::resolve(QString(), path);
        if (QFileInfo::exists(found))
            return QDir::isAbsolutePath(typed) ? found : QDir(folder).relativeFilePath(found);
    }
    return typed;
}

FileResult ScriptedDialogs::chooseFile(const FileRequest& request)
{
    // The request is recorded even with no answer queued; the default FileResult is Cancelled.
    fileRequests.append(request);
    if (fileAnswers.isEmpty())
        return {};
    return fileAnswers.dequeue();
}

std::optional<std::uint32_t> ScriptedDialogs::chooseColor(QWidget*, std::uint32_t initial,
                                                          std::array<std::uint32_t, 16>&, std::uint32_t)
{
    // Only the initial colour is recorded; the custom colours are left untouched.
    colorRequests.append(initial);
    if (colorAnswers.isEmpty())
        return std::nullopt;
    return colorAnswers.dequeue();
}

std::optional<FontSpec> ScriptedDialogs::chooseFont(QWidget*, const FontSpec& initial)
{
    fontRequests.append(initial);
    if (fontAnswers.isEmpty())
        return std::nullopt;
    return fontAnswers.dequeue();
}

void ScriptedDialogs::chooseNext(const QString& path, int filterIndex)
{
    // A Chosen result with exactly one path, consumed by the next chooseFile call in queue order.
    FileResult r;
    r.status = FileResult::Status::Chosen;
    r.paths << path;
    r.filterIndex = filterIndex;
    fileAnswers.enqueue(r);
}

} // namespace SystemDialogs

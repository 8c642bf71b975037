/*
 * Turns the properties of a CommonDlg into requests for the system's open, save, colour and font
 * dialogs, and writes the answers back into those properties. The free functions in CommonDlgRules
 * hold the pure conversions. Each Show method builds a request, hands it to
 * SystemDialogs::services(), maps the outcome and copies the answer back. A cancel or failure
 * returns an Error, or nothing for a quiet cancel, and leaves the file and font properties as they
 * were.
 */
#include "platform/CommonDlg.h"

#include "platform/Vb.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace CommonDlgRules {

// Example: "Text|*.txt; *.log|All|*.*" gives "Text (*.txt *.log)" and "All (*)". The loop takes
// the parts in pairs, so its condition drops a trailing description that has no pattern after it.
QStringList nameFilters(const QString& filter)
{
    QStringList out;
    const QString trimmed = filter.trimmed();
    if (trimmed.isEmpty())
        return out;
    const QStringList parts = trimmed.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts.at(i);
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty())
                continue;
            // "*.*" picks every file, with or without a dot in its name.
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            patterns << p;
        }
        if (patterns.isEmpty())
            break; // an empty pattern ends the list
        out << QStringLiteral("%1 (%2)").arg(desc, patterns.join(u' '));
    }
    return out;
}

// Only the first path fills Filename, FileTitle and the offsets. Example "/home/a/b.txt": the last
// slash is at 7, so FileOffset is 8 and FileExtOffset is 10, the index of the "t".
ReadBack readBack(const QStringList& paths)
{
    ReadBack r;
    if (paths.isEmpty())
        return r;
    const QString first = paths.first();
    const qsizetype slash = first.lastIndexOf(u'/');
    const QString name = first.mid(slash + 1);
    r.Filename = first;
    r.FileTitle = name;
    r.FileOffset = static_cast<std::int32_t>(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        r.FileExtOffset = static_cast<std::int32_t>(first.size()); // the ending NUL
    else if (dot == name.size() - 1)
        r.FileExtOffset = 0; // a name ending in a dot
    else
        r.FileExtOffset = static_cast<std::int32_t>(slash + 1 + dot + 1);
    // A path without a slash gives FileOffset 0, and FileList is then left empty.
    if (r.FileOffset <= 0)
        return r;
    if (paths.size() == 1) {
        r.FileList << first.left(r.FileOffset - 1) << name;
        return r;
    }
    // With several paths the folder comes from the first path, and every path, the first included,
    // adds its bare name.
    r.FileList << QFileInfo(first).absolutePath();
    for (const QString& p : paths)
        r.FileList << p.mid(p.lastIndexOf(u'/') + 1);
    return r;
}

// Example "/d/a.txt" and "/d/b.txt": the folder "/d" takes 3, each name takes 6, and the final NUL
// takes 1, for 16 in all. A single path needs its whole length plus one NUL.
int bufferNeeded(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    if (paths.size() == 1)
        return static_cast<int>(paths.first().size()) + 1;
    // folder NUL name NUL name NUL ... NUL
    int n = static_cast<int>(QFileInfo(paths.first()).absolutePath().size()) + 1;
    for (const QString& p : paths)
        n += static_cast<int>(p.size() - p.lastIndexOf(u'/') - 1) + 1;
    return n + 1;
}

// OFN_EXPLORER is always set. OFN_EXTENSIONDIFFERENT is cleared from what was asked and set again
// only when a default extension is given and the chosen name's extension differs from it, ignoring
// case and a leading dot. Example: default ".TXT" with "a.txt" leaves it clear, while "a" with no
// extension sets it.
std::uint32_t returnedFlags(std::uint32_t asked, const QString& defaultExt, const QString& chosenPath)
{
    std::uint32_t f = asked | CommonDlg::OFN_EXPLORER;
    f &= ~CommonDlg::OFN_EXTENSIONDIFFERENT;
    if (!defaultExt.isEmpty()) {
        const QString name = chosenPath.mid(chosenPath.lastIndexOf(u'/') + 1);
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
        QString want = defaultExt;
        if (want.startsWith(u'.'))
            want.remove(0, 1);
        if (ext.compare(want, Qt::CaseInsensitive) != 0)
            f |= CommonDlg::OFN_EXTENSIONDIFFERENT;
    }
    return f;
}

// A cancel in the open dialog never gives an error; the other dialogs give one only when
// cancelError is true.
CommonDlg::Result cancelOutcome(Dialog d, bool cancelError)
{
    if (d == Dialog::Open || !cancelError)
        return std::nullopt;
    return CommonDlg::Error{CommonDlg::kCancelError, QStringLiteral("Cancel was selected.")};
}

CommonDlg::Error fileDialogFailure(std::uint32_t code)
{
    if (code == CommonDlg::FNERR_BUFFERTOOSMALL)
        return {CommonDlg::kBufferTooSmall, QStringLiteral("Filename buffer is too small for the selected files.")};
    // Any other code becomes the error number itself.
    return {static_cast<int>(code), QStringLiteral("Unexpected error.")};
}

// Returns 0 for a dpi of zero or less, a size that is not finite or out of range, or a height
// beyond int. Otherwise it returns the pixel height, negated.
int computeFontHeight(float pointSize, int dpiY)
{
    if (dpiY <= 0 || !std::isfinite(pointSize) || std::fabs(pointSize) > 2147483647.0f)
        return 0;
    // The range check above keeps this rounding inside long long.
    const long long size = Vb::roundHalfEven(pointSize);
    // size * dpi / 72, rounded with halves away from zero.
    const long long num = size * dpiY;
    // Adding 36, half of 72, before the integer division rounds a half up in magnitude, and the
    // sign is put back after. Example: 10 points at 96 dpi gives 960, and (960 + 36) / 72 = 13,
    // returned as -13.
    const long long q = (std::llabs(num) + 36) / 72;
    const long long height = num < 0 ? -q : q;
    if (height > std::numeric_limits<int>::max() || height < -std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(-height);
}

QByteArray copyFaceName(const QString& name)
{
    // At most 31 bytes, never splitting a character.
    QByteArray out;
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair counts as one character, so its UTF-8 bytes go in whole or not at all.
        // A high surrogate at the very end is taken alone.
        const qsizetype len = (name.at(i).isHighSurrogate() && i + 1 < name.size()) ? 2 : 1;
        const QByteArray ch = name.mid(i, len).toUtf8();
        if (out.size() + ch.size() > 31)
            break;
        out += ch;
        i += len;
    }
    return out;
}

QString trimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // Everything from the first NUL on is dropped; text with no NUL comes back whole.
    return nul < 0 ? text : text.left(nul);
}

SystemDialogs::FontSpec buildChooseFont(const CommonDlg& dlg, int dpiY)
{
    SystemDialogs::FontSpec s;
    // An empty FontName leaves the face name empty.
    if (!dlg.FontName.isEmpty())
        s.faceName = copyFaceName(dlg.FontName);
    s.style = dlg.FontStyle;
    s.height = computeFontHeight(dlg.FontSize, dpiY);
    s.strikeOut = dlg.FontStrikeThrough;
    s.underline = dlg.FontUnderline;
    s.italic = dlg.FontItalic;
    // A script outside 0 to 255 becomes 0.
    s.charSet = (dlg.FontScript >= 0 && dlg.FontScript <= 255) ? dlg.FontScript : 0;
    // FontWeight wins when it is nonzero; otherwise FontBold chooses 700 or 400.
    s.weight = dlg.FontWeight != 0 ? dlg.FontWeight : (dlg.FontBold ? 700 : 400);
    s.color = static_cast<std::uint32_t>(dlg.FontColor);
    s.sizeMax = dlg.Max;
    s.sizeMin = dlg.Min;
    std::uint32_t f = static_cast<std::uint32_t>(dlg.Flags) | static_cast<std::uint32_t>(dlg.FontFlags);
    // When neither screen nor printer fonts are asked for, both are offered.
    if ((f & (CommonDlg::CF_SCREENFONTS | CommonDlg::CF_PRINTERFONTS)) == 0)
        f |= CommonDlg::CF_SCREENFONTS | CommonDlg::CF_PRINTERFONTS;
    f |= CommonDlg::CF_INITTOLOGFONTSTRUCT;
    s.flags = f;
    return s;
}

void readChooseFont(CommonDlg& dlg, const SystemDialogs::FontSpec& chosen)
{
    dlg.FontName = trimAtNull(QString::fromUtf8(chosen.faceName));
    dlg.FontColor = static_cast<std::int32_t>(chosen.color);
    dlg.FontItalic = chosen.italic;
    // FontBold comes from the font type bit, not from the weight, while FontWeight keeps the
    // weight as given.
    dlg.FontBold = (chosen.fontType & CommonDlg::BOLD_FONTTYPE) != 0;
    dlg.FontWeight = chosen.weight;
    // Example: 125 tenths gives 12, not 12.5.
    dlg.FontSize = static_cast<float>(chosen.pointSizeTenths / 10); // tenths dropped
    dlg.FontStrikeThrough = chosen.strikeOut;
    dlg.FontUnderline = chosen.underline;
    dlg.FontScript = chosen.charSet;
    dlg.FontStyle = trimAtNull(chosen.style);
}

} // namespace CommonDlgRules

using namespace CommonDlgRules;

void CommonDlg::setCustomColors(const QList<std::int32_t>& colors)
{
    // Only the first 16 colours are used, and slots past the end of a shorter list keep their
    // values.
    for (qsizetype i = 0; i < 16 && i < colors.size(); ++i)
        m_customColors[static_cast<size_t>(i)] = colors.at(i);
}

SystemDialogs::FileRequest CommonDlg::BuildOpenFileName(bool save) const
{
    SystemDialogs::FileRequest r;
    r.save = save;
    r.owner = hWndOwner;
    r.title = DialogTitle;
    r.initialDir = InitDir;
    // A negative buffer size counts as 0, which gives an empty initial name.
    const int buffer = FileNameBufferSize > 0 ? FileNameBufferSize : 0;
    r.initialName = trimAtNull(Filename.left(buffer));
    r.nameFilters = nameFilters(Filter);
    // FilterIndex is 1-based. A value of 0 or less, or one past the filter list, selects the first
    // filter. Example: FilterIndex 3 with two filters gives index 2, which is out of range, so 0
    // is used.
    const int index = FilterIndex > 0 ? FilterIndex - 1 : 0;
    r.filterIndex = index < r.nameFilters.size() ? index : 0;
    r.defaultSuffix = DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt;
    r.flags = static_cast<std::uint32_t>(OpenFlags) | static_cast<std::uint32_t>(Flags) | OFN_EXPLORER;
    return r;
}

CommonDlg::Result CommonDlg::ShowFile(bool save)
{
    const SystemDialogs::FileRequest request = BuildOpenFileName(save);
    const SystemDialogs::FileResult r = SystemDialogs::services().chooseFile(request);
    switch (r.status) {
    case SystemDialogs::FileResult::Status::Cancelled:
        return cancelOutcome(save ? Dialog::Save : Dialog::Open, CancelError);
    case SystemDialogs::FileResult::Status::Failed:
        // A failure reported with code 0 is passed on as 0xFFFF, so fileDialogFailure never
        // receives 0.
        return fileDialogFailure(r.errorCode == 0 ? 0xFFFF : r.errorCode);
    case SystemDialogs::FileResult::Status::Chosen:
        break;
    }
    // A choice that brings back no paths counts as a cancel.
    if (r.paths.isEmpty())
        return cancelOutcome(save ? Dialog::Save : Dialog::Open, CancelError);
    // This check comes before any property is written, so a buffer that is too small leaves every
    // property as it was.
    if (bufferNeeded(r.paths) > FileNameBufferSize)
        return fileDialogFailure(FNERR_BUFFERTOOSMALL);

    const ReadBack b = readBack(r.paths);
    // The flags start from the request's merged flags and are stored in both OpenFlags and Flags.
    const auto flags = static_cast<std::int32_t>(returnedFlags(request.flags, DefaultExt, b.Filename));
    Filename = b.Filename;
    OpenFlags = flags;
    Flags = flags;
    FileTitle = b.FileTitle;
    // The dialog's 0-based index is turned back into the 1-based property.
    FilterIndex = r.filterIndex + 1;
    m_fileExtOffset = b.FileExtOffset;
    m_fileOffset = b.FileOffset;
    // With FileOffset 0 the previous FileList stays.
    if (b.FileOffset > 0)
        m_fileList = b.FileList;
    return std::nullopt;
}

CommonDlg::Result CommonDlg::ShowOpen()
{
    return ShowFile(false);
}

CommonDlg::Result CommonDlg::ShowSave()
{
    return ShowFile(true);
}

CommonDlg::Result CommonDlg::ShowColor()
{
    std::array<std::uint32_t, 16> custom{};
    for (size_t i = 0; i < 16; ++i)
        custom[i] = static_cast<std::uint32_t>(m_customColors[i]);
    const auto chosen = SystemDialogs::services().chooseColor(
        hWndOwner, static_cast<std::uint32_t>(Color), custom,
        static_cast<std::uint32_t>(ColorFlags) | static_cast<std::uint32_t>(Flags));
    // The custom colours are copied back whether or not a colour was chosen, so changes made in
    // the dialog remain after a cancel.
    for (size_t i = 0; i < 16; ++i)
        m_customColors[i] = static_cast<std::int32_t>(custom[i]);
    if (!chosen)
        return cancelOutcome(Dialog::Color, CancelError);
    Color = static_cast<std::int32_t>(*chosen);
    return std::nullopt;
}

CommonDlg::Result CommonDlg::ShowFont()
{
    SystemDialogs::Services& s = SystemDialogs::services();
    const SystemDialogs::FontSpec request = buildChooseFont(*this, s.screenDpiY());
    const auto chosen = s.chooseFont(hWndOwner, request);
    if (!chosen)
        return cancelOutcome(Dialog::Font, CancelError);
    readChooseFont(*this, *chosen);
    m_fontType = static_cast<std::int32_t>(chosen->fontType);
    return std::nullopt;
}

#pragma once
// The file dialog class: a caller creates an object, sets its properties,
// calls one of the four Show methods and reads the result back from the
// properties. The dialogs themselves come from SystemDialogs (replaceable
// in tests). Failures are given back to the caller as an error number and
// description; the class shows no message itself.
#include "platform/SystemDialogs.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class QWidget;

class CommonDlg {
public:
    // Flags of the open and save dialogs.
    static constexpr std::uint32_t OFN_READONLY = 0x1;
    static constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x2;
    static constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
    static constexpr std::uint32_t OFN_NOCHANGEDIR = 0x8;
    static constexpr std::uint32_t OFN_ENABLEHOOK = 0x20;
    static constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x200;
    static constexpr std::uint32_t OFN_EXTENSIONDIFFERENT = 0x400;
    static constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x800;
    static constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;
    static constexpr std::uint32_t OFN_EXPLORER = 0x80000;
    // Flags of the colour dialog.
    static constexpr std::uint32_t CC_RGBINIT = 0x1;
    static constexpr std::uint32_t CC_ENABLEHOOK = 0x10;
    // Flags of the font dialog.
    static constexpr std::uint32_t CF_SCREENFONTS = 0x1;
    static constexpr std::uint32_t CF_PRINTERFONTS = 0x2;
    static constexpr std::uint32_t CF_ENABLEHOOK = 0x8;
    static constexpr std::uint32_t CF_INITTOLOGFONTSTRUCT = 0x40;
    static constexpr std::uint32_t CF_EFFECTS = 0x100;
    static constexpr std::uint32_t CF_LIMITSIZE = 0x2000;
    // Font type bits given back by the font dialog.
    static constexpr std::uint32_t BOLD_FONTTYPE = 0x100;
    static constexpr std::uint32_t ITALIC_FONTTYPE = 0x200;
    static constexpr std::uint32_t REGULAR_FONTTYPE = 0x400;
    static constexpr std::uint32_t SCREEN_FONTTYPE = 0x2000;
    // The dialog's own code for a file-name buffer that is too small.
    static constexpr std::uint32_t FNERR_BUFFERTOOSMALL = 0x3003;

    // Error numbers given back by the Show methods.
    static constexpr int kCancelError = 32755;
    static constexpr int kBufferTooSmall = 20476;

    struct Error {
        int number = 0;
        QString description;
        bool operator==(const Error& o) const { return number == o.number && description == o.description; }
    };
    using Result = std::optional<Error>; // empty: success or a quiet cancel

    // --- properties, in the order of the class's interface ---
    std::int32_t FileNameBufferSize = 20000;
    QString DefaultExt;
    QString DialogTitle;
    QString Filename;
    QString FileTitle;
    QString Filter;
    std::int32_t FilterIndex = 0;
    QString InitDir;
    std::int32_t Color = 0;
    QWidget* hWndOwner = nullptr; // the owner window; null for none
    std::int32_t FontScript = 0;
    QString FontStyle;
    std::int16_t Min = 0;
    std::int16_t Max = 0;
    std::int32_t FontColor = 0;
    std::int32_t Flags = 0;
    std::int32_t FontFlags = 0;
    std::int32_t ColorFlags = 0;
    std::int32_t OpenFlags = 0;
    QString FontName;
    bool CancelError = false;
    bool FontItalic = false;
    bool FontBold = false;
    std::int32_t FontWeight = 0;
    float FontSize = 0.0f;
    bool FontStrikeThrough = false;
    bool FontUnderline = false;

    // --- read back ---
    // After a single choice: the folder (without its final "/") and the
    // file name; after a multiple choice: the folder, then the names.
    const QStringList& FileList() const { return m_fileList; }
    std::int32_t FileOffset() const { return m_fileOffset; }
    std::int32_t FileExtOffset() const { return m_fileExtOffset; }
    std::array<std::int32_t, 16> CustomColors() const { return m_customColors; }
    // Copies the given elements; an index beyond the given list is skipped.
    void setCustomColors(const QList<std::int32_t>& colors);
    std::int32_t FontType() const { return m_fontType; }

    Result ShowColor();
    Result ShowFont();
    // Cancel never fails here, whatever CancelError says: callers recognise
    // it by an empty Filename.
    Result ShowOpen();
    Result ShowSave();

private:
    SystemDialogs::FileRequest BuildOpenFileName(bool save) const;
    Result ShowFile(bool save);

    QStringList m_fileList;
    std::int32_t m_fileOffset = 0;
    std::int32_t m_fileExtOffset = 0;
    std::array<std::int32_t, 16> m_customColors{};
    std::int32_t m_fontType = 0;
};

// The pure rules of the class, apart from any dialog.
namespace CommonDlgRules {

// "desc|pattern|desc|pattern" to Qt's name filters ("desc (pattern)").
// Blanks around the whole text do not count; "*.*" means every file; a
// pattern list separated by ";" becomes one filter; a description without
// a pattern ends the list, as in the system's dialogs.
QStringList nameFilters(const QString& filter);

// What a chosen set of files reads back as.
struct ReadBack {
    QString Filename;
    QString FileTitle;
    std::int32_t FileOffset = 0;
    std::int32_t FileExtOffset = 0;
    QStringList FileList;
};
ReadBack readBack(const QStringList& paths);

// The characters the dialog's file-name buffer must hold for the chosen
// files, including the ending NULs.
int bufferNeeded(const QStringList& paths);

// The flags a successful open or save dialog gives back.
std::uint32_t returnedFlags(std::uint32_t asked, const QString& defaultExt, const QString& chosenPath);

enum class Dialog { Open, Save, Color, Font };
// What a dialog that ended without a choice gives back.
CommonDlg::Result cancelOutcome(Dialog d, bool cancelError);
// The failure for the dialog's own error code (never 0).
CommonDlg::Error fileDialogFailure(std::uint32_t code);

// Font set-up and read-back.
int computeFontHeight(float pointSize, int dpiY);
// The face name in the system's 8-bit code page, cut to 31 bytes.
QByteArray copyFaceName(const QString& name);
QString trimAtNull(const QString& text);
SystemDialogs::FontSpec buildChooseFont(const CommonDlg& dlg, int dpiY);
void readChooseFont(CommonDlg& dlg, const SystemDialogs::FontSpec& chosen);

} // namespace CommonDlgRules

#pragma once
// The system's file, colour and font dialogs behind one replaceable
// service, so that CommonDlg and its callers can run without a screen.
// Production shows Qt's dialogs; tests install ScriptedDialogs (or their
// own services) and answer from queues.
#include <QByteArray>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace SystemDialogs {

// What an open or save dialog is asked for.
struct FileRequest {
    bool save = false;
    QWidget* owner = nullptr;
    QString title;           // empty: the dialog's own title
    QString initialDir;      // start folder
    QString initialName;     // file name put into the name box
    QStringList nameFilters; // Qt form: "All Files (*)"
    int filterIndex = 0;     // 0-based selected entry of nameFilters
    QString defaultSuffix;   // without the dot
    std::uint32_t flags = 0; // the dialog flags (CommonDlg::OFN_*)
};

// How an open or save dialog ended.
struct FileResult {
    enum class Status { Chosen, Cancelled, Failed };
    Status status = Status::Cancelled;
    QStringList paths;          // the chosen files, absolute paths
    int filterIndex = 0;        // 0-based entry of nameFilters in force
    std::uint32_t errorCode = 0; // the dialog's own failure code when Failed
};

// A font as the font dialog is set up with it and gives it back.
struct FontSpec {
    QByteArray faceName;      // at most 31 bytes
    int height = 0;           // character height in pixels, negative (0: the dialog's choice)
    int pointSizeTenths = 0;  // out: the chosen size in tenths of a point
    int weight = 400;         // 100..900
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;          // 0..255
    std::uint32_t color = 0;  // 0x00BBGGRR
    QString style;            // "Bold Italic"
    int sizeMin = 0;
    int sizeMax = 0;
    std::uint32_t flags = 0;  // the dialog flags (CommonDlg::CF_*)
    std::uint32_t fontType = 0; // out: BOLD_FONTTYPE etc.
};

class Services {
public:
    virtual ~Services() = default;
    virtual FileResult chooseFile(const FileRequest& request) = 0;
    // The chosen colour (0x00BBGGRR) or nothing when cancelled; the custom
    // colours are read and updated in place.
    virtual std::optional<std::uint32_t> chooseColor(QWidget* owner, std::uint32_t initial,
                                                     std::array<std::uint32_t, 16>& customColors,
                                                     std::uint32_t flags) = 0;
    // The chosen font or nothing when cancelled.
    virtual std::optional<FontSpec> chooseFont(QWidget* owner, const FontSpec& initial) = 0;
    // Vertical logical pixels per inch of the screen, 0 when there is none.
    virtual int screenDpiY() = 0;
};

// The services in force (Qt's dialogs unless another was installed).
Services& services();
// Installs other services and gives back the previous ones; null returns
// to Qt's dialogs.
std::unique_ptr<Services> install(std::unique_ptr<Services> s);

// The Qt file dialog a request shows (not yet shown; the caller owns it):
// a name typed into it is taken as onDiskName spells it, and its list's
// size, type and date columns are as wide as what they show.
QFileDialog* makeFileDialog(const FileRequest& request);

// A name typed into the file dialog, as the file is spelled on disk: file
// names match without regard to case ("sample.mdb" names "SAMPLE.MDB"),
// in `folder` for a name without one, also with the default suffix added
// when the name has none. The name as typed when it names a file as it
// stands or nothing at all.
QString onDiskName(const QString& folder, const QString& typed, const QString& defaultSuffix = {});

// Answers from queues and records every request. Without a queued answer a
// dialog is cancelled.
class ScriptedDialogs : public Services {
public:
    FileResult chooseFile(const FileRequest& request) override;
    std::optional<std::uint32_t> chooseColor(QWidget* owner, std::uint32_t initial,
                                             std::array<std::uint32_t, 16>& customColors,
                                             std::uint32_t flags) override;
    std::optional<FontSpec> chooseFont(QWidget* owner, const FontSpec& initial) override;
    int screenDpiY() override { return dpi; }

    // Queues the choice of one file.
    void chooseNext(const QString& path, int filterIndex = 0);

    QQueue<FileResult> fileAnswers;
    QQueue<std::optional<std::uint32_t>> colorAnswers;
    QQueue<std::optional<FontSpec>> fontAnswers;
    QList<FileRequest> fileRequests;
    QList<std::uint32_t> colorRequests; // initial colours
    QList<FontSpec> fontRequests;
    int dpi = 96;
};

} // namespace SystemDialogs

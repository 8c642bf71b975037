#pragma once
// Every message box, input box, beep and mouse-pointer change goes through
// here, so that tests can answer the boxes and read what the user was told.
// A box shows its text as it stands (file names, titles): never read as
// markup.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Ui {

inline const QString kAppTitle = QStringLiteral("The Velsmark ZiviRez");

// Button sets and icons carry the numbers the program's message calls use.
enum class Buttons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // Yes and No with No as the default button (Enter answers No), for a
    // question whose Yes gives up something the user has.
    YesNoDefaultNo = 4 + 256,
};
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class Pointer { Default, Arrow, Hourglass };

class Services {
public:
    virtual ~Services() = default;
    // An empty title shows the application title.
    virtual Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    // The typed text, or nothing when the box was cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    virtual void beep() = 0;
    virtual void setPointer(Pointer p) = 0;
    virtual Pointer pointer() const = 0;
    // The system printer's set-up dialog, which proposes a file in
    // `folder`; false when cancelled.
    virtual bool printerSetup(const QString& folder) = 0;
};

// Whether a question (a message, input or printer set-up box) is open: the
// handler that asked it, and every window of the program behind it, wait
// for the answer.
bool asking();

// Runs `f` now when no question is open, otherwise once the last open
// question has been answered, in the handler that asked it (after its
// question's event loop).
void whenNoQuestion(std::function<void()> f);

// A question is open while it lives.
class OpenQuestion {
public:
    OpenQuestion();
    ~OpenQuestion();
    OpenQuestion(const OpenQuestion&) = delete;
    OpenQuestion& operator=(const OpenQuestion&) = delete;
};

// The services in force (Qt's dialogs unless a test installed its own).
Services& services();
// Installs other services; the previous ones are given back. Pass null to
// return to Qt's dialogs.
std::unique_ptr<Services> install(std::unique_ptr<Services> s);

inline Answer message(const QString& text, Buttons b = Buttons::Ok, Icon i = Icon::None, const QString& title = {})
{
    const OpenQuestion open;
    return services().message(text, b, i, title);
}
inline std::optional<QString> input(const QString& prompt, const QString& title = {}, const QString& def = {})
{
    const OpenQuestion open;
    return services().input(prompt, title, def);
}
inline void beep() { services().beep(); }
inline void setPointer(Pointer p) { services().setPointer(p); }
inline Pointer pointer() { return services().pointer(); }
inline bool printerSetup(const QString& folder)
{
    const OpenQuestion open;
    return services().printerSetup(folder);
}

// Beeps once when the user's sound setting is on (1).
void beepIfSoundOn(int soundOn);

// While it lives, the mouse pointer is the arrow, also where the program
// has set the hourglass: over a window the user is to answer.
class ArrowPointer {
public:
    ArrowPointer();
    ~ArrowPointer();
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
};

} // namespace Ui

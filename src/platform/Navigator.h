#pragma once
// Window instances and their showing, with the semantics the program's
// windows were written for: one live instance per window class, loaded on
// first use; modal showing returns when the window is hidden or unloaded;
// a window that hands on ("unload myself, then show the next one") does so
// without nesting modal loops; Form_Activate on first showing and on every
// return from another of the program's windows (never after message boxes).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class Form;
class QEventLoop;

class Navigator : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Form*()>;
    enum class Mode { Modal, Modeless };
    struct Request {
        QString name;
        Mode mode;
        bool operator==(const Request& o) const { return name == o.name && mode == o.mode; }
    };

    static Navigator& instance();

    void registerForm(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;
    // Every window registered so far, sorted.
    QStringList registeredNames() const;
    // The user's name of a window that may not be built in this version,
    // used when telling that it is not available.
    void setTitle(const QString& name, const QString& title);

    // The live instance, created and loaded on first use; null for a window
    // this version does not have or whose factory gave none (the user is
    // told).
    Form* form(const QString& name);
    // The live instance or null; never creates one.
    Form* loaded(const QString& name) const;
    bool isLoaded(const QString& name) const { return loaded(name) != nullptr; }

    // Shows the window modally; returns when it (and every window it handed
    // on to) has been hidden or unloaded.
    void showModal(const QString& name);
    void showModeless(const QString& name);
    void hide(Form* f);
    void unload(Form* f);
    void unload(const QString& name);
    // Unloads `from` and shows `next` modally in its place.
    void handOver(Form* from, const QString& next);
    // Hides `f` and shows `next` modally in its place; when `next` (and
    // every window it handed on to) has gone, `f` is shown again, its
    // activation runs, then `afterwards`. `f`'s own modal showing goes on
    // meanwhile, so nothing re-enters it. False when `next` could not be
    // shown (the user has been told): `f` stays as it was and `afterwards`
    // does not run. In non-blocking mode `f` comes back when `next` closes.
    bool showModalInPlaceOf(Form* f, const QString& next, std::function<void()> afterwards = {});
    // Unloads every window (end of the program, and tests).
    void unloadAll();
    // The program ends once none of its windows is shown any more: now, or
    // when the last one still shown (the browser) has gone. For the main
    // window's close box.
    void quitWhenNoWindowLeft();

signals:
    // Every window has gone after quitWhenNoWindowLeft(); the application
    // is asked to quit.
    void lastWindowGone();

protected:
    // The program asked to end (the application's quit, as the desktop
    // session asks it) closes its windows first, as their close boxes
    // close them: see closeEveryWindow().
    bool eventFilter(QObject* o, QEvent* e) override;

public:

    // The window the user works in now (top of the shown windows).
    Form* activeForm() const;

    // --- for tests ---
    // Non-blocking: modal showing returns at once and the test drives the
    // shown window; closing it returns to the window beneath.
    void setBlocking(bool blocking) { m_blocking = blocking; }
    bool blocking() const { return m_blocking; }
    // Record only: requests are noted, nothing is created or shown.
    void setRecordOnly(bool on) { m_recordOnly = on; }
    const QList<Request>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    Navigator();
    Form* runModalOnce(const QString& name);
    bool requestModal(const QString& name);
    void runChain(const QString& name);
    void comeBack(Form* f);
    // A window waiting to come back stands above `f`.
    bool waitingAbove(const Form* f) const;
    void show(Form* f, Mode mode);
    void activate(Form* f);
    void activateTop();
    void forget(Form* f);
    void notAvailable(const QString& name);
    void onFocusWindowChanged();
    void quitIfNoWindowLeft();
    // Closes the windows in front first (a question, answered as Escape
    // answers it, a window shown modally), then the program's other windows
    // shown, each as its close box closes it; false when one of them stays
    // (data entry's Cancel to saving), and the program goes on.
    bool closeEveryWindow();

    QHash<QString, Factory> m_factories;
    QHash<QString, QString> m_titles;
    QHash<QString, QPointer<Form>> m_instances;
    QList<QPointer<Form>> m_shown; // in the order shown; last = top
    QHash<Form*, QEventLoop*> m_loops;
    QHash<Form*, QString> m_pending; // hand-overs waiting for a modal loop to end
    struct Waiting {
        Mode mode;
        std::function<void()> afterwards;
    };
    QHash<Form*, Waiting> m_waiting; // hidden while other windows stand in their place
    QPointer<Form> m_lastActivated;
    QList<Request> m_requests;
    bool m_blocking = true;
    bool m_recordOnly = false;
    bool m_quitWhenEmpty = false;
};

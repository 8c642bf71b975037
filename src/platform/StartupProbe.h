#pragma once
// For the start-up benchmark: with ZIVIREZ_QUIT_WHEN_SHOWN set, the
// program quits as soon as its first window is mapped on the screen, drawn
// once, and the display server has taken that drawing. At that moment it
// also writes one byte to the file descriptor ZIVIREZ_SHOWN_FD names, if
// set, so that the benchmark can tell the start-up from the ending of the
// program. Header only, so that the minimal window program the benchmark
// compares with uses the very same rule.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace StartupProbe {

inline bool asked()
{
    return qEnvironmentVariableIsSet("ZIVIREZ_QUIT_WHEN_SHOWN");
}

// Waits until an X server has carried out every request sent so far (the
// window mapped, its first drawing put into it): one request that needs an
// answer, through the connection the program already has. The X library is
// the one the platform plugin loaded; elsewhere (offscreen) nothing to do.
inline void syncWithDisplayServer()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb)
        return;
    struct Cookie {
        unsigned int sequence;
    };
    using Request = Cookie (*)(void*);
    using Reply = void* (*)(void*, Cookie, void**);
    const auto request = reinterpret_cast<Request>(dlsym(xcb, "xcb_get_input_focus"));
    const auto reply = reinterpret_cast<Reply>(dlsym(xcb, "xcb_get_input_focus_reply"));
    if (request && reply)
        std::free(reply(x11->connection(), request(x11->connection()), nullptr));
    dlclose(xcb);
#endif
}

// Shown: tell the benchmark, then end the event loop.
inline void shown()
{
    syncWithDisplayServer();
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("ZIVIREZ_SHOWN_FD", &ok);
    if (ok && fd > 2) {
        const char byte = 1;
        if (::write(fd, &byte, 1) == 1)
            ::close(fd);
    }
    QCoreApplication::quit();
}

// Quits once `w` has been exposed (mapped and drawable) and drawn: the
// window draws itself while it handles the exposure, before the events
// queued after it.
inline void quitWhenShown(QWidget* w)
{
    class Watch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Expose && !m_done && static_cast<QWindow*>(parent())->isExposed()) {
                m_done = true;
                QTimer::singleShot(0, QCoreApplication::instance(), shown);
            }
            return false;
        }

    private:
        bool m_done = false;
    };
    w->winId(); // the native window exists from here on
    QWindow* window = w->windowHandle();
    window->installEventFilter(new Watch(window));
    if (window->isExposed())
        QTimer::singleShot(0, QCoreApplication::instance(), shown);
}

} // namespace StartupProbe

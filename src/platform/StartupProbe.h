#pragma once
// For the start-up benchmark: with ZIVIREZ_QUIT_WHEN_SHOWN set, the
// program quits as soon as its first window is shown on the screen and the
// event loop has nothing left to do. At that moment it also writes one byte
// to the file descriptor ZIVIREZ_SHOWN_FD names, if set, so that the
// benchmark can tell the start-up from the ending of the program. Header
// only, so that the minimal window program the benchmark compares with uses
// the very same rule.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace StartupProbe {

inline bool asked()
{
    return qEnvironmentVariableIsSet("ZIVIREZ_QUIT_WHEN_SHOWN");
}

// Shown and idle: tell the benchmark, then end the event loop.
inline void shown()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("ZIVIREZ_SHOWN_FD", &ok);
    if (ok && fd > 2) {
        const char byte = 1;
        if (::write(fd, &byte, 1) == 1)
            ::close(fd);
    }
    QCoreApplication::quit();
}

// Quits once `w` has been exposed (mapped and drawable) and the events
// queued by then are done.
inline void quitWhenShown(QWidget* w)
{
    class Watch : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Expose && !m_done) {
                m_done = true;
                QTimer::singleShot(0, QCoreApplication::instance(), shown);
            }
            return false;
        }

    private:
        bool m_done = false;
    };
    w->winId(); // the native window exists from here on
    w->windowHandle()->installEventFilter(new Watch(w));
    if (w->windowHandle()->isExposed())
        QTimer::singleShot(0, QCoreApplication::instance(), shown);
}

} // namespace StartupProbe

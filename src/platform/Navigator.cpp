#include "platform/Navigator.h"

#include "platform/Form.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

Navigator& Navigator::instance()
{
    static Navigator* nav = new Navigator;
    return *nav;
}

Navigator::Navigator()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, &Navigator::onFocusWindowChanged);
        app->installEventFilter(this);
    }
}

bool Navigator::eventFilter(QObject* o, QEvent* e)
{
    // Qt would close the windows too, but one of the program's ignores its
    // close (the window is unloaded instead), and Qt then gives the end up.
    if (o == QCoreApplication::instance() && e->type() == QEvent::Quit && !closeEveryWindow())
        return true;
    return QObject::eventFilter(o, e);
}

bool Navigator::closeEveryWindow()
{
    const auto closes = [](QWidget* w) {
        const QPointer<QWidget> window = w;
        window->close();
        return !window || !window->isVisible();
    };
    while (QWidget* front = QApplication::activeModalWidget())
        if (!closes(front))
            return false;
    const auto shown = m_instances.values();
    for (const auto& f : shown)
        if (f && f->isVisible() && !closes(f))
            return false;
    return true;
}

void Navigator::registerForm(const QString& name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool Navigator::isRegistered(const QString& name) const
{
    return m_factories.contains(name);
}

QStringList Navigator::registeredNames() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

void Navigator::setTitle(const QString& name, const QString& title)
{
    m_titles.insert(name, title);
}

Form* Navigator::loaded(const QString& name) const
{
    const auto it = m_instances.find(name);
    return it == m_instances.end() ? nullptr : it->data();
}

Form* Navigator::form(const QString& name)
{
    if (Form* f = loaded(name))
        return f;
    const auto it = m_factories.find(name);
    if (it == m_factories.end()) {
        notAvailable(name);
        return nullptr;
    }
    Form* f = (*it)();
    if (!f)
        return nullptr; // the factory has told the user why
    m_instances.insert(name, f);
    f->Form_Load();
    // A load may unload its own window again.
    return loaded(name);
}

void Navigator::notAvailable(const QString& name)
{
    const QString title = m_titles.value(name);
    const QString what = title.isEmpty() ? QStringLiteral("This window") : QStringLiteral("\"%1\"").arg(title);
    Ui::message(QStringLiteral("%1 is not available in this version of the program yet.").arg(what), Ui::Buttons::Ok,
                Ui::Icon::Information, QString());
}

void Navigator::show(Form* f, Mode mode)
{
    m_shown.removeAll(f);
    m_shown.append(f);
    f->setWindowModality(mode == Mode::Modal ? Qt::ApplicationModal : Qt::NonModal);
    f->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        f->raise();
        f->activateWindow();
    }
    activate(f);
}

void Navigator::activate(Form* f)
{
    m_lastActivated = f;
    f->Form_Activate();
}

Form* Navigator::activeForm() const
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return nullptr;
}

void Navigator::activateTop()
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
        Form* f = *it;
        if (!f)
            continue;
        if (m_waiting.contains(f)) {
            // The windows shown in its place have gone. A blocking showing
            // brings it back when their modal loops have ended.
            if (!m_blocking)
                comeBack(f);
            return;
        }
        if (f->isVisible()) {
            if (f != m_lastActivated)
                activate(f);
            return;
        }
    }
}

bool Navigator::waitingAbove(const Form* f) const
{
    for (auto it = m_shown.crbegin(); it != m_shown.crend() && *it != f; ++it)
        if (*it && m_waiting.contains(*it))
            return true;
    return false;
}

void Navigator::onFocusWindowChanged()
{
    // Switching between the program's own modeless windows; message boxes
    // and other applications are not windows of ours and change nothing.
    if (!m_blocking || !m_pending.isEmpty())
        return;
    QWindow* w = QGuiApplication::focusWindow();
    if (!w)
        return;
    for (const auto& p : m_shown) {
        if (p && p->windowHandle() == w) {
            if (p != m_lastActivated && p == activeForm() && !waitingAbove(p))
                activate(p);
            return;
        }
    }
}

Form* Navigator::runModalOnce(const QString& name)
{
    Form* f = form(name);
    if (!f)
        return nullptr;
    if (m_loops.contains(f) && f->isVisible()) {
        // Already shown modally: bring it forward.
        f->raise();
        return nullptr;
    }
    show(f, Mode::Modal);
    if (!m_blocking || !loaded(name) || !f->isVisible())
        return f;
    QEventLoop loop;
    m_loops.insert(f, &loop);
    loop.exec(QEventLoop::DialogExec);
    m_loops.remove(f);
    return f;
}

bool Navigator::requestModal(const QString& name)
{
    m_requests.append({name, Mode::Modal});
    if (m_recordOnly)
        return false;
    if (!isRegistered(name)) {
        notAvailable(name);
        return false;
    }
    return true;
}

void Navigator::runChain(const QString& name)
{
    // Hand-overs run here, one after the other, at this depth.
    QString next = name;
    while (!next.isEmpty()) {
        Form* f = runModalOnce(next);
        next = f ? m_pending.take(f) : QString();
        if (!next.isEmpty())
            m_requests.append({next, Mode::Modal});
    }
}

void Navigator::showModal(const QString& name)
{
    if (!requestModal(name))
        return;
    if (!m_blocking) {
        runModalOnce(name);
        return;
    }
    runChain(name);
    activateTop();
}

bool Navigator::showModalInPlaceOf(Form* f, const QString& next, std::function<void()> afterwards)
{
    if (!f || loaded(f->formName()) != f) {
        // Nothing of ours to hide: an ordinary modal showing.
        showModal(next);
        return isRegistered(next);
    }
    if (!requestModal(next))
        return false;
    const Mode mode = f->windowModality() == Qt::NonModal ? Mode::Modeless : Mode::Modal;
    m_waiting.insert(f, {mode, std::move(afterwards)});
    // Hidden but not forgotten: its modal loop goes on, and the windows
    // beneath it are not activated meanwhile.
    f->hide();
    if (!m_blocking) {
        Form* shown = runModalOnce(next);
        if (!shown || !shown->isVisible())
            comeBack(f);
        return true;
    }
    runChain(next);
    comeBack(f);
    return true;
}

void Navigator::comeBack(Form* f)
{
    const auto it = m_waiting.find(f);
    if (it == m_waiting.end())
        return;
    const Waiting w = std::move(*it);
    m_waiting.erase(it);
    if (loaded(f->formName()) != f)
        return; // unloaded meanwhile
    show(f, w.mode);
    if (w.afterwards)
        w.afterwards();
}

void Navigator::showModeless(const QString& name)
{
    m_requests.append({name, Mode::Modeless});
    if (m_recordOnly)
        return;
    if (Form* f = form(name))
        show(f, Mode::Modeless);
}

void Navigator::forget(Form* f)
{
    m_shown.removeAll(f);
    m_shown.removeAll(nullptr);
    if (QEventLoop* loop = m_loops.value(f))
        loop->quit();
}

void Navigator::hide(Form* f)
{
    if (!f)
        return;
    m_waiting.remove(f); // hidden for good: it does not come back by itself
    f->hide();
    forget(f);
    if (!m_pending.contains(f))
        activateTop();
    quitIfNoWindowLeft();
}

void Navigator::unload(Form* f)
{
    if (!f)
        return;
    const QString name = f->formName();
    if (m_instances.value(name) != f)
        return; // already unloaded
    m_instances.remove(name);
    m_waiting.remove(f);
    f->Form_Unload();
    f->hide();
    forget(f);
    if (m_lastActivated == f)
        m_lastActivated = nullptr;
    // Never deleted while one of its handlers may still be running: not
    // while a question is open either, whose own event loop would delete it
    // under the handler waiting there for the answer (and with it the
    // question, which the handler holds).
    Ui::whenNoQuestion([f = QPointer<Form>(f)] {
        if (f)
            f->deleteLater();
    });
    if (!m_pending.contains(f))
        activateTop();
    quitIfNoWindowLeft();
}

void Navigator::unload(const QString& name)
{
    unload(loaded(name));
}

void Navigator::handOver(Form* from, const QString& next)
{
    if (!from) {
        showModal(next);
        return;
    }
    if (m_blocking && m_loops.contains(from)) {
        // The modal loop of `from` ends; showModal's loop shows `next`.
        m_pending.insert(from, next);
        unload(from);
        return;
    }
    m_pending.insert(from, next);
    unload(from);
    m_pending.remove(from);
    showModal(next);
}

void Navigator::quitWhenNoWindowLeft()
{
    m_quitWhenEmpty = true;
    quitIfNoWindowLeft();
}

void Navigator::quitIfNoWindowLeft()
{
    if (!m_quitWhenEmpty || !m_pending.isEmpty() || !m_waiting.isEmpty())
        return;
    for (const auto& f : std::as_const(m_instances))
        if (f && f->isVisible())
            return;
    m_quitWhenEmpty = false;
    emit lastWindowGone();
    // Queued: the handler that closed the last window finishes first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void Navigator::unloadAll()
{
    const auto all = m_instances.values();
    for (const auto& f : all)
        if (f)
            unload(f);
    m_pending.clear();
    m_waiting.clear();
    m_shown.clear();
    m_lastActivated = nullptr;
}

#include "platform/TabKeys.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace TabKeys {

namespace {

bool isTab(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

// The view whose open cell editor `w` is (or is inside of), and that
// editor; nothing for any other widget.
QAbstractItemView* editingView(QWidget* w, QWidget** editor)
{
    for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
        QWidget* viewport = child->parentWidget();
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (view && view->viewport() == viewport) {
            if (view->indexWidget(view->currentIndex()) != child)
                return nullptr;
            *editor = child;
            return view;
        }
    }
    return nullptr;
}

class Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            // Every list and grid is polished once before it is first shown.
            if (auto* view = qobject_cast<QAbstractItemView*>(o))
                view->setTabKeyNavigation(false);
        } else if (e->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent*>(e)) && o->isWidgetType()) {
            QWidget* editor = nullptr;
            if (QAbstractItemView* view = editingView(static_cast<QWidget*>(o), &editor)) {
                // As the cell's delegate does on Tab, keeping the text, but
                // without opening the next cell: the grid then passes the
                // key on to the window.
                QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
                emit delegate->commitData(editor);
                emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
                const auto* k = static_cast<QKeyEvent*>(e);
                QKeyEvent again(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
                QCoreApplication::sendEvent(view, &again);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void install()
{
    static Filter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
    for (QWidget* w : QApplication::allWidgets())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setTabKeyNavigation(false);
}

} // namespace TabKeys

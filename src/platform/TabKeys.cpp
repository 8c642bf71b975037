#include "platform/TabKeys.h"

#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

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

// The grid whose current row is being typed: a cell of that row was opened
// for typing since the focus came into the grid. It stops being so when the
// focus leaves the grid or another row becomes current.
QPointer<QAbstractItemView> g_typing;
QPersistentModelIndex g_typingRow;

// A grid whose current row is being typed: a table that opens its cells for
// typing, with a cell in that row that takes what is typed.
QTableView* typedGrid(QObject* o)
{
    auto* table = qobject_cast<QTableView*>(o);
    if (!table || table != g_typing || table->editTriggers() == QAbstractItemView::NoEditTriggers)
        return nullptr;
    const QModelIndex at = table->currentIndex();
    if (!at.isValid() || !g_typingRow.isValid() || at.row() != g_typingRow.row() || at.parent() != g_typingRow.parent())
        return nullptr;
    for (int c = 0; c < table->model()->columnCount(at.parent()); ++c)
        if (at.siblingAtColumn(c).flags() & Qt::ItemIsEditable)
            return table;
    return nullptr;
}

// The cell shown after (or before) `at` in its row; nothing at the row's end.
QModelIndex besideInRow(const QTableView* table, const QModelIndex& at, bool forward)
{
    const QHeaderView* columns = table->horizontalHeader();
    const int step = forward ? 1 : -1;
    for (int v = columns->visualIndex(at.column()) + step; v >= 0 && v < columns->count(); v += step) {
        const int c = columns->logicalIndex(v);
        if (!columns->isSectionHidden(c))
            return at.siblingAtColumn(c);
    }
    return {};
}

// The options `b` is one of, itself among them: the buttons of its
// exclusive group, or the buttons that shut each other off under its
// parent (as Qt finds them); nothing for a button that stands alone.
QList<QAbstractButton*> optionsOf(QAbstractButton* b)
{
    if (!b->isCheckable())
        return {};
    if (QButtonGroup* g = b->group())
        return g->exclusive() ? g->buttons() : QList<QAbstractButton*>();
    if (!b->autoExclusive() || !b->parentWidget())
        return {};
    QList<QAbstractButton*> set;
    for (QAbstractButton* c : b->parentWidget()->findChildren<QAbstractButton*>())
        if (c->autoExclusive() && !c->group() && c->isCheckable())
            set << c;
    return set;
}

// Only the checked option of a set is reached with Tab (every option is,
// while none is checked or the checked one can't take the focus). Options
// that never take the focus are left as they are.
void settleTabStop(QAbstractButton* b)
{
    const QList<QAbstractButton*> options = optionsOf(b);
    QAbstractButton* checked = nullptr;
    for (QAbstractButton* c : options)
        if (c->isChecked())
            checked = c;
    const bool onlyChecked = checked && checked->isEnabled() && (checked->focusPolicy() & Qt::ClickFocus);
    for (QAbstractButton* c : options) {
        if (!(c->focusPolicy() & Qt::ClickFocus))
            continue;
        const auto policy = Qt::FocusPolicy((!onlyChecked || c == checked) ? (c->focusPolicy() | Qt::TabFocus)
                                                                           : (c->focusPolicy() & ~Qt::TabFocus));
        if (policy != c->focusPolicy())
            c->setFocusPolicy(policy);
    }
}

class Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // Every widget is polished once before it is first shown.
            if (auto* view = qobject_cast<QAbstractItemView*>(o))
                view->setTabKeyNavigation(false);
            else if (auto* b = qobject_cast<QAbstractButton*>(o); b && !optionsOf(b).isEmpty())
                watchOption(b);
            break;
        case QEvent::FocusOut:
            // Qt makes an option the focus lands on (a press of the mouse
            // without a click) the set's Tab stop.
            if (auto* b = qobject_cast<QAbstractButton*>(o))
                settleTabStop(b);
            break;
        case QEvent::FocusIn:
            if (o->isWidgetType())
                focusIn(static_cast<QWidget*>(o));
            break;
        case QEvent::KeyPress:
            if (isTab(static_cast<QKeyEvent*>(e)) && o->isWidgetType())
                return tab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

    static void watchOption(QAbstractButton* b)
    {
        QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
            if (on)
                settleTabStop(b);
        });
        settleTabStop(b);
    }

private:
    static void focusIn(QWidget* w)
    {
        QWidget* editor = nullptr;
        if (QAbstractItemView* view = editingView(w, &editor)) {
            g_typing = view;
            g_typingRow = view->currentIndex();
            nameEditor(view, editor);
        } else if (g_typing && w != g_typing && !g_typing->isAncestorOf(w)) {
            g_typing = nullptr;
        }
    }

    // A screen reader says where the typing goes: "Group, row 5".
    static void nameEditor(QAbstractItemView* view, QWidget* editor)
    {
        const QModelIndex at = view->currentIndex();
        const QString column = view->model()->headerData(at.column(), Qt::Horizontal).toString();
        const QString name = AccessibleNames::gridCell(column, at.row() + 1);
        if (editor->accessibleName() != name)
            editor->setAccessibleName(name);
    }

    // Whether the key was taken here; otherwise the view or the window
    // moves the focus on.
    static bool tab(QWidget* w, const QKeyEvent* k)
    {
        QWidget* editor = nullptr;
        if (QAbstractItemView* view = editingView(w, &editor)) {
            // As the cell's delegate does on Tab, keeping the text, but
            // without opening the next cell: the grid then takes the key
            // as if no cell had been open.
            QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
            QKeyEvent again(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(view, &again);
            return true;
        }
        if (QTableView* grid = typedGrid(w)) {
            const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            const QModelIndex next = besideInRow(grid, grid->currentIndex(), forward);
            if (next.isValid()) {
                grid->setCurrentIndex(next);
                return true;
            }
        }
        return false;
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
    // Widgets made before: those polished already are settled now, the
    // others when they are polished.
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setTabKeyNavigation(false);
        else if (auto* b = qobject_cast<QAbstractButton*>(w);
                 b && b->testAttribute(Qt::WA_WState_Polished) && !optionsOf(b).isEmpty())
            Filter::watchOption(b);
    }
}

void reachToolBar(QToolBar& bar)
{
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        if (b->defaultAction())
            b->setFocusPolicy(Qt::TabFocus);
}

} // namespace TabKeys

/*
 * A tab control of its own: tab buttons stand in rows over one shared page area, each with one
 * page widget, and only the current page is visible. Each tab is a checkable, auto-exclusive
 * button, and a click on it brings its page to the front and gives the focus to the control. The
 * control holds the keyboard focus, not its tabs, and the current tab draws a focus rectangle only
 * while the control has it. A factory, installed once, describes the control to screen readers as
 * a page tab list and each tab as a page tab.
 */
#include "selection/ChooserTabs.h"

#include "platform/AccessibleActions.h"
#include "platform/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace {

// One tab: drawn as the style draws a tab, its caption wrapped onto two
// lines where the tab is too narrow for it.
class TabButton : public QAbstractButton {
public:
    TabButton(const QString& caption, ChooserTabs* tabs)
        : QAbstractButton(tabs)
        , m_tabs(tabs)
    {
        setText(caption);
        setCheckable(true);
        // Every tab button has the ChooserTabs as its parent, so checking one unchecks whichever
        // was checked before.
        setAutoExclusive(true);
        setFocusPolicy(Qt::NoFocus); // the control takes the focus, not its tabs
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.shape = QTabBar::RoundedNorth;
        opt.rect = rect();
        // Every tab is drawn as a middle tab, so the style gives no tab a different first or last
        // end.
        opt.position = QStyleOptionTab::Middle;
        if (isChecked())
            opt.state |= QStyle::State_Selected;
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        // The text sits a few pixels inside the tab shape, and the focus rectangle uses the same
        // rectangle.
        const QRect textRect = rect().adjusted(3, 2, -3, -1);
        p.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                       QPalette::WindowText);
        // The focus rectangle shows only on the current tab, and only while the control itself is
        // the window's focus widget, not a box on its page.
        if (isChecked() && m_tabs->window()->focusWidget() == m_tabs) {
            QStyleOptionFocusRect f;
            f.initFrom(this);
            f.rect = textRect;
            f.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
        }
    }

private:
    ChooserTabs* m_tabs;
};

// What a screen reader is told: the control is a list of page tabs named
// by the tab in front (as a tab bar is), each tab a page tab that is
// selected when its page is in front, and that a press brings to the front.
class AccessibleTabs : public QAccessibleWidget {
public:
    explicit AccessibleTabs(ChooserTabs* tabs)
        : QAccessibleWidget(tabs, QAccessible::PageTabList)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the control wins. Without one, the list is named by the
        // current tab's caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return AccessibleNames::words(tabs()->tabText(tabs()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* focusChild() const override
    {
        // The current tab counts as the focused child only while the control has the focus, which
        // matches how state() reports it below.
        if (!tabs()->hasFocus())
            return nullptr;
        return QAccessible::queryAccessibleInterface(tabs()->tabButton(tabs()->currentIndex()));
    }

private:
    ChooserTabs* tabs() const { return static_cast<ChooserTabs*>(widget()); }
};

class AccessibleTab : public QAccessibleWidget {
public:
    explicit AccessibleTab(TabButton* tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return AccessibleNames::words(tab()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = tab()->isChecked();
        const QWidget* tabs = widget()->parentWidget();
        // The tab button is NoFocus itself, so whether it can be focused is taken from the control
        // that holds the focus for it.
        s.focusable = tabs->focusPolicy() != Qt::NoFocus;
        s.focused = tab()->isChecked() && tabs->hasFocus();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        // Only the press action is handled, and only when AccessibleActions::reachable allows it
        // for this tab.
        if (name == pressAction() && AccessibleActions::reachable(tab()))
            tab()->click();
    }

private:
    TabButton* tab() const { return static_cast<TabButton*>(widget()); }
};

// Qt asks the factory for every object that needs an interface. The control is recognised by its
// class name and a tab by its dynamic type; null leaves the object to other factories or to Qt's
// own interfaces.
QAccessibleInterface* tabsInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("ChooserTabs"))
        return new AccessibleTabs(static_cast<ChooserTabs*>(object));
    if (auto* tab = dynamic_cast<TabButton*>(object))
        return new AccessibleTab(tab);
    return nullptr;
}

} // namespace

ChooserTabs::ChooserTabs(const QStringList& captions, int perRow, int rowHeight, QWidget* parent)
    : QWidget(parent)
    , m_perRow(std::max(1, perRow))
    , m_rows(std::max(1, int((captions.size() + m_perRow - 1) / m_perRow)))
    , m_rowHeight(rowHeight)
{
    // A static local set by a lambda: the factory and the actions are installed once per process,
    // when the first ChooserTabs is built.
    static const bool installed = [] {
        AccessibleActions::install();
        QAccessible::installFactory(tabsInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QFrame(this);
    m_panel->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < captions.size(); ++i) {
        // Pages are children of the control and start hidden; the setCurrentIndex(0) at the end
        // shows the first one.
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setVisible(false);
        m_pages << page;
        auto* b = new TabButton(captions[i], this);
        b->setObjectName(QStringLiteral("tab%1").arg(i));
        // A click brings the tab's page to the front and takes the focus, so the arrow keys work
        // straight after it.
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            setCurrentIndex(i);
            setFocus(Qt::MouseFocusReason);
        });
        m_buttons << b;
    }
    // This places the children for the current size; resizeEvent places them again each time the
    // size changes.
    placeChildren();
    // m_current starts at -1, so index 0 differs from it and is applied. With no captions, count()
    // is 0, the index is refused, and no page is current.
    setCurrentIndex(0);
}

QString ChooserTabs::tabText(int index) const
{
    const QAbstractButton* b = tabButton(index);
    return b ? b->text() : QString();
}

void ChooserTabs::setCurrentIndex(int index)
{
    // An index out of range, or the one already in front, changes nothing: no page is shown or
    // hidden, and neither an accessibility event nor currentChanged is sent.
    if (index < 0 || index >= count() || index == m_current)
        return;
    if (m_current >= 0)
        m_pages[m_current]->setVisible(false);
    m_current = index;
    m_buttons[index]->setChecked(true);
    m_pages[index]->setVisible(true);
    // A screen reader follows the keyboard to the tab now in front.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(m_buttons[index], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    emit currentChanged(index);
}

void ChooserTabs::placeChildren()
{
    // The panel and every page fill the area below the tab rows. For example, 2 rows of 30 pixels
    // put the pages at y = 60, and they take the remaining height.
    const int top = pageTop();
    m_panel->setGeometry(0, top, width(), height() - top);
    for (QWidget* page : std::as_const(m_pages))
        page->setGeometry(0, top, width(), height() - top);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / m_perRow;
        const int col = i % m_perRow;
        // Edges come from integer division of the full width, so the columns meet with no gap and
        // the last one ends at the right edge. A width of 502 with 5 per row gives edges at 0,
        // 100, 200, 301, 401 and 502. A short last row leaves its right part empty.
        const int left = width() * col / m_perRow;
        const int right = width() * (col + 1) / m_perRow;
        m_buttons[i]->setGeometry(left, row * m_rowHeight, right - left, m_rowHeight);
    }
}

void ChooserTabs::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeChildren();
}

void ChooserTabs::keyPressEvent(QKeyEvent* e)
{
    // Shift+Tab usually arrives as Backtab. Either Backtab or Shift held with Tab steps back.
    const bool ctrlTab = (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        && (e->modifiers() & Qt::ControlModifier);
    int step = 0;
    if (ctrlTab)
        step = (e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier)) ? -1 : 1;
    // The arrows only when the control itself has the focus, not a box on
    // its page.
    const bool focused = window()->focusWidget() == this;
    if (!ctrlTab && focused && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up))
        step = -1;
    else if (!ctrlTab && focused && (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down))
        step = 1;
    if (step == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Ctrl+Tab goes round; the arrows stop at the first and the last tab.
    int next = m_current + step;
    // Ctrl+Tab wraps round: going back from tab 0 of 5 gives (-1 + 5) % 5 = 4. The arrows pass -1
    // or count() unchanged, which setCurrentIndex refuses, so they stop at the ends.
    if (ctrlTab)
        next = (next + count()) % count();
    setCurrentIndex(next);
    // The key is accepted even when the index was refused at an end, so it does not go on to the
    // parent.
    e->accept();
}

void ChooserTabs::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The current tab is repainted so that its focus rectangle appears or disappears as the
    // control gains or loses the focus; paintEvent decides from the focus widget.
    if (QAbstractButton* b = tabButton(m_current))
        b->update();
}

void ChooserTabs::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (QAbstractButton* b = tabButton(m_current))
        b->update();
}

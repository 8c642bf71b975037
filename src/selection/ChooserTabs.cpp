#include "selection/ChooserTabs.h"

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
        setAccessibleName(caption);
        setCheckable(true);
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
        opt.position = QStyleOptionTab::Middle;
        if (isChecked())
            opt.state |= QStyle::State_Selected;
        p.drawControl(QStyle::CE_TabBarTabShape, opt);
        const QRect textRect = rect().adjusted(3, 2, -3, -1);
        p.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                       QPalette::WindowText);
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

} // namespace

ChooserTabs::ChooserTabs(const QStringList& captions, int perRow, int rowHeight, QWidget* parent)
    : QWidget(parent)
    , m_perRow(std::max(1, perRow))
    , m_rows(std::max(1, int((captions.size() + m_perRow - 1) / m_perRow)))
    , m_rowHeight(rowHeight)
{
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QFrame(this);
    m_panel->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setVisible(false);
        m_pages << page;
        auto* b = new TabButton(captions[i], this);
        b->setObjectName(QStringLiteral("tab%1").arg(i));
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            setCurrentIndex(i);
            setFocus(Qt::MouseFocusReason);
        });
        m_buttons << b;
    }
    placeChildren();
    setCurrentIndex(0);
}

QString ChooserTabs::tabText(int index) const
{
    const QAbstractButton* b = tabButton(index);
    return b ? b->text() : QString();
}

void ChooserTabs::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    if (m_current >= 0)
        m_pages[m_current]->setVisible(false);
    m_current = index;
    m_buttons[index]->setChecked(true);
    m_pages[index]->setVisible(true);
    emit currentChanged(index);
}

void ChooserTabs::placeChildren()
{
    const int top = pageTop();
    m_panel->setGeometry(0, top, width(), height() - top);
    for (QWidget* page : std::as_const(m_pages))
        page->setGeometry(0, top, width(), height() - top);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / m_perRow;
        const int col = i % m_perRow;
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
    if (ctrlTab)
        next = (next + count()) % count();
    setCurrentIndex(next);
    e->accept();
}

void ChooserTabs::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (QAbstractButton* b = tabButton(m_current))
        b->update();
}

void ChooserTabs::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (QAbstractButton* b = tabButton(m_current))
        b->update();
}

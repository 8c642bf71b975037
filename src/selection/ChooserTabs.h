#pragma once
// A tab control whose tabs stand in rows over one page area, in the order
// given (Qt's tab bar keeps its tabs on one line). One page is in front;
// the control takes the keyboard focus itself, and the arrow keys (or
// Ctrl+Tab from anywhere on its pages) bring the next or previous tab to
// the front.
#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

class QFrame;

class ChooserTabs : public QWidget {
    Q_OBJECT
public:
    // `rowHeight`: the height of one row of tabs, in pixels.
    ChooserTabs(const QStringList& captions, int perRow, int rowHeight, QWidget* parent = nullptr);

    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    QString tabText(int index) const;
    QAbstractButton* tabButton(int index) const { return m_buttons.value(index); }
    // The page of a tab: a child of this control just below the tab rows,
    // as wide as the control and down to its bottom.
    QWidget* page(int index) const { return m_pages.value(index); }
    // The top of the page area, in pixels from the control's top.
    int pageTop() const { return m_rows * m_rowHeight; }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void placeChildren();

    QList<QAbstractButton*> m_buttons;
    QList<QWidget*> m_pages;
    QFrame* m_panel = nullptr;
    int m_perRow = 1;
    int m_rows = 1;
    int m_rowHeight = 0;
    int m_current = -1;
};

#pragma once
// A name label of the grouping board: an item of the board's scene that
// draws its person's caption from the board model and hands the mouse to
// its window. Tens of thousands of them stay cheap: the scene draws only
// what is in view and finds the label under the pointer by its index.
#include <QColor>
#include <QGraphicsItem>

namespace Board { class BoardModel; }
class frmDragDrop;

class NameLabelItem : public QGraphicsItem {
public:
    NameLabelItem(frmDragDrop* form, const Board::BoardModel* board, int index);

    // Text1(index): the label's number on the board, from 1.
    int index() const { return m_index; }

    // The look every label shares: light cyan inside a single-line border.
    static QColor backColour() { return QColor(192, 255, 255); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    bool sceneEvent(QEvent* e) override;

private:
    frmDragDrop* m_form;
    const Board::BoardModel* m_board;
    int m_index;
};

#include "board/NameLabelItem.h"

#include "board/BoardModel.h"
#include "board/frmDragDrop.h"
#include "platform/Twips.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

const QColor kMale(0, 0, 255);
const QColor kFemale(255, 0, 0);

} // namespace

NameLabelItem::NameLabelItem(frmDragDrop* form, const Board::BoardModel* board, int index)
    : m_form(form)
    , m_board(board)
    , m_index(index)
{
    setAcceptedMouseButtons(Qt::AllButtons);
}

QRectF NameLabelItem::boundingRect() const
{
    return QRectF(0, 0, Board::kLabelWidth / Twips::kPerPixelX, Board::kLabelHeight / Twips::kPerPixelY);
}

void NameLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(Qt::black);
    painter->setBrush(backColour());
    painter->drawRect(r);
    painter->setPen(m_board->person(m_index).male ? kMale : kFemale);
    const Qt::Alignment a = (m_board->leftJustified() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    // The label keeps its size: a long name is shortened, never a score.
    const QRectF text = r.adjusted(2, 0, -2, 0);
    const Board::FittedCaption c = Board::FitCaption(m_board->captionParts(m_index), m_form->labelFont(), text.width());
    painter->setFont(c.font);
    painter->drawText(text, int(a) | Qt::TextSingleLine, c.text);
}

void NameLabelItem::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    e->accept();
    // The pointer stands on a whole pixel: its place within the label in
    // whole twips, from the label's own place.
    const QPointF pointer = frmDragDrop::toTwips(e->scenePos());
    const QPointF corner = m_board->place(m_index);
    m_form->Text1_MouseDown(m_index, e->button(), e->modifiers(), pointer.x() - corner.x(), pointer.y() - corner.y());
}

void NameLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    m_form->dragMoved(e->scenePos());
}

void NameLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    // The drag ends when the last button held comes up.
    if (e->buttons() == Qt::NoButton)
        m_form->dragEnded(e->screenPos(), e->scenePos());
}

bool NameLabelItem::sceneEvent(QEvent* e)
{
    // The mouse was taken away (a window came up, the board closed) before
    // the release: the drag ends nowhere.
    if (e->type() == QEvent::UngrabMouse)
        m_form->dragLost();
    return QGraphicsItem::sceneEvent(e);
}

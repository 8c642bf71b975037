#pragma once
// "Drag and Drop": the workshop grouping board. Eight boxes (E S T J beside
// I N F P) and a name label for each person of the print request's
// audience; the trainer drags labels into the boxes, hides or shows letters
// in the captions, and prints the groups.
//
// The boxes and labels are items of one scene shown in a view that fills
// the window (scene units are pixels of the window's twip places); the
// other controls are widgets above the view at their places of the board,
// and scroll with it. What the board holds and decides is
// Board::BoardModel's; the window passes the mouse on and shows the answers.
//
// Opening reads the audience's people and writes nothing. Print stores the
// box marks (BoxMarks::store) and hands the job to the print dialog with
// batch kind 8; Cancel, the close box and Escape end the print request.
#include "board/BoardModel.h"
#include "platform/Form.h"

#include <QFont>
#include <QPointF>
#include <array>
#include <utility>
#include <vector>

class NameLabelItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

class frmDragDrop : public Form {
    Q_OBJECT
public:
    frmDragDrop();
    ~frmDragDrop() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Resize() override;

    // A mouse press on name label `index` at (x, y) twips within it.
    void Text1_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    // The dragged label dropped on the board (a box, the background or a
    // label) at (x, y) twips of the board.
    void Form_DragDrop(double x, double y);
    void SSCommand1_Click(int index);
    void DrawBoxes();
    void cmdAlignment_Click();
    void cmdPrint_Click();
    void cmdExit_Click();

    // The drag's mouse, from the label item that has it.
    void dragMoved(const QPointF& scenePos);
    void dragEnded(const QPointF& screenPos, const QPointF& scenePos);
    void dragLost();

    const Board::BoardModel& board() const { return m_board; }
    // Text1(k), k from 1 (its item made now if it has none yet); null for
    // a label that does not exist.
    NameLabelItem* label(int k);
    // The outline that follows the pointer during a drag.
    QGraphicsRectItem* dragOutline() const { return m_outline; }
    const QFont& labelFont() const { return m_labelFont; }

    // A point of the scene in whole twips of the board, and back.
    static QPointF toTwips(const QPointF& scene);
    static QPointF toScene(const QPointF& twips);

    QGraphicsView* boardView = nullptr;
    QGraphicsScene* boardScene = nullptr;
    std::array<QGraphicsRectItem*, Board::kBoxCount> Shape1{};
    std::array<QLabel*, Board::kBoxCount> Label1{};
    // txtETotal, txtSTotal, txtTTotal, txtJTotal, txtITotal, ... txtPTotal.
    std::array<QLineEdit*, Board::kBoxCount> Total{};
    std::array<QPushButton*, Board::kBoxCount> SSCommand1{};
    std::array<QLabel*, Board::kBoxCount> Label3{};
    QToolButton* cmdExit = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdAlignment = nullptr;
    QLabel* Text1Template = nullptr; // Text1(0), hidden

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool readPeople(QString* why);
    void makeLabels();
    void makeLabelsInSight();
    void showTotal(int box);
    void showCounts();
    void placeLabel(int k);
    void placeControls();
    bool overBoard(const QPointF& screenPos) const;
    void autoScroll();
    void endDrag();

    Board::BoardModel m_board;
    std::vector<NameLabelItem*> m_labels; // by label number less 1; null until made
    std::vector<std::pair<QWidget*, QPoint>> m_controls; // at their places on the board
    QGraphicsRectItem* m_outline = nullptr;
    QFont m_labelFont;
    QTimer* m_scrollTimer = nullptr;
    QPointF m_pointer; // last scene position of the drag
    bool m_handedOn = false;
    bool m_shownBefore = false;
};

#include "board/frmDragDrop.h"

#include "board/NameLabelItem.h"
#include "data/BoxMarks.h"
#include "data/Database.h"
#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QCursor>
#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

using namespace Board;

namespace {

constexpr double kDesignWidth = 14805;
constexpr double kDesignHeight = 10470;

QFont sansSerif(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

const char* const kTotalNames[kBoxCount] = {"txtETotal", "txtSTotal", "txtTTotal", "txtJTotal",
                                            "txtITotal", "txtNTotal", "txtFTotal", "txtPTotal"};
const double kLetterButtonX[kBoxCount] = {3480, 3840, 4200, 4560, 5040, 5400, 5760, 6120};

// A letter button is on while its letter shows on the labels, and a screen
// reader hears that ("Show E scores", on or off); it looks as a plain
// button all the same, the colour of its caption telling a sighted user.
class LetterButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        QPushButton::initStyleOption(option);
        option->state &= ~QStyle::State_On;
    }
};

// Near an edge of the view during a drag, the board scrolls towards it.
constexpr int kScrollMargin = 24;
constexpr int kScrollInterval = 40;

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption, const char* theme,
                           QStyle::StandardPixmap fallback, QRect place)
{
    QToolButton* b = Controls::pictureButton(parent, name, caption, fallback, place);
    if (QIcon::hasThemeIcon(QString::fromLatin1(theme)))
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(theme)));
    return b;
}

} // namespace

QPointF frmDragDrop::toScene(const QPointF& twips)
{
    return {twips.x() / Twips::kPerPixelX, twips.y() / Twips::kPerPixelY};
}

QPointF frmDragDrop::toTwips(const QPointF& scene)
{
    return {std::round(scene.x() * Twips::kPerPixelX), std::round(scene.y() * Twips::kPerPixelY)};
}

frmDragDrop::frmDragDrop()
    : Form(QStringLiteral("frmDragDrop"))
{
    setWindowTitle(QStringLiteral("Drag and Drop"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(Twips::toPx(kDesignWidth), Twips::toPx(kDesignHeight, Twips::kPerPixelY));
    setFont(sansSerif(8.25));
    m_labelFont = sansSerif(8.25);

    // The board first, so that every control stands above it.
    boardScene = new QGraphicsScene(this);
    boardScene->setObjectName(QStringLiteral("boardScene"));
    boardView = new QGraphicsView(boardScene, this);
    boardView->setObjectName(QStringLiteral("boardView"));
    boardView->setFrameShape(QFrame::NoFrame);
    boardView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    boardView->setBackgroundBrush(palette().window());
    boardView->setFocusPolicy(Qt::NoFocus);
    boardView->setGeometry(rect());

    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = boardScene->addRect(QRectF(QPointF(0, 0), toScene({kBoxWidth, kBoxHeight})), QPen(Qt::black, 1));
        box->setPos(toScene({boxLeft(i), boxTop(i)}));
        box->setAcceptedMouseButtons(Qt::NoButton);
        box->setData(0, QStringLiteral("Shape1(%1)").arg(i));
        Shape1[static_cast<size_t>(i)] = box;
    }
    m_outline = boardScene->addRect(QRectF(QPointF(0, 0), toScene({kLabelWidth, kLabelHeight})),
                                    QPen(Qt::black, 1, Qt::DotLine));
    m_outline->setAcceptedMouseButtons(Qt::NoButton);
    m_outline->setZValue(2);
    m_outline->hide();

    const QFont bigLetter = sansSerif(24);
    const QFont countFont = sansSerif(9.75);
    for (int i = 0; i < kBoxCount; ++i) {
        const size_t s = static_cast<size_t>(i);
        const bool leftColumn = i < 4;
        const int row = dichotomyOf(i);
        const QString letter(boxLetter(i));

        Label1[s] = Controls::make<QLabel>(this, "", letter,
                                           Controls::at(leftColumn ? 120 : 4800, 1080 + 2040 * row, 375, 600));
        Label1[s]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[s]->setFont(bigLetter);

        auto* total = new QLineEdit(QStringLiteral("0"), this);
        total->setObjectName(QString::fromLatin1(kTotalNames[i]));
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
        total->setGeometry(Controls::at(leftColumn ? 120 : 4800, 1800 + 2040 * row, 375, 285));
        // Under its box's letter: the labels in the box.
        total->setAccessibleName(AccessibleNames::inGrid(letter, QStringLiteral("total")));
        Total[s] = total;

        SSCommand1[s] = Controls::make<LetterButton>(this, "", letter, Controls::at(kLetterButtonX[i], 0, 300, 375));
        SSCommand1[s]->setObjectName(QStringLiteral("SSCommand1(%1)").arg(i));
        SSCommand1[s]->setAutoDefault(false);
        SSCommand1[s]->setCheckable(true);
        SSCommand1[s]->setChecked(m_board.showLetter(i));
        SSCommand1[s]->setAccessibleName(QStringLiteral("Show %1 scores").arg(letter));
        connect(SSCommand1[s], &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });

        Label3[s] = Controls::make<QLabel>(this, "", CountText(0), Controls::at(kLetterButtonX[i], 480, 300, 375));
        Label3[s]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[s]->setFont(countFont);
    }

    cmdExit = pictureButton(this, "cmdExit", QStringLiteral("&Cancel"), "process-stop",
                            QStyle::SP_DialogCancelButton, Controls::at(1560, 75, 735, 870));
    cmdPrint = pictureButton(this, "cmdPrint", QStringLiteral("&Print"), "document-print",
                             QStyle::SP_DialogApplyButton, Controls::at(2520, 75, 735, 855));
    // Wider than drawn: "Alignment" with room on either side.
    cmdAlignment = pictureButton(this, "cmdAlignment", QStringLiteral("&Alignment"), "format-justify-left",
                                 QStyle::SP_FileDialogListView, Controls::at(7200, 75, 915, 855));
    connect(cmdExit, &QToolButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdAlignment, &QToolButton::clicked, this, [this] { cmdAlignment_Click(); });
    setEscapeButton(cmdExit);
    // The captions fit under the pictures in the buttons' narrow places.
    for (QToolButton* b : {cmdExit, cmdPrint, cmdAlignment})
        b->setFont(sansSerif(7));

    // The template of the name labels, never shown: the label items draw
    // its size, border, colour and centred text.
    Text1Template = new QLabel(this);
    Text1Template->setObjectName(QStringLiteral("Text1(0)"));
    Text1Template->setGeometry(Controls::at(9200, 0, kLabelWidth, kLabelHeight));
    Text1Template->setFrameShape(QFrame::Box);
    Text1Template->setAlignment(Qt::AlignCenter);
    Text1Template->setAutoFillBackground(true);
    QPalette p = Text1Template->palette();
    p.setColor(QPalette::Window, NameLabelItem::backColour());
    Text1Template->setPalette(p);
    Text1Template->hide();

    // Every control keeps its place on the board: when the board scrolls,
    // they scroll with the boxes they stand beside.
    for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c != boardView)
            m_controls.push_back({c, c->pos()});
    // Labels come into sight when the view is drawn; the mouse can find
    // them before that.
    boardView->viewport()->installEventFilter(this);
    connect(boardView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeControls(); });
    connect(boardView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeControls(); });

    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(kScrollInterval);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { autoScroll(); });
}

frmDragDrop::~frmDragDrop()
{
    // The labels (which read the board) and the scene go while the board
    // and the controls the view's scrolling moves are still there.
    delete boardScene;
}

void frmDragDrop::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Hourglass);
    QString why;
    const bool read = readPeople(&why);
    Ui::setPointer(Ui::Pointer::Arrow);
    if (!read) {
        // No empty board: the job ends as Cancel ends it.
        Ui::message(why, Ui::Buttons::Ok, Ui::Icon::Critical);
        Navigator::instance().unload(this);
        return;
    }
    centreOnScreen();
    // Maximised; the whole available screen also where no window manager
    // maximises windows.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    makeLabels();
    for (int i = 0; i < kBoxCount; ++i)
        showTotal(i);
    showCounts();
}

bool frmDragDrop::readPeople(QString* why)
{
    Database::Connection c = Database::open();
    if (!c.isOpen()) {
        *why = QStringLiteral("The people for the board could not be read: %1").arg(c.error());
        return false;
    }
    const int audience = Global::request.gAudience;
    const bool oneGroup = audience == static_cast<int>(AudienceCode::OneGroup);
    // What a label shows of its person, then the two ticks where the
    // audience goes by them.
    const bool ticks = ShownByTicks(audience);
    QStringList columns = personColumns();
    const int printGroup = static_cast<int>(columns.size());
    if (ticks)
        columns << QStringLiteral("PrintGroup") << QStringLiteral("PrintIndividual");
    const QString sql = Database::selectColumns(QStringLiteral("qryAllData"), columns,
                                                oneGroup ? QStringLiteral("GroupID = ?") : QString());
    const QVariantList values = oneGroup ? QVariantList{Global::group.gGroupId} : QVariantList{};

    QString err;
    const bool ok = Database::forEachRow(
        c.db(), sql, values,
        [&](const Database::RowCursor& r) {
            if (ShownOnBoard(audience, ticks ? r.value(printGroup) : QVariant(),
                             ticks ? r.value(printGroup + 1) : QVariant()))
                m_board.addLabel(readPerson(r));
            return true;
        },
        &err);
    if (!ok)
        *why = QStringLiteral("The people for the board could not be read from %1: %2").arg(c.dataFilePath(), err);
    return ok;
}

void frmDragDrop::makeLabels()
{
    // The labels' items are made as they come into sight (makeLabelsInSight)
    // or are asked for (label): a board of everyone holds far more labels
    // than a screen shows.
    const int n = m_board.labelCount();
    m_labels.assign(static_cast<size_t>(n), nullptr);
    QRectF extent(QPointF(0, 0), toScene({kDesignWidth, kDesignHeight}));
    // Where label k's item stands as made (NameLabelItem::boundingRect).
    const auto labelRect = [](int k) {
        return QRectF(toScene(LabelPlace(k)), QSizeF(kLabelWidth / Twips::kPerPixelX, kLabelHeight / Twips::kPerPixelY));
    };
    if (n > 0)
        extent = extent.united(labelRect(n));
    if (n > kLabelsInFirstColumn)
        extent = extent.united(labelRect(kLabelsInFirstColumn));
    boardScene->setSceneRect(extent.adjusted(0, 0, 0, Twips::toPx(kLabelHeight, Twips::kPerPixelY)));
}

bool frmDragDrop::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == boardView->viewport()
        && (e->type() == QEvent::Paint || e->type() == QEvent::MouseButtonPress
            || e->type() == QEvent::MouseButtonDblClick))
        makeLabelsInSight();
    return Form::eventFilter(watched, e);
}

NameLabelItem* frmDragDrop::label(int k)
{
    if (k < 1 || k > static_cast<int>(m_labels.size()))
        return nullptr;
    NameLabelItem*& item = m_labels[static_cast<size_t>(k - 1)];
    if (!item) {
        item = new NameLabelItem(this, &m_board, k);
        item->setPos(toScene(m_board.place(k)));
        boardScene->addItem(item);
    }
    return item;
}

void frmDragDrop::makeLabelsInSight()
{
    // A label without an item still stands at its place in the list (a
    // drop makes the item): the labels in sight are those whose list
    // places meet the view.
    const QRectF seen = boardView->mapToScene(boardView->viewport()->rect()).boundingRect();
    const QRectF twips(toTwips(seen.topLeft()), toTwips(seen.bottomRight()));
    for (const auto& [first, last] : LabelsInList(twips, static_cast<int>(m_labels.size())))
        for (int k = first; k <= last; ++k)
            label(k);
}

void frmDragDrop::Form_Activate()
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // A board larger than the window opens at its top-left corner, with
    // the boxes and the first labels in sight.
    boardView->horizontalScrollBar()->setValue(boardView->horizontalScrollBar()->minimum());
    boardView->verticalScrollBar()->setValue(boardView->verticalScrollBar()->minimum());
    placeControls();
}

void frmDragDrop::Form_Unload()
{
    m_scrollTimer->stop();
    // Cancel, the close box and Escape: the print request ends here. After
    // Print the job goes on in the print dialog.
    if (!m_handedOn)
        PrintRequestRest::endJob();
}

void frmDragDrop::Form_Resize()
{
    if (!boardView)
        return;
    boardView->setGeometry(rect());
    placeControls();
}

void frmDragDrop::placeControls()
{
    for (const auto& [control, place] : m_controls)
        control->move(boardView->viewport()->mapTo(this, boardView->mapFromScene(QPointF(place))));
}

void frmDragDrop::showTotal(int box)
{
    Total[static_cast<size_t>(box)]->setText(QString::number(m_board.boxTotal(box)));
}

void frmDragDrop::showCounts()
{
    for (int i = 0; i < kBoxCount; ++i)
        Label3[static_cast<size_t>(i)]->setText(CountText(m_board.letterCount(i)));
}

void frmDragDrop::placeLabel(int k)
{
    NameLabelItem* item = label(k);
    item->setPos(toScene(m_board.place(k)));
    // A label dropped beyond the board's edge can still be scrolled to.
    const QRectF r = item->sceneBoundingRect();
    if (!boardScene->sceneRect().contains(r))
        boardScene->setSceneRect(boardScene->sceneRect().united(r));
}

// ---------------------------------------------------------------- the drag

void frmDragDrop::Text1_MouseDown(int index, Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    if (m_board.dragged() != 0)
        return;
    m_board.press(index, x, y);
    if (m_board.dragged() != index)
        return;
    for (int i = 0; i < kBoxCount; ++i)
        showTotal(i);
    // The label stays; its outline follows the pointer.
    const QPointF corner = toScene(m_board.place(index));
    m_pointer = corner + toScene(m_board.grab());
    m_outline->setPos(corner);
    m_outline->show();
    m_scrollTimer->start();
}

void frmDragDrop::dragMoved(const QPointF& scenePos)
{
    if (m_board.dragged() == 0)
        return;
    m_pointer = scenePos;
    m_outline->setPos(scenePos - toScene(m_board.grab()));
}

void frmDragDrop::dragEnded(const QPointF& screenPos, const QPointF& scenePos)
{
    if (m_board.dragged() == 0)
        return;
    if (overBoard(screenPos)) {
        const QPointF p = toTwips(scenePos);
        Form_DragDrop(p.x(), p.y());
    } else {
        // Over a control, a scroll bar or outside the window: nothing moves.
        m_board.giveBack();
        for (int i = 0; i < kBoxCount; ++i)
            showTotal(i);
    }
    endDrag();
}

void frmDragDrop::dragLost()
{
    if (m_board.dragged() == 0)
        return;
    m_board.giveBack();
    for (int i = 0; i < kBoxCount; ++i)
        showTotal(i);
    endDrag();
}

void frmDragDrop::endDrag()
{
    m_scrollTimer->stop();
    m_outline->hide();
}

void frmDragDrop::Form_DragDrop(double x, double y)
{
    const int k = m_board.dragged();
    if (k == 0)
        return;
    // On the background, on a box or on a label (the dragged one too): the
    // corner goes to the pointer less the grab point.
    m_board.drop(x, y);
    placeLabel(k);
    for (int i = 0; i < kBoxCount; ++i)
        showTotal(i);
}

bool frmDragDrop::overBoard(const QPointF& screenPos) const
{
    const QPoint p = mapFromGlobal(screenPos).toPoint();
    return rect().contains(p) && childAt(p) == boardView->viewport();
}

void frmDragDrop::autoScroll()
{
    if (m_board.dragged() == 0) {
        m_scrollTimer->stop();
        return;
    }
    QWidget* vp = boardView->viewport();
    const QPoint at = vp->mapFromGlobal(QCursor::pos());
    // The nearer the edge (or the farther beyond it), the faster.
    const auto step = [](int distanceIn) { return distanceIn >= kScrollMargin ? 0 : (kScrollMargin - distanceIn) * 2; };
    const int dx = step(vp->width() - 1 - at.x()) - step(at.x());
    const int dy = step(vp->height() - 1 - at.y()) - step(at.y());
    if (dx == 0 && dy == 0)
        return;
    QScrollBar* h = boardView->horizontalScrollBar();
    QScrollBar* v = boardView->verticalScrollBar();
    h->setValue(h->value() + dx);
    v->setValue(v->value() + dy);
    dragMoved(boardView->mapToScene(at));
}

// ---------------------------------------------------------------- buttons

void frmDragDrop::SSCommand1_Click(int index)
{
    m_board.toggleLetter(index);
    SSCommand1[static_cast<size_t>(index)]->setChecked(m_board.showLetter(index));
    QPalette p = SSCommand1[static_cast<size_t>(index)]->palette();
    p.setColor(QPalette::ButtonText, m_board.showLetter(index) ? QColor(Qt::black) : QColor(255, 0, 0));
    SSCommand1[static_cast<size_t>(index)]->setPalette(p);
    DrawBoxes();
}

void frmDragDrop::DrawBoxes()
{
    // Captions only: places, colours, alignment and totals stay.
    showCounts();
    m_board.drawCaptions();
    boardView->viewport()->update();
}

void frmDragDrop::cmdAlignment_Click()
{
    m_board.toggleAlignment();
    boardView->viewport()->update();
}

void frmDragDrop::cmdPrint_Click()
{
    Ui::setPointer(Ui::Pointer::Hourglass);
    QString why;
    {
        Database::Connection c = Database::open();
        QString err;
        if (!c.isOpen())
            why = QStringLiteral("The box marks could not be stored: %1").arg(c.error());
        else if (!BoxMarks::store(c.db(), m_board.placedMarks(), &err))
            why = QStringLiteral("The box marks could not be stored in %1: %2").arg(c.dataFilePath(), err);
    }
    Ui::setPointer(Ui::Pointer::Arrow);
    if (!why.isEmpty()) {
        // Nothing stored; the board stays as it is.
        Ui::message(why, Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    Global::request.gBatchKind = static_cast<int>(BatchKind::WorkshopGroups);
    Global::request.gChoiceCode = kNoChoice;
    m_handedOn = true;
    Navigator::instance().handOver(this, QStringLiteral("frmHowManyPrint"));
}

void frmDragDrop::cmdExit_Click()
{
    // Nothing is stored; unloading ends the print request.
    Navigator::instance().unload(this);
}

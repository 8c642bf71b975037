/*
 * Shows every participant in one table over an AllDataModel opened on the window's own database
 * connection. The model holds a row's edits as pending, and writeRow writes them in three cases:
 * when the current row moves off that row, when the focus leaves the grid for another widget of
 * the program, and on unload. Before each of those writes, commitOpenEditor pushes a half-typed
 * cell into the model so it is written with its row. The navigator's four buttons become steps
 * from -2 to 2 for datMBTI_Move. release detaches and deletes the model and closes the connection;
 * it runs on a failed load, on unload and on destruction.
 */
#include "data/frmAllData.h"

#include "platform/RecordNavigator.h"

#include "data/AllDataModel.h"
#include "data/RowSelectors.h"
#include "platform/AccessibleNames.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

#include <QHash>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The close button's picture: a traffic light with the green light lit.
QIcon trafficLight()
{
    // The pixmap is 32 by 32, the same as the icon size the close button is given, so the picture
    // is drawn unscaled.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(45, 45, 45));
    p.drawRoundedRect(QRectF(9.5, 0.5, 13, 31), 4, 4);
    // The lights run red, amber, green from top to bottom, and only the green one is bright. Their
    // centres fall at y 5.5, 16 and 26.5, inside a housing that spans 0.5 to 31.5.
    const QColor lights[3] = {QColor(90, 30, 30), QColor(90, 75, 25), QColor(40, 220, 70)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(lights[i]);
        p.drawEllipse(QPointF(16, 5.5 + 10.5 * i), 4, 4);
    }
    return QIcon(pm);
}

// A null w, as when the focus goes to no widget, counts as outside.
bool within(const QWidget* outer, const QWidget* w)
{
    return w && (w == outer || outer->isAncestorOf(w));
}

} // namespace

// --- AllDataTable ---

void AllDataTable::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The focused widget is taken when it lies inside the viewport. Otherwise the last visible
    // direct child of the viewport is taken as the editor.
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor)) {
        editor = nullptr;
        for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                editor = w;
    }
    if (!editor)
        return;
    // Only the direct child of the viewport is the editor the view knows.
    while (editor->parentWidget() && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    // commitData passes the editor's text to the model through the delegate. NoHint then closes
    // the editor without moving to another cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// --- CaptionedGrid ---

CaptionedGrid::CaptionedGrid(QWidget* parent)
    : QFrame(parent)
{
    auto* box = new QVBoxLayout(this);
    // Zero margins and spacing let the caption bar sit directly on the column headings.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setMargin(3);
    // The colours come from the active highlight, so the bar keeps its selected look even while
    // the window is inactive.
    QPalette pal = m_caption->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
    m_caption->setPalette(pal);
    QFont f = m_caption->font();
    f.setBold(true);
    m_caption->setFont(f);
    m_table = new AllDataTable(this);
    m_table->setObjectName(QStringLiteral("table"));
    box->addWidget(m_caption);
    box->addWidget(m_table, 1);
}

QString CaptionedGrid::caption() const
{
    return m_caption->text();
}

void CaptionedGrid::setCaption(const QString& text)
{
    m_caption->setText(text);
    // The caption over the list is what a screen reader calls it.
    m_table->setAccessibleName(AccessibleNames::words(text));
}

// --- frmAllData ---

frmAllData::frmAllData()
    : Form(QStringLiteral("frmAllData"))
{
    setWindowTitle(QStringLiteral("Advanced Data Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                   | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    // Sizes are given in twips, and heights use the vertical conversion.
    setMinimumSize(Twips::toPx(4800), Twips::toPx(3000, Twips::kPerPixelY));
    resize(Twips::toPx(11400), Twips::toPx(7200, Twips::kPerPixelY));

    grdAllData = new CaptionedGrid(this);
    grdAllData->setObjectName(QStringLiteral("grdAllData"));
    grdAllData->setCaption(kGridCaption);
    AllDataTable* t = grdAllData->table();
    // The caption over this grid is a warning, not what the grid is: a
    // screen reader says what it holds, then the warning.
    t->setAccessibleName(QStringLiteral("All participants of the data file"));
    t->setAccessibleDescription(AccessibleNames::words(kGridCaption));
    t->setVerticalHeader(new RowSelectors(t));
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key starts an edit, so typing over a cell replaces its value.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setDefaultSectionSize(Twips::toPx(900));
    t->setAlternatingRowColors(true);

    datMBTI = new RecordNavigator(this);
    datMBTI->setCaption(kNavigatorCaption);
    datMBTI->setObjectName(QStringLiteral("datMBTI"));

    SSCommand2 = new QToolButton(this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setIcon(trafficLight());
    SSCommand2->setIconSize(QSize(32, 32));
    SSCommand2->setToolTip(QStringLiteral("Close"));
    // A picture without a caption: a screen reader says its tip.
    SSCommand2->setAccessibleName(SSCommand2->toolTip());
    // Clicking it takes the focus from the grid, as a button does.
    SSCommand2->setFocusPolicy(Qt::StrongFocus);

    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
    connect(datMBTI, &RecordNavigator::moveRequested, this, [this](int move) {
        // First and last jump to the ends, previous and next go one row.
        static const QHash<int, int> steps = {{RecordNavigator::First, -2}, {RecordNavigator::Previous, -1},
                                              {RecordNavigator::Next, 1}, {RecordNavigator::Last, 2}};
        // A move not found in the table gives 0, which datMBTI_Move handles through its default
        // case and so goes to the last row.
        datMBTI_Move(steps.value(move));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving the grid for another control of the program; switching to
        // another application is not a focus loss of the grid.
        if (within(grdAllData, old) && now && !within(grdAllData, now))
            grdAllData_LostFocus();
    });
    // Lays out the children once for the starting size.
    Form_Resize();
}

frmAllData::~frmAllData()
{
    release();
}

void frmAllData::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    // A failure to open the connection or to load the model leaves its text in problem.
    m_connection = Database::open();
    QString problem = m_connection.isOpen() ? QString() : m_connection.error();
    if (problem.isEmpty()) {
        m_model = new AllDataModel(m_connection.connectionName(), this);
        problem = m_model->load();
    }
    // On failure nothing is connected or shown. The user is told, the model and connection are
    // released and the window is unloaded.
    if (!problem.isEmpty()) {
        Ui::message(QStringLiteral("The participants can't be shown.\n\n%1").arg(problem), Ui::Buttons::Ok,
                    Ui::Icon::Exclamation);
        release();
        Navigator::instance().unload(this);
        return;
    }
    // A refusal is told once the edit has ended, not in the middle of it.
    connect(m_model, &AllDataModel::refused, this,
            [](const QString& text) { Ui::message(text, Ui::Buttons::Ok, Ui::Icon::Exclamation); },
            Qt::QueuedConnection);
    AllDataTable* t = grdAllData->table();
    t->setModel(m_model);
    // These are fixed column positions of the model, set to design widths before the content pass
    // below.
    t->horizontalHeader()->resizeSection(3, Twips::toPx(1400));
    t->horizontalHeader()->resizeSection(4, Twips::toPx(1600));
    for (int c : {5, 8, 11, 14})
        t->horizontalHeader()->resizeSection(c, Twips::toPx(500));
    t->horizontalHeader()->resizeSection(23, Twips::toPx(2400));
    // A column narrower than its heading or the values of the first rows
    // grows to them, up to a limit (a long note stays cut, as in a cell).
    QHeaderView* header = t->horizontalHeader();
    // resizeColumnToContents samples rows by the vertical header's precision, so only about 50
    // rows are measured for each column.
    t->verticalHeader()->setResizeContentsPrecision(50);
    for (int c = 0; c < header->count(); ++c) {
        const int design = header->sectionSize(c);
        t->resizeColumnToContents(c);
        // The upper bound is max(design, 4500 twips), so the bound is never below design, as
        // std::clamp requires. With a design width of 100 px, contents of 80 keep 100. If the
        // limit works out to 300, contents of 400 give 300.
        header->resizeSection(c, std::clamp(header->sectionSize(c), design, std::max(design, Twips::toPx(4500))));
    }
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) { grdAllData_RowColChange(previous.row()); });
    if (m_model->rowCount() > 0)
        t->setCurrentIndex(m_model->index(0, 3));
}

void frmAllData::Form_Resize()
{
    const int w = width();
    const int h = height();
    // A strip along the bottom holds the navigator and the close button, and the grid takes the
    // rest minus a gap. The std::max(0, …) keeps sizes from going negative in a tiny window.
    const int strip = Twips::toPx(660, Twips::kPerPixelY);
    const int gap = 4;
    grdAllData->setGeometry(0, 0, w, std::max(0, h - strip - gap));
    const int navHeight = Twips::toPx(375, Twips::kPerPixelY);
    const int top = h - strip;
    // The navigator is centred vertically in the strip. Its width is capped at 5400 twips and at
    // the room left beside the square close button.
    datMBTI->setGeometry(gap, top + (strip - navHeight) / 2, std::min(Twips::toPx(5400), std::max(0, w - strip - 3 * gap)),
                         navHeight);
    SSCommand2->setGeometry(w - strip - gap, top, strip, strip - gap);
}

void frmAllData::writeRow()
{
    if (!m_model)
        return;
    const QString e = m_model->writePending();
    // Only a non-empty result is told; it is shown as a warning.
    if (!e.isEmpty())
        Ui::message(e, Ui::Buttons::Ok, Ui::Icon::Exclamation);
}

void frmAllData::grdAllData_LostFocus()
{
    // The open cell is committed first so its text is part of the row that is written.
    grdAllData->table()->commitOpenEditor();
    writeRow();
}

void frmAllData::grdAllData_RowColChange(int lastRow)
{
    // Only leaving the row that holds pending edits writes it; moves between other rows write
    // nothing.
    if (m_model && m_model->pendingRow() >= 0 && m_model->pendingRow() == lastRow)
        writeRow();
}

void frmAllData::datMBTI_Move(int step)
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    AllDataTable* t = grdAllData->table();
    // The edit is committed before moving, so it joins the row it was typed in and that row's
    // change triggers the write.
    t->commitOpenEditor();
    const QModelIndex cur = t->currentIndex();
    const int last = m_model->rowCount() - 1;
    // With no current cell the start is row 0. For example, Previous then stays on 0, and Next
    // from the last row stays on the last row.
    int row = cur.isValid() ? cur.row() : 0;
    switch (step) {
    case -2: row = 0; break;
    case -1: row = std::max(0, row - 1); break;
    case 1: row = std::min(last, row + 1); break;
    default: row = last; break;
    }
    // The column is kept, or column 3 is used when there is no current cell.
    const QModelIndex to = m_model->index(row, cur.isValid() ? cur.column() : 3);
    t->setCurrentIndex(to);
    t->scrollTo(to);
}

void frmAllData::SSCommand2_Click()
{
    // Unloading runs Form_Unload, which writes what is pending.
    Navigator::instance().unload(this);
}

void frmAllData::Form_Unload()
{
    // The edit in the open cell and the row's edits are written first.
    if (m_model) {
        grdAllData->table()->commitOpenEditor();
        writeRow();
    }
    release();
}

void frmAllData::release()
{
    if (m_model) {
        // The view drops the model before it is deleted, so the view never holds a deleted model.
        // Because m_model is nulled, a repeated call skips this part.
        grdAllData->table()->setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    m_connection.close();
}

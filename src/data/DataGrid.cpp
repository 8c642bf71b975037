/*
 * Shows a Recordset in a table view under a caption label and keeps the view's current row and the
 * list's current row in step, both ways. A row change in the view goes to
 * Recordset::setCurrentRow. The list's currentRowChanged and modelReset move the view through
 * followRecordset. m_syncing is raised around each push, so the echo from one side is not fed
 * back. TickDelegate makes checkable cells flip on a click anywhere in the cell or on Space.
 * resizeEvent lays out the caption and the table by hand.
 */
#include "data/DataGrid.h"

#include "data/Recordset.h"
#include "data/RowSelectors.h"
#include "platform/AccessibleNames.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The table with its protected editor handling opened up for commitEdit.
class GridView : public QTableView {
public:
    using QTableView::QTableView;
    // commitData writes the editor's text through the delegate into the model before closeEditor
    // discards the editor. With no editor open on the current cell, nothing happens.
    void commitCurrentEditor()
    {
        const QModelIndex at = currentIndex();
        if (!at.isValid())
            return;
        if (QWidget* editor = indexWidget(at)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// Disabled or non-checkable cells fall through to the default handling.
bool tickable(const QModelIndex& at)
{
    return at.isValid() && (at.flags() & Qt::ItemIsUserCheckable) && (at.flags() & Qt::ItemIsEnabled);
}

// Anything but Checked (Unchecked, partly checked, no state) becomes Checked. The model's setData
// result is returned, so a refused write counts as unhandled.
bool flip(QAbstractItemModel* model, const QModelIndex& at)
{
    const bool ticked = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(at, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A tick column as its look promises: a click anywhere in the cell ticks
// or unticks it, not only a click on the small box; and Space ticks the
// row's tick whichever of the row's cells is current.
class TickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& at) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Other buttons, and clicks outside the cell's rectangle, get the default handling.
            if (!tickable(at) || m->button() != Qt::LeftButton || !option.rect.contains(m->position().toPoint()))
                return QStyledItemDelegate::editorEvent(e, model, option, at);
            // The release ticks; the press and a double click's second
            // press only select the row.
            return e->type() == QEvent::MouseButtonRelease && flip(model, at);
        }
        // Keys other than Space and Select return false, so the view still handles them (arrows,
        // typing). The row is searched from column 0, and the first tickable cell flips. A row
        // with no tick leaves the key unhandled.
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            for (int c = 0; c < model->columnCount(at.parent()); ++c) {
                const QModelIndex tick = model->index(at.row(), c, at.parent());
                if (tickable(tick))
                    return flip(model, tick);
            }
            return false;
        }
        default:
            return QStyledItemDelegate::editorEvent(e, model, option, at);
        }
    }
};

} // namespace

// Starts read-only: single selection, whole rows, no edit triggers (setEditable changes this).
// Rows are a fixed 255 twips tall at the vertical pixel rate. The selector column is at least 270
// twips wide.
DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);

    m_caption = new QLabel(this);
    m_caption->setObjectName(name + QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    QFont f = m_caption->font();
    f.setBold(true);
    m_caption->setFont(f);

    auto* view = new GridView(this);
    m_view = view;
    m_view->setObjectName(name + QStringLiteral("View"));
    m_view->setVerticalHeader(new RowSelectors(m_view));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(false);
    m_view->verticalHeader()->setDefaultSectionSize(Twips::toPx(255, Twips::kPerPixelY));
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumWidth(Twips::toPx(270));
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setWordWrap(false);
    m_view->setItemDelegate(new TickDelegate(m_view));
}

// An empty caption hides the label. resizeEvent(nullptr) redoes the layout at once, so the table
// takes or gives back the caption's height without waiting for a real resize.
void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    // The caption over the list is what a screen reader calls it.
    m_view->setAccessibleName(AccessibleNames::words(caption));
    resizeEvent(nullptr);
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

// setModel gives the view a new selection model, so the row handler is connected to that one
// afterwards. A null list leaves the view empty and unconnected.
void DataGrid::setRecordset(Recordset* rs)
{
    m_rs = rs;
    m_view->setModel(rs);
    if (!rs)
        return;
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Ignores the view moves made by followRecordset, which raises m_syncing.
                if (m_syncing || !m_rs)
                    return;
                // An invalid current index clears the list's row with -1.
                const int row = current.isValid() ? current.row() : -1;
                m_syncing = true;
                m_rs->setCurrentRow(row);
                m_syncing = false;
                // The list kept its row (one whose edits could not be
                // stored): the grid goes back to it, and once more after
                // the click that moved it has selected the cell it hit.
                if (m_rs->currentRow() != row) {
                    // Example: row 2 holds edits that can't be stored and the user clicks row 5.
                    // setCurrentRow(5) leaves the list on 2, so the grid moves back to 2 now, and
                    // again once the click has finished selecting its cell.
                    followRecordset(m_rs->currentRow());
                    QMetaObject::invokeMethod(this, [this] {
                        if (m_rs)
                            followRecordset(m_rs->currentRow());
                    }, Qt::QueuedConnection);
                }
            });
    connect(rs, &Recordset::currentRowChanged, this, [this](int row) { followRecordset(row); });
    // A list read afresh: its current row is set after the reset.
    connect(rs, &QAbstractItemModel::modelReset, this, [this] { followRecordset(m_rs ? m_rs->currentRow() : -1); });
    followRecordset(rs->currentRow());
}

// Keeps the current column while moving rows, clamped to the list's columns. Column 4 on a
// three-column list goes to column 2. With no current index, column() is -1 and becomes 0. Row -1
// clears both the current cell and the selection.
void DataGrid::followRecordset(int row)
{
    if (m_syncing || !m_rs)
        return;
    m_syncing = true;
    QItemSelectionModel* sel = m_view->selectionModel();
    if (row < 0) {
        sel->clearCurrentIndex();
        sel->clearSelection();
    } else {
        const int column = qMax(0, m_view->currentIndex().column());
        const QModelIndex at = m_rs->index(row, qMin(column, qMax(0, m_rs->columnCount() - 1)));
        m_view->setCurrentIndex(at);
        m_view->scrollTo(at);
    }
    m_syncing = false;
}

// The n-th entry sets the n-th column. Columns without an entry keep their width.
void DataGrid::setColumnWidths(const QList<double>& twips)
{
    for (int c = 0; c < twips.size(); ++c)
        m_view->setColumnWidth(c, Twips::toPx(twips[c]));
}

// Editable switches to single-cell selection so one cell can be current. AnyKeyPressed lets typing
// start an edit. Turning editing off goes back to whole-row selection.
void DataGrid::setEditable(bool editable)
{
    m_view->setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

// m_view is always the GridView made in the constructor, which is what makes this cast hold.
void DataGrid::commitEdit()
{
    static_cast<GridView*>(m_view)->commitCurrentEditor();
}

// Does nothing without a list or a current row. m_syncing keeps the row handler from pushing the
// same row back into the list.
void DataGrid::setCurrentColumn(int column)
{
    if (!m_rs || m_rs->currentRow() < 0)
        return;
    m_syncing = true;
    m_view->setCurrentIndex(m_rs->index(m_rs->currentRow(), column));
    m_syncing = false;
}

// A null event comes from setCaption, and the base handler runs only for real events. The caption
// is 300 twips tall when it has text, otherwise 0, and the table fills the rest.
void DataGrid::resizeEvent(QResizeEvent* e)
{
    if (e)
        QFrame::resizeEvent(e);
    const QRect r = contentsRect();
    const int captionHeight = !m_caption->text().isEmpty() ? Twips::toPx(300, Twips::kPerPixelY) : 0;
    m_caption->setGeometry(r.left(), r.top(), r.width(), captionHeight);
    m_view->setGeometry(r.left(), r.top() + captionHeight, r.width(), r.height() - captionHeight);
}

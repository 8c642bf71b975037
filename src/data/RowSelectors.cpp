#include "data/RowSelectors.h"

#include "data/Recordset.h"

#include <QTableView>

RowSelectors::RowSelectors(QTableView* table)
    : QHeaderView(Qt::Vertical, table)
    , m_table(table)
{
    // As the table's own.
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionPressed, this, [this](int row) { makeCurrent(row); });
}

void RowSelectors::makeCurrent(int row)
{
    QAbstractItemModel* m = m_table->model();
    if (!m || row < 0 || row >= m->rowCount(m_table->rootIndex()))
        return;
    // The focus first, as a click in a cell takes it: a cell being typed
    // into gives its text to its row before the row is left.
    m_table->setFocus(Qt::MouseFocusReason);
    const QModelIndex current = m_table->currentIndex();
    const int column = current.isValid() ? current.column() : qMax(0, m_table->columnAt(0));
    m_table->setCurrentIndex(m->index(row, column, m_table->rootIndex()));
}

QSize RowSelectors::sizeHint() const
{
    const auto* rs = qobject_cast<const Recordset*>(model());
    const int rows = count();
    if (!rs || rows == 0)
        return QHeaderView::sizeHint();
    const int current = rs->currentRow();
    // QHeaderView's hundred rows at either end.
    constexpr int kMeasured = 100;
    const bool currentMeasured =
        current >= 0 && current < rows && (current < kMeasured || current >= rows - kMeasured);
    QSize size(0, 0);
    if (rows > (currentMeasured ? 1 : 0))
        size = sectionSizeFromContents(current == 0 ? 1 : 0);
    if (currentMeasured)
        size = size.expandedTo(sectionSizeFromContents(current));
    return size;
}

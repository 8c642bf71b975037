#pragma once
// The row selectors down the left of a grid (the grey boxes before its
// rows). A press on one makes its row current, as a click in one of the
// row's cells does: the grid takes the focus, and the current cell moves to
// that row (in a grid of cells, in the column that was current; a grid that
// selects whole rows selects it as Qt does). Everything that follows from a
// row change follows (a row's held edits are stored first, and a row they
// can't be stored from stays current). Qt's own header selects a row only
// where the grid selects whole rows, so a grid of cells (one whose cells are
// typed into) would otherwise ignore the press.
//
// Over a Recordset, every row's selector is alike but the current row's,
// which shows the pointer; QHeaderView finds its size by measuring the
// first and the last hundred rows, this from a plain selector and the
// current row's, to the same answer.
#include <QHeaderView>

class QTableView;

class RowSelectors : public QHeaderView {
    Q_OBJECT
public:
    // Made for `table`, which it is then given to (setVerticalHeader).
    explicit RowSelectors(QTableView* table);

    QSize sizeHint() const override;

private:
    void makeCurrent(int row);

    QTableView* m_table;
};

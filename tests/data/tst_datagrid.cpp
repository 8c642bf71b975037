// The grid's row selectors take the size QHeaderView would give them, on
// lists of any length with the current row anywhere.
#include "data/DataGrid.h"
#include "data/Recordset.h"

#include <QHeaderView>
#include <QTableView>
#include <QtTest>

// The data rows run from one row to a thousand, and put the current row first, last, nowhere (-1)
// and on each side of 100 and 900 in a long list.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void rowSelectorsSize_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        QTest::newRow("one row") << 1 << 0;
        QTest::newRow("two rows") << 2 << 0;
        QTest::newRow("short list, last") << 150 << 149;
        QTest::newRow("none current") << 1000 << -1;
        for (int current : {0, 1, 99, 100, 500, 899, 900, 999})
            QTest::addRow("long list, %d", current) << 1000 << current;
    }
    void rowSelectorsSize()
    {
        QFETCH(int, rows);
        QFETCH(int, current);
        Recordset rs;
        rs.setColumns({{QStringLiteral("Name"), QStringLiteral("Name")}});
        for (int r = 0; r < rows; ++r)
            rs.appendRow({});
        DataGrid grid(QStringLiteral("TDBGrid"));
        grid.setRecordset(&rs);
        // The current row is set only after the grid holds the recordset, so the grid has to
        // follow a change made afterwards.
        rs.setCurrentRow(current);
        QCOMPARE(rs.currentRow(), current);
        // A bare vertical header on the same model, parented to the grid's view, gives the
        // reference size.
        QHeaderView qts(Qt::Vertical, grid.view());
        qts.setModel(&rs);
        QCOMPARE(grid.view()->verticalHeader()->sizeHint(), qts.sizeHint());
        // The selectors must also stay clickable, since a click on them is what selects a row.
        QVERIFY(grid.view()->verticalHeader()->sectionsClickable());
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"

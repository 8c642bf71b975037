// A click on a row's record selector (the grey box left of the row) makes
// that row current in every grid of every window of the program, as a click
// in one of its cells does: the pointer, the highlight and the grid's list
// move to it, and the grid takes the focus.
#include "ProgramWindows.h"
#include "data/Recordset.h"
#include "platform/AppStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

class TestRowSelectors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setStyle(new AppStyle); }

    void clickMakesTheRowCurrent_data()
    {
        QTest::addColumn<QString>("window");
        for (const ProgramWindows::Opening& o : ProgramWindows::openings())
            QTest::newRow(o.window) << QString::fromLatin1(o.window);
    }
    // Every grid of the window that shows record selectors, each in a
    // window opened afresh.
    void clickMakesTheRowCurrent()
    {
        QFETCH(QString, window);
        if (window == QLatin1String("frmBrowser"))
            QSKIP("a web page, without grids (and this test is built without the web engine)");
        QStringList grids;
        {
            ProgramWindows::Program p;
            QWidget* w = ProgramWindows::openingOf(window)->open();
            QVERIFY2(w, "the window did not open");
            for (const QTableView* view : w->findChildren<QTableView*>())
                if (!view->verticalHeader()->isHidden())
                    grids << view->objectName();
        }
        if (grids.isEmpty())
            QSKIP("no grid with record selectors");
        for (const QString& grid : std::as_const(grids))
            clickInGrid(window, grid);
    }

private:
    void clickInGrid(const QString& window, const QString& grid)
    {
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        auto* view = w->findChild<QTableView*>(grid);
        QVERIFY(view);
        QVERIFY(ProgramWindows::frontAndActive(w, view));
        QHeaderView* selectors = view->verticalHeader();
        QVERIFY2(view->model()->rowCount() > 3, qPrintable(grid));
        // The focus on a button of the window, away from the grid.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
                b->setFocus(Qt::OtherFocusReason);
                break;
            }
        const int before = view->currentIndex().row();
        const int row = before == 2 ? 3 : 2;

        const int y = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, QPoint(selectors->width() / 2, y));

        QVERIFY2(view->currentIndex().row() == row, qPrintable(grid));
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        QVERIFY2(!selected.isEmpty(), qPrintable(grid));
        for (const QModelIndex& i : selected)
            QVERIFY2(i.row() == row, qPrintable(grid));
        QVERIFY2(QApplication::focusWidget() == view, qPrintable(grid));
        if (auto* list = qobject_cast<Recordset*>(view->model())) {
            QCOMPARE(list->currentRow(), row);
            // The pointer stands on it, and on no other row.
            for (int r = 0; r < list->rowCount(); ++r)
                QCOMPARE(list->headerData(r, Qt::Vertical).toString(), r == row ? QStringLiteral("\u25B6") : QString());
        }
    }
};

QTEST_MAIN(TestRowSelectors)
#include "tst_rowselectors.moc"

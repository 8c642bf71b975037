// The handout and trainer-tip batches: their run tables against the
// choosers' boxes.
#include "output/ChosenHandouts.h"
#include "selection/frmHandoutChooser.h"
#include "selection/frmTipChooser.h"

#include <QSet>
#include <QtTest>

using namespace ChosenHandouts;

namespace {

QSet<void*> flagSet(const std::vector<Chooser::Flag>& flags)
{
    QSet<void*> out;
    for (Chooser::Flag f : flags)
        out.insert(reinterpret_cast<void*>(f));
    return out;
}

QSet<void*> flagSet(const std::vector<Row>& rows)
{
    QSet<void*> out;
    for (const Row& r : rows)
        out.insert(reinterpret_cast<void*>(r.flag));
    return out;
}

} // namespace

class TestChosenHandouts : public QObject {
    Q_OBJECT
private slots:
    // Every box of a chooser has exactly one run, and every run a box.
    void tablesMatchTheirChoosers()
    {
        QCOMPARE(int(handoutRows().size()), 48);
        QCOMPARE(flagSet(handoutRows()).size(), 48);
        QCOMPARE(flagSet(handoutRows()), flagSet(Chooser::flagsOf(Chooser::handoutChooser())));
        QCOMPARE(int(tipRows().size()), 20);
        QCOMPARE(flagSet(tipRows()).size(), 20);
        QCOMPARE(flagSet(tipRows()), flagSet(Chooser::flagsOf(Chooser::tipChooser())));
    }

    void typeDataFiles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("file");
        QTest::newRow("first") << 0 << "QL" << "enfjQL.txt";
        QTest::newRow("at work") << 1 << "QLAW" << "enfpQLAW.txt";
        QTest::newRow("Morvane") << 11 << "16" << "intp16.txt";
        QTest::newRow("last") << 15 << "Stress" << "istpStress.txt";
    }
    void typeDataFiles()
    {
        QFETCH(int, type);
        QFETCH(QString, marker);
        QFETCH(QString, file);
        QCOMPARE(typeDataFile(type, marker), file);
    }
};

QTEST_MAIN(TestChosenHandouts)
#include "tst_chosenhandouts.moc"

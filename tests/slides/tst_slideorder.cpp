// The slide catalogue, the ordering by select clicks and the order in
// which chosen slides are shown.
#include "slides/SlideCatalogue.h"
#include "slides/SlideOrder.h"

#include <QtTest>

namespace {

// "1,2,3..." for the numbers of rows 1 to 19.
QString numbers(const SlideOrder& o)
{
    QStringList n;
    // A fresh order therefore reads "1,2,3,...,19", one number per row.
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        n << QString::number(o.number(row));
    return n.join(u',');
}

// Joins rows in list order, not sorted; an empty list gives an empty string, which the "fresh" and
// "nothing" rows expect.
QString rows(const QList<int>& list)
{
    QStringList n;
    for (int row : list)
        n << QString::number(row);
    return n.join(u',');
}

// Lists ticked rows in ascending row order, so "then another" expects "5,7,9" even though row 7
// was clicked last.
QString tickedRows(const SlideOrder& o)
{
    QList<int> t;
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        if (o.ticked(row))
            t << row;
    return rows(t);
}

// Numbers of all rows: `rest` for every row not named in `given`.
QString numbersWith(const QMap<int, int>& given, int rest)
{
    QStringList n;
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        n << QString::number(given.value(row, rest < 0 ? row : rest));
    return n.join(u',');
}

} // namespace

// Checks that the catalogue maps menu slots to rows and captions, that SlideOrder's numbers,
// ticks, counter and flags follow scripted clicks, and that slidesInOrder sorts ticked rows.
class TestSlideOrder : public QObject {
    Q_OBJECT
private slots:
    // The menu's slots and the rows whose boxes they tick.
    void slotToRow_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("cast") << 1 << 1 << "The &Cast" << "CastofCharacters";
        QTest::newRow("quote") << 2 << 2 << "&Quote from Jung" << "QuotefromJung";
        QTest::newRow("functions") << 6 << 6 << "Functions &of the Personality" << "FunctionsofthePersonality";
        // From slot 7 to slot 15 the row differs from the slot: slot 7 ticks row 13 and slot 15
        // ticks row 7.
        QTest::newRow("E/I words") << 7 << 13 << "&E/I Words" << "GoodEIWords";
        QTest::newRow("S/N words") << 8 << 9 << "&S/N Words" << "GoodSNWords";
        QTest::newRow("T/F words") << 9 << 11 << "&T/F Words" << "GoodTFWords";
        QTest::newRow("J/P words") << 10 << 15 << "&J/P Words" << "GoodJPWords";
        QTest::newRow("E/I explanation") << 11 << 12 << "E/&I Explanation" << "EnergySource";
        QTest::newRow("S/N explanation") << 12 << 8 << "S/&N Explanation" << "PerceivingFunction";
        QTest::newRow("T/F explanation") << 13 << 10 << "T/&F Explanation" << "JudgingFunction";
        QTest::newRow("J/P explanation") << 14 << 14 << "J/&P Explanation" << "LifeStyleOrientation";
        QTest::newRow("dichotomies") << 15 << 7 << "Fo&ur Dichotomies Template" << "4DICHOTOMIES";
        // The doubled ampersand is kept in caption(); plainCaption(18), checked below, turns it
        // into a single "&" and drops the accelerator marker.
        QTest::newRow("pathways") << 18 << 18 << "Temperament Pat&hways && Pitfalls" << "Temperament";
        QTest::newRow("commandments") << 19 << 19 << "Ten Co&mmandments Outline" << "TenCommandmentsofVelsmark";
    }
    void slotToRow()
    {
        QFETCH(int, slot);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(QString, baseName);
        // The slot is only used to find the row; caption and base name are looked up by that row.
        QCOMPARE(SlideCatalogue::rowOfSlot(slot), row);
        QCOMPARE(SlideCatalogue::caption(row), caption);
        QCOMPARE(SlideCatalogue::baseName(row), baseName);
    }

    void everySlotTicksItsOwnRow()
    {
        QSet<int> seen;
        // Nineteen distinct rows from nineteen slots means no two slots share a row and rowOfSlot
        // is one to one over 1 to 19.
        for (int slot = 1; slot <= 19; ++slot)
            seen.insert(SlideCatalogue::rowOfSlot(slot));
        QCOMPARE(seen.size(), 19);
        QVERIFY(!seen.contains(0));
        // Slots outside 1 to 19 give row 0 on either side.
        QCOMPARE(SlideCatalogue::rowOfSlot(0), 0);
        QCOMPARE(SlideCatalogue::rowOfSlot(20), 0);
        QCOMPARE(SlideCatalogue::plainCaption(18), QString("Temperament Pathways & Pitfalls"));
        QCOMPARE(SlideCatalogue::masterFileName(SlideCatalogue::Style::ColorHandouts),
                 QString("AllSlidesColorHandouts.pdf"));
    }

    // Steps: "sK" the select button of row K, "tK"/"uK" row K's box ticked
    // or unticked directly, "nK=V" V typed into row K's order box, "R"
    // Reset All. Numbers: row=number pairs; every other row shows `rest`
    // (-1: its own row number).
    void clicks_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("wantNumbers");
        QTest::addColumn<QString>("wantTicked");
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("editable");
        using M = QMap<int, int>;
        QTest::newRow("fresh") << "" << numbersWith({}, -1) << "" << 0 << false << false;
        // Select clicks number rows 1, 2, 3 in click order, and every other row then shows 0; the
        // counter equals the last number given.
        QTest::newRow("5, 2, 9") << "s5 s2 s9" << numbersWith(M{{5, 1}, {2, 2}, {9, 3}}, 0) << "2,5,9" << 3 << true
                                 << false;
        // Clicking a selected row again unselects it; row 9 moves down from 3 to 2 and the counter
        // drops to 2.
        QTest::newRow("2 again") << "s5 s2 s9 s2" << numbersWith(M{{5, 1}, {9, 2}}, 0) << "5,9" << 2 << true << false;
        QTest::newRow("then another") << "s5 s2 s9 s2 s7" << numbersWith(M{{5, 1}, {9, 2}, {7, 3}}, 0) << "5,7,9"
                                      << 3 << true << false;
        // Taking out the first row closes the gap: row 2 becomes 1 and row 9 becomes 2.
        QTest::newRow("first taken out") << "s5 s2 s9 s5" << numbersWith(M{{2, 1}, {9, 2}}, 0) << "2,9" << 2 << true
                                         << false;
        // A row ticked before any select stays ticked at number 0 once numbering starts, and the
        // counter counts only selects.
        QTest::newRow("preselected row at 0") << "t13 s4" << numbersWith(M{{4, 1}}, 0) << "4,13" << 1 << true
                                              << false;
        // Select on a ticked row that has number 0 unticks it and leaves the counter alone.
        QTest::newRow("unnumbered row unticked") << "t13 s4 s13" << numbersWith(M{{4, 1}}, 0) << "4" << 1 << true
                                                 << false;
        // Row 6, ticked directly after numbering began, gets 0; its select unticks it, so row 3
        // takes 3.
        QTest::newRow("unnumbered after clicks") << "s1 s2 t6 s6 s3" << numbersWith(M{{1, 1}, {2, 2}, {3, 3}}, 0)
                                                 << "1,2,3" << 3 << true << false;
        // Direct ticks alone never start numbering, so every row keeps its own number and the
        // counter stays 0.
        QTest::newRow("direct ticks keep 1 to 19") << "t3 t1 t7 u1" << numbersWith({}, -1) << "3,7" << 0 << false
                                                   << false;
        // Reset All clears ticks and the counter, restores row numbers and is the only step here
        // that makes the boxes editable.
        QTest::newRow("reset all") << "s5 s2 R" << numbersWith({}, -1) << "" << 0 << false << true;
        // Typed numbers are kept as typed, negative or above 19 alike.
        QTest::newRow("typed after reset") << "s5 R n4=-7 n6=40" << numbersWith(M{{4, -7}, {6, 40}}, -1) << "" << 0
                                           << false << true;
        // A select after the reset starts numbering again, turns editing off, and sets the already
        // ticked row 8 to 0.
        QTest::newRow("select after reset") << "s5 R t8 s3" << numbersWith(M{{3, 1}}, 0) << "3,8" << 1 << true
                                            << false;
    }
    void clicks()
    {
        QFETCH(QString, steps);
        QFETCH(QString, wantNumbers);
        QFETCH(QString, wantTicked);
        QFETCH(int, counter);
        QFETCH(bool, started);
        QFETCH(bool, editable);
        SlideOrder o;
        // "R" carries no row, so it is handled before the row is parsed; parts[1] exists only for
        // "n" steps.
        for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
            const QChar kind = step[0];
            if (kind == u'R') {
                o.resetAll();
                continue;
            }
            const QStringList parts = step.mid(1).split(u'=');
            const int row = parts[0].toInt();
            if (kind == u's')
                o.select(row);
            else if (kind == u't' || kind == u'u')
                o.setTicked(row, kind == u't');
            else if (kind == u'n')
                o.setNumber(row, parts[1].toInt());
        }
        // All five checks run once, after the whole script.
        QCOMPARE(numbers(o), wantNumbers);
        QCOMPARE(tickedRows(o), wantTicked);
        QCOMPARE(o.counter(), counter);
        QCOMPARE(o.started(), started);
        QCOMPARE(o.editable(), editable);
    }

    // Ticked rows by number, then by row.
    void order_data()
    {
        QTest::addColumn<QString>("ticks"); // row=number pairs of the ticked rows
        QTest::addColumn<QString>("want");
        QTest::newRow("click order") << "5=1 2=2 9=3" << "5,2,9";
        // Number 0 sorts before 1, so a row ticked before the clicks is shown first.
        QTest::newRow("0 first") << "5=1 2=2 9=3 13=0" << "13,5,2,9";
        // Rows 4 and 8 both have 2, so the lower row comes first: 1, 4, 8.
        QTest::newRow("ties by row") << "8=2 4=2 1=1" << "1,4,8";
        // Numbers are compared as they stand: -2147483648 < -4 < 7 < 25 < 2147483647 gives rows
        // 12, 6, 10, 3, 11.
        QTest::newRow("out of range") << "3=25 6=-4 10=7 11=2147483647 12=-2147483648" << "12,6,10,3,11";
        QTest::newRow("row numbers") << "7=7 1=1 3=3" << "1,3,7";
        QTest::newRow("nothing") << "" << "";
    }
    void order()
    {
        QFETCH(QString, ticks);
        QFETCH(QString, want);
        std::array<bool, 19> ticked{};
        std::array<int, 19> nums{};
        for (int row = 1; row <= 19; ++row)
            nums[static_cast<size_t>(row - 1)] = 100 - row; // unticked rows never count
        for (const QString& t : ticks.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList p = t.split(u'=');
            // Row r lives at index r - 1; slidesInOrder returns row numbers counted from 1.
            const auto i = static_cast<size_t>(p[0].toInt() - 1);
            ticked[i] = true;
            nums[i] = p[1].toInt();
        }
        QCOMPARE(rows(slidesInOrder(ticked, nums)), want);
    }
};

QTEST_MAIN(TestSlideOrder)
#include "tst_slideorder.moc"

// The rows a list holds: rows not read yet hold nothing, a row held keeps
// its values, and removing or adding rows keeps every other row's values
// and held state, also where rows cross from one block to the next.
#include "data/HeldRows.h"

#include <QtTest>

namespace {

QVariantList values(int n)
{
    return {n, QStringLiteral("row %1").arg(n)};
}

// `n` rows, those whose number `held` accepts held with their number.
HeldRows make(size_t n, const std::function<bool(size_t)>& held)
{
    HeldRows rows;
    rows.reset(n);
    for (size_t r = 0; r < n; ++r)
        if (held(r))
            rows.hold(r) = values(int(r));
    return rows;
}

} // namespace

class TestHeldRows : public QObject {
    Q_OBJECT
private slots:
    void heldAndNot()
    {
        const HeldRows rows = make(1000, [](size_t r) { return r == 3 || r == 700; });
        QCOMPARE(rows.size(), size_t(1000));
        QVERIFY(rows.isHeld(3) && rows.isHeld(700));
        QVERIFY(!rows.isHeld(4) && !rows.isHeld(999) && !rows.isHeld(1000));
        QCOMPARE(rows.row(700), values(700));
        QCOMPARE(rows.row(500), QVariantList());
        QCOMPARE(rows.row(5000), QVariantList());
        QCOMPARE(rows.firstNotHeld(), size_t(0));
        QCOMPARE(rows.firstNotHeld(3), size_t(4));
        QCOMPARE(make(300, [](size_t) { return true; }).firstNotHeld(), size_t(300));
    }

    void eraseAndAppend_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("erased");
        QTest::newRow("first of one block") << 10 << 0;
        QTest::newRow("last row") << 300 << 299;
        QTest::newRow("before a block's end") << 600 << 100;
        QTest::newRow("last of a block") << 600 << int(HeldRows::kBlock) - 1;
        QTest::newRow("a block's last row goes") << int(HeldRows::kBlock) + 1 << 7;
    }
    void eraseAndAppend()
    {
        QFETCH(int, size);
        QFETCH(int, erased);
        const auto held = [](size_t r) { return r % 3 != 1; };
        HeldRows rows = make(size_t(size), held);
        rows.erase(size_t(erased));
        QCOMPARE(rows.size(), size_t(size - 1));
        for (int r = 0; r < size - 1; ++r) {
            const size_t was = size_t(r < erased ? r : r + 1);
            QCOMPARE(rows.isHeld(size_t(r)), held(was));
            QCOMPARE(rows.row(size_t(r)), held(was) ? values(int(was)) : QVariantList());
        }
        rows.append(values(-1));
        QCOMPARE(rows.size(), size_t(size));
        QVERIFY(rows.isHeld(size_t(size - 1)));
        QCOMPARE(rows.row(size_t(size - 1)), values(-1));
    }
};

QTEST_MAIN(TestHeldRows)
#include "tst_heldrows.moc"

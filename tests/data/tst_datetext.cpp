// Dates as the program shows them and reads them back, in every window
// and report alike: stored ISO text shown as month/day/year, a typed date
// read in that form or as year-month-day, anything else left as it is.
#include "data/DateText.h"
#include "data/Schema.h"

#include <QtTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // ISO, empty: no date
        QTest::newRow("as shown") << "03/14/2024" << "2024-03-14";
        QTest::newRow("one digit, blanks") << " 3/4/2024 " << "2024-03-04";
        QTest::newRow("dashes") << "12-31-1999" << "1999-12-31";
        QTest::newRow("dots") << "05.31.1970" << "1970-05-31";
        QTest::newRow("two-digit year, this century") << "01/02/24" << "2024-01-02";
        QTest::newRow("two-digit year, the last") << "01/02/30" << "1930-01-02";
        QTest::newRow("this year's digits") << "01/02/25" << "2025-01-02";
        QTest::newRow("year-month-day") << "1970-05-31" << "1970-05-31";
        QTest::newRow("year-month-day, one digit") << "1970-5-3" << "1970-05-03";
        QTest::newRow("day first") << "31/05/1970" << "";
        QTest::newRow("no such day") << "02/30/2024" << "";
        QTest::newRow("three-digit year") << "03/14/024" << "";
        QTest::newRow("words") << "yesterday" << "";
        QTest::newRow("empty") << "" << "";
    }
    void read()
    {
        QFETCH(QString, typed);
        const QDate d = DateText::read(typed, QDate(2025, 6, 1));
        QTEST(d.isValid() ? d.toString(Qt::ISODate) : QString(), "stored");
        // What is shown is read back as the same date.
        if (d.isValid())
            QCOMPARE(DateText::read(DateText::showStored(d.toString(Qt::ISODate)), QDate(2025, 6, 1)), d);
    }

    // A stored text is a date only when the whole of it is one: the day it
    // stands for is what the query builder compares, and what every window
    // and report shows (month/day/year); anything else is shown as it
    // stands and equals no day.
    void stored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("day"); // ISO, empty: no date
        QTest::newRow("ISO date") << QVariant("2024-03-14") << "2024-03-14";
        QTest::newRow("leap day") << QVariant("2024-02-29") << "2024-02-29";
        QTest::newRow("ISO with a time") << QVariant("1970-05-31T08:00:00") << "1970-05-31";
        QTest::newRow("ISO with milliseconds and a zone") << QVariant("2024-03-14T23:59:59.999Z") << "2024-03-14";
        QTest::newRow("ISO, a blank, hours and minutes") << QVariant("2026-11-03 09:30") << "2026-11-03";
        QTest::newRow("as shown") << QVariant("11/03/2026") << "2026-11-03";
        QTest::newRow("one digit, with a time") << QVariant(" 3/7/2026 09:30:00") << "2026-03-07";
        QTest::newRow("with an afternoon time") << QVariant("03/14/2024 9:30:00 PM") << "2024-03-14";
        QTest::newRow("two-digit year") << QVariant("01/02/30") << "1930-01-02";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty") << QVariant("") << "";
        QTest::newRow("no such day") << QVariant("2023-02-29") << "";
        QTest::newRow("day first") << QVariant("14.03.2024") << "";
        QTest::newRow("words") << QVariant("spring 2024") << "";
        // The first ten characters make a date, the rest does not.
        QTest::newRow("a third digit of the day") << QVariant("2024-03-145") << "";
        QTest::newRow("four digits of the day") << QVariant("2024-03-1499") << "";
        QTest::newRow("brackets between") << QVariant("2024)03(14") << "";
        QTest::newRow("words after it") << QVariant("2024-03-14junk") << "";
        QTest::newRow("words after a blank") << QVariant("03/14/2024 junk") << "";
        QTest::newRow("a T and nothing") << QVariant("2024-03-14T") << "";
        QTest::newRow("no such hour") << QVariant("2024-03-14 25:00") << "";
        QTest::newRow("no such minute") << QVariant("03/14/2024 10:60") << "";
        QTest::newRow("thirteen in the afternoon") << QVariant("03/14/2024 13:00 PM") << "";
        QTest::newRow("two dates") << QVariant("2024-03-14 2024-03-15") << "";
    }
    void stored()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, day);
        const QDate d = DateText::readStored(stored, QDate(2025, 6, 1));
        QCOMPARE(d.isValid() ? d.toString(Qt::ISODate) : QString(), day);
        const QString asItStands = stored.isNull() ? QString() : stored.toString();
        QCOMPARE(DateText::showStored(stored, QDate(2025, 6, 1)),
                 day.isEmpty() ? asItStands : QDate::fromString(day, Qt::ISODate).toString("MM/dd/yyyy"));
    }

    void dateColumns()
    {
        QVERIFY(Schema::isDateColumn(QStringLiteral("TAKE_DATE")));
        QVERIFY(Schema::isDateColumn(QStringLiteral("birth_date")));
        QVERIFY(!Schema::isDateColumn(QStringLiteral("NOTES")));
        QVERIFY(!Schema::isDateColumn(QStringLiteral("DATE")));
    }
};

QTEST_MAIN(TestDateText)
#include "tst_datetext.moc"

// Storing the grouping board's box marks: the letters of the placed people,
// "X" for everyone else in the file, only changed rows rewritten, and
// nothing stored when any row fails.
#include "DataFixture.h"

#include "data/BoxMarks.h"
#include "data/Database.h"
#include "support/TestEnv.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// A throwaway test world: a temporary environment, a data file with two groups that is linked as
// the current data, and one person per given mark; `ids` holds their PartIDs in the order they
// were inserted.
struct World {
    TestEnv env;
    QString file;
    QList<qint64> ids;

    // Five people whose marks start as given (an invalid QVariant: none).
    explicit World(const QVariantList& marks)
    {
        QVERIFY2(Database::ensureProgramDatabases().isEmpty(), "program databases");
        file = DataFixture::makeDataFile(env.path(QStringLiteral("People.mdb")), {"Acme|Sales|G", "Birch|Pilots|M"});
        // The link makes this file the one `Database::open()` reaches in `store()`, so the marks
        // are written through the program's own connection.
        QVERIFY(Database::writeLinks(file).isEmpty());
        Database::Connection c = Database::openFile(file);
        for (int i = 0; i < marks.size(); ++i) {
            // `GroupID` `2 + i % 2` alternates people between the file's two groups (0 → 2, 1 → 3,
            // 2 → 2), so the marks span more than one group.
            const auto id = Database::insertRow(c.db(), QStringLiteral("MBTI"),
                                                {{QStringLiteral("GroupID"), 2 + i % 2},
                                                 {QStringLiteral("LAST_NAME"), QStringLiteral("P%1").arg(i)},
                                                 {QStringLiteral("Field6"), marks.at(i)}});
            QVERIFY(id);
            ids << *id;
        }
    }
    void exec(const QString& sql)
    {
        Database::Connection c = Database::openFile(file);
        QSqlQuery q(c.db());
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QStringList marks() const
    {
        QStringList out;
        Database::Connection c = Database::openFile(file, true);
        // Ordering by `PartID` lines the marks up with `ids` and with the order of the
        // constructor's marks.
        const auto rows = Database::readAll(c.db(), QStringLiteral("SELECT Field6 FROM MBTI ORDER BY PartID"));
        for (const QSqlRecord& r : *rows)
            out << (r.value(0).isNull() ? QStringLiteral("<null>") : r.value(0).toString());
        return out;
    }
    bool store(const std::vector<BoxMarks::Placed>& placed, QString* error = nullptr)
    {
        // `store` returns only a bool, so a connection that can't open stops the run here rather
        // than reading as a failed store.
        Database::Connection c = Database::open();
        if (!c.isOpen())
            qFatal("%s", qPrintable(c.error()));
        return BoxMarks::store(c.db(), placed, error);
    }
};

// An invalid `QVariant` written to `Field6` reads back as a null mark, shown as "<null>".
const QVariant kNone;

} // namespace

class TestBoxMarks : public QObject {
    Q_OBJECT
private slots:
    void lettersAndX();
    void onlyChangedRowsAreRewritten();
    void failureStoresNothing();
};

void TestBoxMarks::lettersAndX()
{
    // Six people, with marks of none, E, X, N, Dr and empty text. After placing the first three,
    // every other row becomes X, whatever it held before.
    World w({kNone, "E", "X", "N", "Dr", ""});
    QString err;
    QVERIFY2(w.store({{w.ids[0], QLatin1Char('N')}, {w.ids[1], QLatin1Char('E')}, {w.ids[2], QLatin1Char('P')}}, &err),
             qPrintable(err));
    QCOMPARE(w.marks(), QStringList({"N", "E", "P", "X", "X", "X"}));
    // A later Print over the earlier letters: its own letters, "X" for
    // everyone it did not place.
    QVERIFY(w.store({{w.ids[4], QLatin1Char('S')}}));
    QCOMPARE(w.marks(), QStringList({"X", "X", "X", "X", "S", "X"}));
    // With no one placed, every row in the file is marked X.
    QVERIFY(w.store({}));
    QCOMPARE(w.marks(), QStringList({"X", "X", "X", "X", "X", "X"}));
}

void TestBoxMarks::onlyChangedRowsAreRewritten()
{
    World w({kNone, "E", "X", "N", "X"});
    w.exec(QStringLiteral("CREATE TABLE Rewritten (PartID INTEGER)"));
    // The trigger logs each `PartID` whose `Field6` is updated. The expected log is ids[0] (null
    // to X), ids[2] (X to T) and ids[3] (N to X). ids[1] already holds E and ids[4] already holds
    // X, so neither is logged.
    w.exec(QStringLiteral("CREATE TRIGGER CountRewrites AFTER UPDATE OF Field6 ON MBTI "
                          "BEGIN INSERT INTO Rewritten VALUES (NEW.PartID); END"));
    QVERIFY(w.store({{w.ids[1], QLatin1Char('E')}, {w.ids[2], QLatin1Char('T')}}));
    QCOMPARE(w.marks(), QStringList({"X", "E", "T", "X", "X"}));
    QCOMPARE(DataFixture::scalar(w.file, QStringLiteral("SELECT group_concat(PartID) FROM "
                                                        "(SELECT PartID FROM Rewritten ORDER BY PartID)")),
             QStringLiteral("%1,%2,%3").arg(w.ids[0]).arg(w.ids[2]).arg(w.ids[3]));
}

void TestBoxMarks::failureStoresNothing()
{
    World w({"E", kNone, "N", "X"});
    // The last row refuses its new mark after the others have been written.
    w.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE OF Field6 ON MBTI WHEN NEW.PartID = %1 "
                          "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
               .arg(w.ids[3]));
    QString err;
    QVERIFY(!w.store({{w.ids[0], QLatin1Char('S')}, {w.ids[3], QLatin1Char('J')}}, &err));
    QVERIFY2(err.contains(QLatin1String("disk full")), qPrintable(err));
    // ids[0] still holds E even though its update runs before the refused row, so the whole store
    // is undone as one.
    QCOMPARE(w.marks(), QStringList({"E", "<null>", "N", "X"}));
    // The same without the refused row goes through.
    QVERIFY(w.store({{w.ids[0], QLatin1Char('S')}}));
    // The null, N and X rows all become X.
    QCOMPARE(w.marks(), QStringList({"S", "X", "X", "X"}));
}

QTEST_GUILESS_MAIN(TestBoxMarks)
#include "tst_boxmarks.moc"

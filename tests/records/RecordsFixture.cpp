/*
 * Sets up a test data file, fills it, and opens data entry on it. The constructor prepares the
 * program databases, creates an empty People.mdb in the test environment, links it, and installs
 * the record windows. Any error string from these steps stops the test run with qFatal. Rows go in
 * through Database::insertRow, and each method opens its own connection. pick stores a group
 * choice in Global::group, which must be set before open shows frmDataEntry through the Navigator.
 */
#include "RecordsFixture.h"

#include "data/DataFile.h"
#include "data/Database.h"
#include "platform/Navigator.h"
#include "records/RecordWindows.h"
#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

RecordsFixture::RecordsFixture()
{
    // Each step returns an error text, empty on success, and the steps depend on one another, so
    // the first failure aborts rather than letting later steps run on a half-made setup.
    QString err = Database::ensureProgramDatabases();
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    dataFile = env.path(QStringLiteral("People.mdb"));
    err = DataFile::createEmpty(dataFile);
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    err = Database::writeLinks(dataFile);
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    RecordWindows::install();
}

int RecordsFixture::addGroup(const QString& company, const QString& group, const QString& form)
{
    // Function-static, so the counter is shared by every fixture in the process. GroupIDs run 2,
    // 3, 4 and so on, and never repeat between test rows.
    static int next = 2;
    const int id = next++;
    Database::Connection c = Database::openFile(dataFile);
    QString err;
    if (!Database::insertRow(c.db(), QStringLiteral("Groups"),
                             {{QStringLiteral("GroupID"), id},
                              {QStringLiteral("Company"), company},
                              {QStringLiteral("Group"), group},
                              {QStringLiteral("Form"), form}},
                             &err))
        qFatal("%s", qPrintable(err));
    return id;
}

qint64 RecordsFixture::addPerson(int groupId, const QString& first, const QString& last, const QVariantMap& more)
{
    // The caller's extra columns are copied first. GroupID, FIRST_NAME and LAST_NAME are inserted
    // after them, so they override any same keys in more.
    QVariantMap v = more;
    v.insert(QStringLiteral("GroupID"), groupId);
    v.insert(QStringLiteral("FIRST_NAME"), first);
    v.insert(QStringLiteral("LAST_NAME"), last);
    Database::Connection c = Database::openFile(dataFile);
    QString err;
    // For MBTI the result is the new PartID, and an empty result means the insert failed with err
    // set.
    const auto id = Database::insertRow(c.db(), QStringLiteral("MBTI"), v, &err);
    if (!id)
        qFatal("%s", qPrintable(err));
    return *id;
}

qint64 RecordsFixture::addValidPerson(int groupId, const QString& first, const QString& last)
{
    // A Form G person with preferences E, S, T and J. All four scores (21, 15, 9, 11) are odd,
    // which the record check in the activation tests requires.
    return addPerson(groupId, first, last,
                     {{QStringLiteral("GENDER"), QStringLiteral("F")},
                      {QStringLiteral("EI"), QStringLiteral("E")},
                      {QStringLiteral("EISCORE"), 21},
                      {QStringLiteral("SN"), QStringLiteral("S")},
                      {QStringLiteral("SNSCORE"), 15},
                      {QStringLiteral("TF"), QStringLiteral("T")},
                      {QStringLiteral("TFSCORE"), 9},
                      {QStringLiteral("JP"), QStringLiteral("J")},
                      {QStringLiteral("JPSCORE"), 11},
                      {QStringLiteral("TAKE_DATE"), QStringLiteral("2023-05-17")},
                      {QStringLiteral("Form"), QStringLiteral("G")}});
}

void RecordsFixture::pick(int groupId, const QString& form, const QString& company, const QString& group)
{
    // The flags follow from the form letter: "G" gives false and false, "M" gives true and false,
    // and any other letter, for example "X", gives true and true.
    Global::group.gGroupId = groupId;
    Global::group.gCompany = company;
    Global::group.gGroupName = group;
    Global::group.gFormMPeople = form != QLatin1String("G");
    Global::group.gThirdFormGroup = form != QLatin1String("G") && form != QLatin1String("M");
}

frmDataEntry* RecordsFixture::open()
{
    // showModal is followed by a lookup of the loaded window. qobject_cast yields null if no
    // frmDataEntry is loaded.
    Navigator::instance().showModal(QStringLiteral("frmDataEntry"));
    return qobject_cast<frmDataEntry*>(Navigator::instance().loaded(QStringLiteral("frmDataEntry")));
}

QVariant RecordsFixture::stored(qint64 partId, const QString& column) const
{
    // On a failed query or no matching row this returns the text "<no row>", so a comparison with
    // a real value fails instead of matching a null.
    Database::Connection c = Database::openFile(dataFile, true);
    const auto rows = Database::readAll(c.db(), QStringLiteral("SELECT * FROM MBTI WHERE PartID = ?"), {partId});
    if (!rows || rows->empty())
        return QStringLiteral("<no row>");
    // With several rows, only the first is used.
    return rows->front().value(column);
}

int RecordsFixture::peopleIn(int groupId) const
{
    Database::Connection c = Database::openFile(dataFile, true);
    const auto rows = Database::readAll(c.db(), QStringLiteral("SELECT COUNT(*) FROM MBTI WHERE GroupID = ?"), {groupId});
    // -1 marks a failed query, kept apart from a real count of 0.
    return rows && !rows->empty() ? rows->front().value(0).toInt() : -1;
}

void RecordsFixture::exec(const QString& sql) const
{
    Database::Connection c = Database::openFile(dataFile);
    QSqlQuery q(c.db());
    // Aborts the run with the database's error text if the statement fails.
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
}

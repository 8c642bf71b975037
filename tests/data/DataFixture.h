#pragma once
// Small files for the data tests, made in a test's temporary folder.
#include <QString>
#include <QStringList>

namespace DataFixture {

// A data file from the schema with the given groups ("Company|Group|Form")
// and no people. Fails the test (QFAIL-style via qFatal) when it can't.
QString makeDataFile(const QString& path, const QStringList& groups = {});
// A text file that is no database.
QString makeTextFile(const QString& path);
// An SQLite file holding only the given tables (each with one column "x").
QString makeSqliteFile(const QString& path, const QStringList& tables);
// Spoils the file at `path` as a full disk, a killed run or a careless
// hand does: "empty" (no bytes left), "cut short" (its first half left),
// "header only" (its first 50 bytes left), "text" (a letter in its place),
// "malformed" (its second page overwritten with noise), "another program's"
// (another program's database in its place).
void spoil(const QString& path, const QString& how);
// The bytes of a file (empty when it can't be read).
QByteArray bytesOf(const QString& path);
// One value of a database file (first column of the first row), or an
// invalid text when the statement fails.
QString scalar(const QString& path, const QString& sql);

} // namespace DataFixture

#pragma once
// A program folder with the program's databases, a data file of our own
// linked as the current one, groups and people put in through the data
// layer, and the data entry window opened for a group.
#include "support/TestEnv.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class frmDataEntry;

class RecordsFixture {
public:
    RecordsFixture();

    // A group with the given form letter ("G", "M" or another); its GroupID.
    int addGroup(const QString& company, const QString& group, const QString& form);
    // A person of the group; its PartID.
    qint64 addPerson(int groupId, const QString& first, const QString& last, const QVariantMap& more = {});
    // A complete, valid Form G person.
    qint64 addValidPerson(int groupId, const QString& first, const QString& last);
    // What the group picker stores for a group.
    void pick(int groupId, const QString& form, const QString& company = QStringLiteral("Acme"),
              const QString& group = QStringLiteral("Team"));
    // Shows the data entry window for the picked group (non-blocking).
    frmDataEntry* open();

    // A stored value of a person, read straight from the data file.
    QVariant stored(qint64 partId, const QString& column) const;
    int peopleIn(int groupId) const;
    // Runs a statement on the data file (e.g. a trigger that refuses writes).
    void exec(const QString& sql) const;

    TestEnv env{true};
    QString dataFile;
};

#include "platform/SettingsStore.h"

#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace SettingsStore {
namespace {

QString& pathOverride()
{
    static QString p;
    return p;
}

// Whether the user has been told that the file can't be written.
bool& told()
{
    static bool t = false;
    return t;
}

// The spelling written for keys the program knows; any other key is stored
// as first written.
QString canonical(const QString& key)
{
    static const QStringList known = {
        QStringLiteral("WherePrint"), QStringLiteral("WhatPrint"), QStringLiteral("WhichPrint"),
        QStringLiteral("SoundOn"), QStringLiteral("ClosePrint"), QStringLiteral("WhoAmI"),
        QStringLiteral("DefaultForm"), QStringLiteral("CutOff"), QStringLiteral("PPViewLocation"),
        QStringLiteral("WViewLocation"), QStringLiteral("DataPath"), QStringLiteral("UseWP"),
        QStringLiteral("UsePPViewer"), QStringLiteral("UseWordViewer"), QStringLiteral("PrintTemperament"),
        QStringLiteral("Title"), QStringLiteral("Suffix"), QStringLiteral("MRU0"), QStringLiteral("MRU1"),
        QStringLiteral("MRU2"), QStringLiteral("MRU3")};
    for (const QString& k : known)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    return key;
}

QSettings open()
{
    return QSettings(filePath(), QSettings::IniFormat);
}

// Writes what `s` holds to the file; the first time that fails in a run
// the user hears of it, since nothing written is there at the next start.
void store(QSettings& s)
{
    s.sync();
    if (s.status() == QSettings::NoError || told())
        return;
    told() = true;
    Ui::message(kNotWrittenText.arg(QDir::toNativeSeparators(filePath())), Ui::Buttons::Ok, Ui::Icon::Exclamation);
}

// Every stored spelling of the key in the section.
QStringList spellings(QSettings& s, const QString& section, const QString& key)
{
    QStringList out;
    s.beginGroup(section);
    for (const QString& k : s.childKeys())
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            out << k;
    s.endGroup();
    return out;
}

} // namespace

QString filePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Velsmark/") + kApp + QStringLiteral(".ini"));
}

void setFilePath(const QString& path)
{
    pathOverride() = path;
    told() = false;
}

QString read(const QString& key, const QString& section)
{
    QSettings s = open();
    const QStringList found = spellings(s, section, key);
    if (found.isEmpty())
        return {};
    return s.value(section + u'/' + found.first()).toString();
}

bool exists(const QString& key, const QString& section)
{
    QSettings s = open();
    return !spellings(s, section, key).isEmpty();
}

void write(const QString& key, const QString& value, const QString& section)
{
    QSettings s = open();
    const QStringList stored = spellings(s, section, key);
    // The file already says exactly this: writing it again would only
    // rewrite and flush the whole file to disk (several times at each start).
    const QString name = canonical(key);
    if (stored == QStringList{name}) {
        const QVariant now = s.value(section + u'/' + name);
        if (now.typeId() == QMetaType::QString && now.toString() == value)
            return;
    }
    for (const QString& k : stored)
        s.remove(section + u'/' + k);
    s.setValue(section + u'/' + name, value);
    store(s);
}

void remove(const QString& key, const QString& section)
{
    QSettings s = open();
    for (const QString& k : spellings(s, section, key))
        s.remove(section + u'/' + k);
    store(s);
}

QStringList keys(const QString& section)
{
    QSettings s = open();
    s.beginGroup(section);
    QStringList k = s.childKeys();
    s.endGroup();
    return k;
}

} // namespace SettingsStore

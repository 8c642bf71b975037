#pragma once
// The user's settings: text values under (application, section, key),
// per user, in an INI file. Keys match without regard to case; one spelling
// is stored.
#include <QString>
#include <QStringList>

namespace SettingsStore {

inline const QString kApp = QStringLiteral("The Velsmark ZiviRez");
inline const QString kSection = QStringLiteral("Defaults");

// The INI file in use. Tests point it at a temporary folder.
QString filePath();
void setFilePath(const QString& path);

// Told once in a run, at the first write or removal the file does not
// take (a read-only file or folder): what is not written is lost at the
// next start. %1 is the file.
inline const QString kNotWrittenText = QStringLiteral(
    "The settings file %1 can't be written, so changes to the program defaults and to the list of recent files "
    "are not kept.");

// The stored text, or the empty text when the key does not exist.
QString read(const QString& key, const QString& section = kSection);
bool exists(const QString& key, const QString& section = kSection);
void write(const QString& key, const QString& value, const QString& section = kSection);
void remove(const QString& key, const QString& section = kSection);
// The keys stored in a section, each in its stored spelling.
QStringList keys(const QString& section = kSection);

} // namespace SettingsStore

#include "output/ReportFinder.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace Report {
namespace {

QString withoutExtension(const QString& name)
{
    return name.endsWith(QStringLiteral(".rsw"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

// The file in `folder` whose bare name has the key, if any.
QString fileWithKey(const QString& folder, const QString& key)
{
    if (key.isEmpty())
        return {};
    const QDir dir(folder);
    const QStringList all = dir.entryList(QDir::Files);
    for (const QString& f : all)
        if (f.endsWith(QStringLiteral(".rsw"), Qt::CaseInsensitive) && nameKey(withoutExtension(f)) == key)
            return dir.filePath(f);
    return {};
}

} // namespace

QString nameKey(const QString& name)
{
    QString k;
    k.reserve(name.size());
    // An apostrophe counts for nothing, so that a name written with a blank
    // in its place ("Teacher s") finds the definition of "Teacher's".
    for (QChar c : name)
        if (!c.isSpace() && c != u'_' && c != u'-' && c != u'\'' && c != u'\u2019')
            k += c.toLower();
    return k;
}

QString definitionFileName(const QString& reportFile)
{
    const QString bare = QFileInfo(QString(reportFile).replace(u'\\', u'/')).fileName();
    return withoutExtension(bare) + QStringLiteral(".RSW");
}

std::optional<Found> findDefinition(const QString& reportFile, const QStringList& folders)
{
    // Names built the Windows way ("…\\Reports\\X.rsw") are read with "/".
    const QString given = QString(reportFile).replace(u'\\', u'/').trimmed();
    if (given.isEmpty())
        return std::nullopt;
    QStringList searched = folders;
    QString bare = given;
    if (given.contains(u'/')) {
        // A name with a folder: an absolute path as it stands, a relative
        // one inside the report folders; either way matched without regard
        // to case.
        const QFileInfo fi(given);
        const QString name = fi.fileName();
        if (QDir::isAbsolutePath(given)) {
            searched = {fi.path()};
        } else {
            QStringList inFolders;
            for (const QString& f : folders)
                inFolders << QDir(f).filePath(fi.path());
            searched = inFolders;
        }
        bare = name;
    }
    const QString name = withoutExtension(bare);

    for (const QString& folder : searched) {
        const QString folderPath = Paths::resolve(QString(), folder);
        // The name as it stands (".RSW" added when missing).
        for (const QString& candidate : {bare, name + QStringLiteral(".RSW")}) {
            const QString p = Paths::resolve(folderPath, candidate);
            if (QFileInfo(p).isFile() && p.endsWith(QStringLiteral(".rsw"), Qt::CaseInsensitive))
                return Found{p, {}};
        }
        if (const QString p = fileWithKey(folderPath, nameKey(name)); !p.isEmpty())
            return Found{p, {}};
    }
    // The base name behind the markers: fewest markers first.
    struct Variant {
        QString prefix;
        QString suffix;
    };
    static const QList<QString> prefixes = {QString(), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("MC"), QStringLiteral("CM")};
    static const QList<QString> suffixes = {QString(), QStringLiteral(" C"), QStringLiteral(" E")};
    QList<Variant> variants;
    for (int markers = 1; markers <= 3; ++markers)
        for (const QString& pre : prefixes)
            for (const QString& suf : suffixes)
                if (pre.size() + (suf.isEmpty() ? 0 : 1) == markers)
                    variants << Variant{pre, suf};
    for (const Variant& v : variants) {
        if (!name.startsWith(v.prefix) || !name.endsWith(v.suffix) || name.size() <= v.prefix.size() + v.suffix.size())
            continue;
        const QString base = name.mid(v.prefix.size(), name.size() - v.prefix.size() - v.suffix.size());
        for (const QString& folder : searched) {
            const QString p = fileWithKey(Paths::resolve(QString(), folder), nameKey(base));
            if (p.isEmpty())
                continue;
            Found f{p, {}};
            f.flags.colour = v.prefix.contains(u'C');
            f.flags.formM = v.prefix.contains(u'M');
            f.flags.company = v.suffix == QStringLiteral(" C");
            f.flags.everyone = v.suffix == QStringLiteral(" E");
            return f;
        }
    }
    return std::nullopt;
}

} // namespace Report

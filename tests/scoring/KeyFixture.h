#pragma once
// The made-up pair of answer keys kept with the tests. They have the whole
// structure of the real keys but made-up items, so they give plausible but
// false results and are never installed.
#include "scoring/AnswerKeys.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace KeyFixture {

inline QString folder() { return QStringLiteral(ZR_TEST_KEYS); }

inline QByteArray text(const QString& fileName)
{
    QFile f(QDir(folder()).filePath(fileName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a key file into a folder.
inline bool write(const QString& dir, const QString& fileName, const QByteArray& content)
{
    QFile f(QDir(dir).filePath(fileName));
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// Both made-up keys into a folder under their usual names.
inline bool install(const QString& dir)
{
    return write(dir, Scoring::kFormMKeyFile, text(Scoring::kFormMKeyFile))
           && write(dir, Scoring::kFormGKeyFile, text(Scoring::kFormGKeyFile));
}

inline Scoring::FormMKey formM() { return *Scoring::parseFormMKey(text(Scoring::kFormMKeyFile), nullptr); }
inline Scoring::FormGKey formG() { return *Scoring::parseFormGKey(text(Scoring::kFormGKeyFile), nullptr); }

// Counts as a short text: the poles that have points, then the word-pair
// points ("T1 wp T1"; "" when nothing scored).
inline QString countsText(const Scoring::Counts& c)
{
    QStringList raw, wp;
    for (int p = 0; p < 8; ++p) {
        const QChar pole = QChar::fromLatin1(Scoring::kPoleLetters[p]);
        if (c.raw[p])
            raw << QStringLiteral("%1%2").arg(pole).arg(c.raw[p]);
        if (c.wordPair[p])
            wp << QStringLiteral("%1%2").arg(pole).arg(c.wordPair[p]);
    }
    QString s = raw.join(QLatin1Char(' '));
    if (!wp.isEmpty())
        s += QStringLiteral(" wp ") + wp.join(QLatin1Char(' '));
    return s;
}

} // namespace KeyFixture

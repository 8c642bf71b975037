#pragma once
// Files as bytes, for tests that check what a write left on the disk.
// Header only.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QString>

namespace FileBytes {

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file's bytes, or "(no file)" when it can't be read, so that a file
// that is gone never passes for an empty one.
inline QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// A whole PDF of `pages` pages that each say `text`.
inline QByteArray pdf(const QString& text, int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
    QPainter p(&w);
    for (int n = 1; n <= pages; ++n) {
        if (n > 1)
            w.newPage();
        p.drawText(QPointF(200, 200), text);
    }
    p.end();
    return bytes;
}

// A whole PDF of one page that says `text`.
inline QByteArray onePagePdf(const QString& text)
{
    return pdf(text, 1);
}

} // namespace FileBytes

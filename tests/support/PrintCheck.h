#pragma once
// What print tests look at: the pages of a PDF file a print wrote, and the
// print previews a run opens. Header only: a test that includes it links
// Qt PDF and Qt Print Support itself.
#include <QApplication>
#include <QList>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace PrintCheck {

// The text of every page of a PDF file, page by page (nothing when it
// cannot be read).
inline QStringList pdfPages(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages << doc.getAllText(i).text();
    return pages;
}

// Hands every print preview a run opens to `onPreview`, once each, from
// inside the preview's own modal loop, with how many have been seen. Each
// look is a new single shot, so a preview opened inside a handler is seen
// too.
class PreviewWatch : public QObject {
public:
    explicit PreviewWatch(std::function<void(QPrintPreviewDialog*, int)> onPreview)
        : m_onPreview(std::move(onPreview))
    {
        next();
    }
    int seen() const { return int(m_seen.size()); }

private:
    void next()
    {
        QTimer::singleShot(1, this, [this] { look(); });
    }
    void look()
    {
        next();
        auto* p = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!p || m_seen.contains(p))
            return;
        m_seen << p;
        m_onPreview(p, seen());
    }

    std::function<void(QPrintPreviewDialog*, int)> m_onPreview;
    QList<QPointer<QPrintPreviewDialog>> m_seen;
};

} // namespace PrintCheck

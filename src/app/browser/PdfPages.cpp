#include "app/browser/PdfPages.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace PdfPages {

QByteArray arranged(const QByteArray& pdf, const QList<int>& sheets)
{
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper tree(doc);
        // Each page carries what it took from the tree above it, so that it
        // stands on its own wherever it goes.
        tree.pushInheritedAttributesToPage();
        const std::vector<QPDFPageObjectHelper> pages = tree.getAllPages();
        for (const int n : sheets)
            if (n < 1 || size_t(n) > pages.size())
                return {};
        for (const QPDFPageObjectHelper& page : pages)
            tree.removePage(page);
        std::vector<bool> placed(pages.size(), false);
        for (const int n : sheets) {
            QPDFPageObjectHelper page = pages[size_t(n - 1)];
            // A page printed again is a page of its own that shares the
            // first one's contents: one page object may stand in the tree
            // only once.
            tree.addPage(placed[size_t(n - 1)] ? page.shallowCopyPage() : page, false);
            placed[size_t(n - 1)] = true;
        }
        // Only what the pages placed use is written.
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception&) {
        // A document qpdf can't read or write (it tells why by throwing).
        return {};
    }
}

} // namespace PdfPages

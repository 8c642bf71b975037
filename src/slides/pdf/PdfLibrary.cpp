// The PDF library the program loads when slides are first read.
#include "slides/PdfPages.h"

#include <QPdfDocument>

namespace {

// Wraps one QPdfDocument behind the PdfPages interface, each call forwarding to it.
class QtPdfPages : public PdfPages {
public:
    // Folds Qt's load errors into the program's kinds: a wrong password and an unsupported
    // security scheme both become Password, and any error not listed becomes Other.
    Problem load(const QString& path) override
    {
        switch (m_doc.load(path)) {
        case QPdfDocument::Error::None:
            return Problem::None;
        case QPdfDocument::Error::IncorrectPassword:
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return Problem::Password;
        case QPdfDocument::Error::FileNotFound:
            return Problem::NotFound;
        case QPdfDocument::Error::InvalidFileFormat:
            return Problem::Invalid;
        default:
            return Problem::Other;
        }
    }
    int pageCount() const override { return m_doc.pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_doc.pagePointSize(page); }
    QImage render(int page, const QSize& size) override { return m_doc.render(page, size); }

private:
    QPdfDocument m_doc;
};

} // namespace

// Exported with C linkage so it can be found by name once the library is loaded; it hands back a
// new object by raw pointer.
extern "C" Q_DECL_EXPORT PdfPages* zivirez_create_pdf_pages()
{
    return new QtPdfPages;
}

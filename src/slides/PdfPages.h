#pragma once
// The pages of a PDF file. They are read by the program's PDF library
// (zivirez_pdf.so beside the program), loaded when slides are first read:
// it brings a PDF engine and Qt's network module, which a start of the
// program and every other window do without.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

class PdfPages {
public:
    enum class Problem { None, Password, NotFound, Invalid, Other };

    virtual ~PdfPages() = default;
    virtual Problem load(const QString& path) = 0;
    virtual int pageCount() const = 0;
    // Page `page` (from 0), in points.
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual QImage render(int page, const QSize& size) = 0;

    // A reader from the library; null, with the reason, when the library
    // cannot be loaded.
    static std::unique_ptr<PdfPages> create(QString* why);
};

// The library's one entry point.
extern "C" {
using CreatePdfPages = PdfPages* (*)();
}
inline constexpr char kCreatePdfPages[] = "zivirez_create_pdf_pages";

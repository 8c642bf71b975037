#include "slides/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const QString kLibraryName = QStringLiteral("zivirez_pdf.so");

// Beside the program; a program or test run from the build tree finds the
// library where it was built.
QString libraryPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kLibraryName);
#ifdef ZIVIREZ_PDF_LIBRARY
    if (!QFileInfo::exists(beside) && QFileInfo::exists(QStringLiteral(ZIVIREZ_PDF_LIBRARY)))
        return QStringLiteral(ZIVIREZ_PDF_LIBRARY);
#endif
    return beside;
}

} // namespace

std::unique_ptr<PdfPages> PdfPages::create(QString* why)
{
    static CreatePdfPages make = nullptr;
    if (!make) {
        // Loaded once; the library stays for the rest of the run.
        QLibrary lib(libraryPath());
        if (!lib.load()) {
            if (why)
                *why = QStringLiteral("the PDF library could not be loaded: %1").arg(lib.errorString());
            return nullptr;
        }
        make = reinterpret_cast<CreatePdfPages>(lib.resolve(kCreatePdfPages));
        if (!make) {
            if (why)
                *why = QStringLiteral("%1 is not the PDF library").arg(QDir::toNativeSeparators(lib.fileName()));
            return nullptr;
        }
    }
    return std::unique_ptr<PdfPages>(make());
}

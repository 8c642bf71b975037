#include "platform/Printing.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace Printing {
namespace {

std::unique_ptr<QPrinter>& heldPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

std::unique_ptr<QPrinter> keptPrinter()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString file = SettingsStore::read(kPrinterFileKey);
    const QString name = SettingsStore::read(kPrinterKey);
    if (!file.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
    } else if (!name.isEmpty() && p->printerName() != name) {
        if (QPrinterInfo::availablePrinterNames().contains(name)) {
            p->setPrinterName(name);
        } else {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setPrinterName(QString());
        }
    }
    return p;
}

} // namespace

QPrinter& systemPrinter()
{
    std::unique_ptr<QPrinter>& p = heldPrinter();
    if (!p)
        p = keptPrinter();
    return *p;
}

bool setUp()
{
    if (!Ui::printerSetup())
        return false;
    const QPrinter& p = systemPrinter();
    const QString file = fileOf(p);
    SettingsStore::write(kPrinterFileKey, file);
    SettingsStore::write(kPrinterKey, file.isEmpty() ? p.printerName() : QString());
    return true;
}

void resetSystemPrinter()
{
    heldPrinter().reset();
}

QString proposedFile(const QString& folder, const QString& name)
{
    const auto plain = Paths::plainFileName(QString(name).replace(u'/', u'-').replace(u'\\', u'-'));
    if (!plain)
        return {};
    return QDir(folder).filePath(*plain + QStringLiteral(".pdf"));
}

bool choosePrinter(QPrinter& printer, const QString& folder, QWidget* parent)
{
    QPrintDialog dlg(&printer, parent);
    // The print window's own proposal is the home folder.
    if (fileOf(printer).isEmpty())
        if (auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename")))
            if (const QString proposed = proposedFile(folder, printer.docName()); !proposed.isEmpty())
                file->setText(proposed);
    return dlg.exec() == QDialog::Accepted;
}

bool isSetUp(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return true;
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

bool begin(QPainter& painter, QPrinter& printer)
{
    return isSetUp(printer) && painter.begin(&printer);
}

Copies copies(int own, int chosen, bool writesFile, bool makesCopies)
{
    const int all = std::max(1, own) * std::max(1, chosen);
    if (!writesFile && makesCopies)
        return {1, all};
    return {all, 1};
}

Copies copiesOf(const QPrinter& printer, int own)
{
    return copies(own, printer.copyCount(), !fileOf(printer).isEmpty(), printer.supportsMultipleCopies());
}

bool print(QPrinter& printer, int own, const std::function<bool(QPainter&, int copies)>& paint)
{
    const int before = printer.copyCount();
    const Copies c = copiesOf(printer, own);
    printer.setCopyCount(c.byPrinter);
    QPainter painter;
    bool printed = false;
    if (begin(painter, printer)) {
        printed = paint(painter, c.painted);
        painter.end();
    }
    printer.setCopyCount(before);
    return printed;
}

QString printToFileChoice()
{
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
}

QString printerSetupWay()
{
    return QStringLiteral("in File > Printer Setup... choose \"%1\" and a file name").arg(printToFileChoice());
}

QString noPrinterMessage(const QString& what, const QStringList& ways)
{
    return QStringLiteral("No printer is set up on this computer, so %1 could not be printed. Set up a printer, or "
                          "print to a file: %2, and print again.")
        .arg(what, ways.join(QStringLiteral(", or ")));
}

QRectF textArea(const QPageLayout& layout, int resolution)
{
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = mm.minimumMargins();
    const QMarginsF own = mm.mode() == QPageLayout::FullPageMode ? QMarginsF() : mm.margins();
    const auto edge = [](double a, double b) { return std::max({kPageMarginMm, a, b}); };
    const double perMm = resolution / 25.4;
    const QMarginsF margins(edge(minimum.left(), own.left()) * perMm, edge(minimum.top(), own.top()) * perMm,
                            edge(minimum.right(), own.right()) * perMm, edge(minimum.bottom(), own.bottom()) * perMm);
    const QRectF paint = layout.paintRectPixels(resolution);
    const QRectF area = QRectF(layout.fullRectPixels(resolution)).marginsRemoved(margins).translated(-paint.topLeft());
    // A page too small for the margins is printed on as far as it goes.
    if (area.width() <= 0 || area.height() <= 0)
        return QRectF(QPointF(0, 0), paint.size());
    return area;
}

QString fileOf(const QPrinter& printer)
{
    return printer.outputFileName();
}

QString writeOverQuestion(const QString& path)
{
    return QStringLiteral("The printer prints into the file \"%1\", which already exists. Do you want to replace it?\n\n"
                          "No prints nothing and keeps the file as it is. To print into another file, choose "
                          "\"Choose a Printer\", or set up another file in File > Printer Setup.")
        .arg(path);
}

bool mayWriteOver(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    return Ui::message(writeOverQuestion(path), Ui::Buttons::YesNo, Ui::Icon::Question) == Ui::Answer::Yes;
}

QString writtenMessage(const QString& path, const QStringList& titles)
{
    if (titles.size() == 1)
        return QStringLiteral("\"%1\" was written to the file \"%2\".").arg(titles.first(), path);
    // A long batch is named by its first items and a count of the rest.
    constexpr qsizetype kNamed = 12;
    QStringList lines;
    for (qsizetype i = 0; i < titles.size() && i < kNamed; ++i)
        lines << QStringLiteral("\"%1\"").arg(titles[i]);
    if (titles.size() > kNamed)
        lines << QStringLiteral("and %1 more").arg(titles.size() - kNamed);
    return QStringLiteral("These were written to the file \"%1\", one after the other:\n%2").arg(path, lines.join(u'\n'));
}
}

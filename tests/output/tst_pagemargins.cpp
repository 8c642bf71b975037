// Printed, PDF and previewed report pages keep a reader's margin on every
// side (15 mm, or the printer's own where that is larger): a line of the
// report's full width, the page footer, labels and the eight boxes all lie
// inside it, and a full line still runs from margin to margin.
#include "ReportFixture.h"
#include "output/RSReport.h"
#include "platform/Printing.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral("Velsmark ZiviRez");
constexpr double kPointsPerMm = 72 / 25.4;

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A report whose title, header, rows and footer each fill the line: every
// row ends in "X" at the last of its `width` characters; a bar and a type
// table too.
QByteArray fullWidthReport(int width, bool landscape)
{
    const QByteArray dots(width - 21, '.');
    return "report: Edges\n"
           "from: qryAllData as MBTI\n"
           "sort: PartID\n"
           "orientation: " + QByteArray(landscape ? "landscape" : "portrait") + "\n"
           "width: " + QByteArray::number(width) + "\n"
           "[report title]\n"
           "large bold center | EDGES\n"
           "[page header]\n"
           "bold | HEADER" + QByteArray(width - 7, '-') + "H\n"
           "[detail]\n"
           "| {LAST_NAME,-20}" + dots + "X\n"
           "bar EISCORE EI max=30 width=" + QByteArray::number(width) + "\n"
           "[summary]\n"
           "typetable\n"
           "[page footer]\n"
           "right | Page {page} of {pages}\n";
}

// The eight boxes of the grouping board, placed by the E/I letter.
QByteArray boxReport()
{
    return "report: Boxes\n"
           "from: qryAllData as MBTI\n"
           "boxes: EI\n"
           "sort: LAST_NAME, FIRST_NAME, PartID\n"
           "width: 90\n"
           "[report title]\n"
           "large bold center | Workshop Groups\n"
           "[detail]\n"
           "| {FIRST_NAME} {LAST_NAME}\n"
           "[page footer]\n"
           "right | Page {page} of {pages}\n";
}

// What is printed on a page, in points from the page's top left corner:
// the text's box and whatever else is drawn (frames, bars, shading).
QRectF printedBox(QPdfDocument& doc, int page)
{
    QRectF box = doc.getAllText(page).boundingRectangle();
    const QSizeF size = doc.pagePointSize(page);
    const double scale = 4; // pixels a point
    const QImage rendered = doc.render(page, (size * scale).toSize());
    QImage image(rendered.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, rendered);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right >= 0)
        box |= QRectF(left / scale, top / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale);
    return box;
}

} // namespace

class TestPageMargins : public QObject {
    Q_OBJECT
private slots:
    void pagesKeepTheirMargins_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("printerMargin"); // mm; 0: the PDF printer's own
        QTest::addColumn<bool>("minimum");         // the printer's margin is its minimum
        QTest::addColumn<bool>("preview");
        QTest::addColumn<double>("margin"); // mm expected on every side
        QTest::addColumn<bool>("fills");    // a line runs from margin to margin
        QTest::newRow("portrait, 80") << "Edges" << 80 << false << 0.0 << false << false << 15.0 << true;
        QTest::newRow("landscape, 112") << "Edges" << 112 << true << 0.0 << false << false << 15.0 << true;
        QTest::newRow("portrait, 112") << "Edges" << 112 << false << 0.0 << false << false << 15.0 << true;
        // The font is measured until the line fits, not to within 1 % of it.
        QTest::newRow("portrait, 159") << "Edges" << 159 << false << 0.0 << false << false << 15.0 << true;
        // Smaller print than 4 points rather than a line run off the page.
        QTest::newRow("portrait, 240") << "Edges" << 240 << false << 0.0 << false << false << 15.0 << true;
        // A narrow grid on a wide page: the font is kept small enough for a
        // page to hold its title, header, footer and type table.
        QTest::newRow("landscape, 33") << "Edges" << 33 << true << 0.0 << false << false << 15.0 << false;
        QTest::newRow("landscape, preview") << "Edges" << 112 << true << 0.0 << false << true << 15.0 << true;
        QTest::newRow("printer margin 25 mm") << "Edges" << 80 << false << 25.0 << false << false << 25.0 << true;
        QTest::newRow("printer minimum 20 mm, landscape")
            << "Edges" << 112 << true << 20.0 << true << false << 20.0 << true;
        QTest::newRow("printer margin 5 mm") << "Edges" << 80 << false << 5.0 << false << false << 15.0 << true;
        QTest::newRow("labels") << "Label" << 0 << false << 0.0 << false << false << 15.0 << false;
        QTest::newRow("name tags") << "Name Tag" << 0 << false << 0.0 << false << false << 15.0 << false;
        QTest::newRow("eight boxes") << "Boxes" << 90 << false << 0.0 << false << false << 15.0 << true;
        QTest::newRow("eight boxes, printer margin 25 mm") << "Boxes" << 90 << false << 25.0 << false << false << 25.0 << true;
    }
    void pagesKeepTheirMargins()
    {
        QFETCH(QString, report);
        QFETCH(int, width);
        QFETCH(bool, landscape);
        QFETCH(double, printerMargin);
        QFETCH(bool, minimum);
        QFETCH(bool, preview);
        QFETCH(double, margin);
        QFETCH(bool, fills);

        TestEnv env(true);
        const QString dataFile = env.path(QStringLiteral("people.mdb"));
        QVERIFY(ReportFixture::createLargeDataFile(dataFile, 2, 60));
        const QString reports = QDir(env.programFolder()).filePath(QStringLiteral("Reports"));
        if (report == u"Edges")
            writeFile(QDir(reports).filePath(QStringLiteral("Edges.RSW")), fullWidthReport(width, landscape));
        else if (report == u"Boxes")
            writeFile(QDir(reports).filePath(QStringLiteral("Boxes.RSW")), boxReport());
        RSReport::resetHooks();
        RSReport::setDataSourceResolver([&](const QString& source) -> std::optional<RSReport::DataSourceConnection> {
            if (source != kSource)
                return std::nullopt;
            return RSReport::DataSourceConnection{{}, ReportFixture::open(QStringLiteral("margins"), dataFile), {}, {}};
        });

        const QString pdf = env.path(QStringLiteral("pages.pdf"));
        const auto toPdf = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (printerMargin > 0) {
                const QMarginsF m(printerMargin, printerMargin, printerMargin, printerMargin);
                printer.setPageLayout(QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                                                  m, QPageLayout::Millimeter, minimum ? m : QMarginsF()));
            }
        };
        QPrinter& system = Printing::systemPrinter();
        const QPageLayout before = system.pageLayout();
        RSReport::setPreviewHook([&](QPrinter& printer, const QString&, const std::function<void(QPrinter*)>& paint) {
            toPdf(printer);
            paint(&printer);
        });
        if (!preview)
            toPdf(system);
        auto e = RSReport::create();
        e->setReportFolder(reports + u'/');
        e->setSecondFolder(reports);
        e->setDataFile(reports + u'/');
        e->setDataSource(kSource);
        e->setDestination(preview ? 1 : 2);
        e->setFilterKind(0);
        e->setPrinterChoice(QStringLiteral("DEFAULT"));
        e->setReportFile(report + QStringLiteral(".RSW"));
        e->setRunAction(1);
        system.setOutputFileName(QString());
        system.setOutputFormat(QPrinter::NativeFormat);
        system.setPageLayout(before);
        RSReport::resetHooks();
        QCOMPARE(env.ui->texts(), QStringList{});

        QPdfDocument doc;
        QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
        QVERIFY(doc.pageCount() >= 1);
        const double inset = margin * kPointsPerMm - 0.5; // half a point for rounding
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QSizeF size = doc.pagePointSize(page);
            QCOMPARE(size.width() > size.height(), landscape);
            const QRectF box = printedBox(doc, page);
            const QString where = QStringLiteral("page %1: printed from %2, %3 to %4, %5 mm of %6 x %7")
                                      .arg(page + 1)
                                      .arg(box.left() / kPointsPerMm, 0, 'f', 1)
                                      .arg(box.top() / kPointsPerMm, 0, 'f', 1)
                                      .arg(box.right() / kPointsPerMm, 0, 'f', 1)
                                      .arg(box.bottom() / kPointsPerMm, 0, 'f', 1)
                                      .arg(size.width() / kPointsPerMm, 0, 'f', 1)
                                      .arg(size.height() / kPointsPerMm, 0, 'f', 1);
            QVERIFY2(!box.isEmpty(), qPrintable(where));
            QVERIFY2(box.left() >= inset && box.top() >= inset, qPrintable(where));
            QVERIFY2(box.right() <= size.width() - inset && box.bottom() <= size.height() - inset, qPrintable(where));
            // The font still fills the line: it reaches the right margin.
            if (fills)
                QVERIFY2(box.right() >= size.width() - (margin + 3) * kPointsPerMm, qPrintable(where));
        }
        if (fills && report == u"Edges") {
            // The footer stands at the foot of a full page.
            const QRectF box = printedBox(doc, 0);
            QVERIFY2(box.bottom() >= doc.pagePointSize(0).height() - (margin + 5) * kPointsPerMm,
                     qPrintable(QString::number(box.bottom() / kPointsPerMm)));
        }
    }
};

QTEST_MAIN(TestPageMargins)
#include "tst_pagemargins.moc"

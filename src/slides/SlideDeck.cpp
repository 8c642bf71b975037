/*
 * Turns the shared slide table and a PDF master from the program folder's handouts into an ordered
 * deck, then draws its pages for the screen and the printer. fromSelection checks and loads the
 * master through PdfPages, reads ticks and order numbers from gIntroSlides and splits the ordered
 * rows into pages the master holds and rows beyond its end. A deck that fails keeps only its error
 * text. render and print size pages with fitted, and print draws every slide through render.
 */
#include "slides/SlideDeck.h"

#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Vb.h"
#include "shared/Global.h"
#include "slides/PdfPages.h"
#include "slides/SlideCatalogue.h"
#include "slides/SlideOrder.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

namespace {

// Gives the clause shown in brackets after the master's path; any problem not listed reads as not
// readable.
QString readProblem(PdfPages::Problem e)
{
    switch (e) {
    case PdfPages::Problem::Password:
        return QStringLiteral("it is protected by a password");
    case PdfPages::Problem::NotFound:
        return QStringLiteral("it could not be opened");
    case PdfPages::Problem::Invalid:
        return QStringLiteral("it is not a PDF file, or it is damaged");
    default:
        return QStringLiteral("it is not a readable PDF file");
    }
}

// The rectangle of `page` scaled to fit into `area`, centred in it.
QRectF fitted(const QSizeF& page, const QRectF& area)
{
    // An empty page size, as pageSize gives with no master loaded, fills the whole area.
    if (page.isEmpty())
        return area;
    const QSizeF s = page.scaled(area.size(), Qt::KeepAspectRatio);
    // Example: a 612 by 792 point page in a 1000 by 1000 area scales to about 772.7 by 1000 and
    // sits about 113.6 in from the left, flush at top and bottom.
    return QRectF(area.left() + (area.width() - s.width()) / 2, area.top() + (area.height() - s.height()) / 2,
                  s.width(), s.height());
}

} // namespace

SlideDeck::SlideDeck() = default;
SlideDeck::~SlideDeck() = default;
SlideDeck::SlideDeck(SlideDeck&&) noexcept = default;
SlideDeck& SlideDeck::operator=(SlideDeck&&) noexcept = default;

SlideDeck SlideDeck::fromSelection()
{
    SlideDeck deck;
    const QString name = Global::slideShow.gSlideShowPath;
    deck.m_master = Paths::inProgramFolder(QStringLiteral("handouts/") + name);
    // Only a file counts; a folder of that name is reported as a missing master.
    if (!QFileInfo(deck.m_master).isFile()) {
        // A master kept as a presentation file is named, with what to do.
        const QString stem = QFileInfo(name).completeBaseName();
        // Looks for a file with the same stem under each non-PDF slide extension, so the user
        // learns the master exists but must be exported to PDF.
        for (const QString& ext : SlideCatalogue::slideExtensions()) {
            const QString other = Paths::inProgramFolder(QStringLiteral("handouts/") + stem + ext);
            if (ext != QLatin1String(".pdf") && QFileInfo(other).isFile()) {
                deck.m_error = QStringLiteral("The slides cannot be shown from %1: the slides are shown from a PDF "
                                              "master. Export that presentation as PDF to %2.")
                                   .arg(other, deck.m_master);
                return deck;
            }
        }
        deck.m_error = QStringLiteral("The master of the slides was not found: %1").arg(deck.m_master);
        return deck;
    }
    QString why;
    deck.m_pdf = PdfPages::create(&why);
    if (!deck.m_pdf) {
        deck.m_error = QStringLiteral("The master of the slides cannot be read: %1 (%2).").arg(deck.m_master, why);
        return deck;
    }
    const PdfPages::Problem e = deck.m_pdf->load(deck.m_master);
    // A master that loads but has no pages counts as unreadable too, and the reader is dropped, so
    // pageSize and render see no master.
    if (e != PdfPages::Problem::None || deck.m_pdf->pageCount() < 1) {
        deck.m_error = QStringLiteral("The master of the slides cannot be read: %1 (%2).")
                           .arg(deck.m_master, e == PdfPages::Problem::None ? QStringLiteral("it has no pages")
                                                                             : readProblem(e));
        deck.m_pdf.reset();
        return deck;
    }

    std::array<bool, SlideCatalogue::kRows> ticked{};
    std::array<int, SlideCatalogue::kRows> numbers{};
    for (int row = 1; row <= SlideCatalogue::kRows; ++row) {
        // Column 1 holds the tick as "1" and column 3 the order number; a number that does not
        // parse counts as 0 and sorts ahead of numbered rows.
        const auto& r = Global::slides.gIntroSlides[static_cast<size_t>(row)];
        ticked[static_cast<size_t>(row - 1)] = r[1] == QLatin1String("1");
        numbers[static_cast<size_t>(row - 1)] = Vb::toInt(r[3]).value_or(0);
    }
    for (int row : slidesInOrder(ticked, numbers))
        (row <= deck.m_pdf->pageCount() ? deck.m_rows : deck.m_missing) << row;
    return deck;
}

QString SlideDeck::missingText() const
{
    if (m_missing.isEmpty())
        return {};
    QStringList names;
    for (int row : m_missing) {
        names << QStringLiteral("slide %1 (%2)").arg(row).arg(SlideCatalogue::plainCaption(row));
    }
    const int pages = m_pdf ? m_pdf->pageCount() : 0;
    return QStringLiteral("%1 has %2 page(s); these slides are not in it: %3.")
        .arg(m_master)
        .arg(pages)
        .arg(names.join(QStringLiteral(", ")));
}

QSizeF SlideDeck::pageSize(int row) const
{
    return m_pdf ? m_pdf->pagePointSize(row - 1) : QSizeF();
}

QImage SlideDeck::render(int row, const QSize& size) const
{
    if (!m_pdf || size.isEmpty())
        return {};
    const QSize s = fitted(pageSize(row), QRectF(QPointF(0, 0), QSizeF(size))).size().toSize();
    // expandedTo stops a very thin page from asking the reader for a zero-sized picture.
    const QImage page = m_pdf->render(row - 1, s.expandedTo(QSize(1, 1)));
    if (page.isNull() || !page.hasAlphaChannel())
        return page;
    // Most exported decks paint no page background: what they leave
    // transparent is the paper, white, not the black around a shown slide.
    QImage slide(page.size(), QImage::Format_RGB32);
    slide.fill(Qt::white);
    QPainter painter(&slide);
    painter.drawImage(0, 0, page);
    painter.end();
    return slide;
}

Printing::Printed SlideDeck::print(QPrinter& printer, QString* fault) const
{
    const QPageLayout before = printer.pageLayout();
    if (!m_rows.isEmpty()) {
        const QSizeF first = pageSize(m_rows.first());
        // Only the first chosen slide sets the orientation; the layout saved above is restored
        // afterwards, whatever was printed.
        printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    // The copies set up for the printer: into a file, each is painted.
    Printing::PageSink sink(printer, Printing::pagesChosen(printer));
    const Printing::Printed printed = Printing::print(sink, 1, [&](Printing::PageSink& pages, int copies) {
        const double dpi = printer.resolution();
        const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
        // Above kPictureDpi each slide is rendered with proportionally fewer pixels and stretched
        // to its target, so a fine printer resolution does not enlarge the picture.
        const double scale = dpi > Printing::kPictureDpi ? Printing::kPictureDpi / dpi : 1.0;
        pages.paintCopies(int(m_rows.size()), copies, [&](QPainter& painter, int n) {
            // n counts deck pages from 1, so page n is m_rows[n - 1].
            const int row = m_rows[n - 1];
            const QRectF target = fitted(pageSize(row), area);
            painter.drawImage(target, render(row, (target.size() * scale).toSize()));
        });
        pages.partEnded(int(m_rows.size()));
    });
    printer.setPageLayout(before);
    if (fault)
        *fault = sink.fault();
    return printed;
}

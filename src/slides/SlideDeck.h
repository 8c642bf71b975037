#pragma once
// The presentation of the chosen slides over a master PDF: slide k is page
// k of the master of the chosen print style. The deck is the ordered list
// of those pages, read from the shared slide selection.
#include "platform/Printing.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>

class QImage;
class PdfPages;
class QPrinter;

class SlideDeck {
public:
    SlideDeck();
    ~SlideDeck();
    SlideDeck(SlideDeck&&) noexcept;
    SlideDeck& operator=(SlideDeck&&) noexcept;

    // Opens the master named by gSlideShowPath in the program folder's
    // "handouts" and takes the slides whose column 1 is "1", ordered by
    // the numbers of column 3, then by row.
    static SlideDeck fromSelection();

    // The master could not be read; error() tells the user which file and
    // what is wrong.
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString masterPath() const { return m_master; }

    // The chosen slides the master holds, in order (rows 1 to 19).
    const QList<int>& rows() const { return m_rows; }
    // Chosen slides beyond the master's last page.
    const QList<int>& missingRows() const { return m_missing; }
    // The message naming the slides the master lacks; empty when none.
    QString missingText() const;

    // The page size of row k's slide, in points.
    QSizeF pageSize(int row) const;
    // Row k's slide drawn to fit `size`, keeping its proportions, on white
    // as on paper where the page paints no background of its own.
    QImage render(int row, const QSize& size) const;

    // Prints the deck, one slide per sheet, each as large as the sheet
    // allows, in the copies set up for the printer (Printing::copies), the
    // slides chosen in its page range only (slide k of the deck is page k);
    // the printer's own settings are as they were afterwards. `*fault`:
    // why it failed, where the sink tells (Printing::PageSink::fault()).
    Printing::Printed print(QPrinter& printer, QString* fault = nullptr) const;

private:
    std::unique_ptr<PdfPages> m_pdf;
    QString m_master;
    QString m_error;
    QList<int> m_rows;
    QList<int> m_missing;
};

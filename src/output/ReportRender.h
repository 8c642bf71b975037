#pragma once
// The two ways a laid-out report comes out: plain text in columns, written
// as the lines come, and pages painted on a printer (a real one, the
// preview's, or a PDF file) from the lines kept for them.
#include "output/ReportLayout.h"
#include "platform/Printing.h"

#include <QByteArray>
#include <QFont>
#include <QSaveFile>
#include <QSizeF>
#include <QStringEncoder>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace Report {

// The report as plain text, straight into a file: the report title, the
// page header once, the body and the summary; labels side by side, a row of
// labels at a time. Every line ends in "\n" without trailing blanks. The
// file replaces an existing one only when finish() succeeds.
class TextWriter final : public Sink {
public:
    TextWriter(const Definition& d, const QString& path);
    ~TextWriter() override;

    // False, with errorString(), when the file cannot be made.
    bool open();
    // Writes what is left, onto the disk, and puts the file in place;
    // false, with errorString(), on failure.
    bool finish();
    // Why the file could not be written (failureReason).
    QString errorString() const { return m_error; }

    // Why a write failed, from the system's error number (0: none known)
    // and the file's own account: WriteFailure::reason(), the words every
    // file the program writes is told with.
    static QString failureReason(int error, const QString& fileError);
    // For tests: text files written from now on fail as a full disk does
    // once `bytes` bytes have been written; -1 ends it.
    static void failWritesAfter(qint64 bytes);

    void title(const OutLine& line) override { add(line); }
    void pageHeader(const OutLine& line) override { add(line); }
    void body(const OutLine& line) override { add(line); }
    void label(const QList<OutLine>& lines) override;
    void totals(const Tally&) override {}

private:
    void add(const OutLine& line);
    void write(QStringView text);
    void flushLabels();
    bool flush();
    void fail(int error); // notes the first failure and its reason

    const Definition& m_def;
    QSaveFile m_file;
    static constexpr qsizetype kBuffer = 1 << 16; // written in pieces of about this
    QByteArray m_buffer;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless}; // each line whole
    bool m_failed = false;
    QString m_error;
    QList<QList<OutLine>> m_labels; // the row of labels being filled
};

// The font a report's pages are printed in, monospaced, and its measures
// on the device: sized so that `across` characters fill the width of an
// area of `area`, unless `lines` lines (when more than 0) would not fit its
// height.
struct PageGrid {
    QFont font;
    double advance = 0;    // one character
    double lineHeight = 0; // one line
    double ascent = 0;
};
PageGrid pageGrid(QPaintDevice* device, const QSizeF& area, int across, int lines);

// A report kept as lines for painting, any number of times over (a preview
// paints again when its page setup changes).
class PagedReport final : public Sink {
public:
    explicit PagedReport(const Layout& layout) : m_layout(layout) {}

    void title(const OutLine& line) override { m_title << line; }
    void pageHeader(const OutLine&) override {} // drawn per page
    void body(const OutLine& line) override { m_body << line; }
    void label(const QList<OutLine>& lines) override { m_labels << lines; }
    void totals(const Tally& whole) override { m_whole = whole; }

    // Paints the report onto the pages of a preview, `copies` times over,
    // and gives the number of pages of one copy (0 when it could not be
    // painted on).
    int paint(QPrinter* printer, int copies = 1) const;
    // The same as the part of a print that `sink` takes (several reports
    // in one file, a page range): its pages that were chosen, each on a
    // sheet of its own, `copies` times over. Gives the number of pages of
    // one copy; the caller ends the part (PageSink::partEnded) and the
    // sink.
    int paint(Printing::PageSink& sink, int copies) const;

private:
    const Layout& m_layout;
    QList<OutLine> m_title;
    QList<OutLine> m_body;
    QList<QList<OutLine>> m_labels;
    Tally m_whole;
};

} // namespace Report

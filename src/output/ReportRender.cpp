#include "output/ReportRender.h"

#include "platform/Printing.h"
#include "platform/WriteFailure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <array>
#include <cerrno>
#include <cmath>
#include <optional>
#include <unistd.h>

namespace Report {
namespace {

QString aligned(const OutLine& l, int width)
{
    if (l.center && l.text.size() < width)
        return QString((width - l.text.size()) / 2, u' ') + l.text;
    if (l.right)
        return l.text.rightJustified(width);
    return l.text;
}

QStringList typeTableText(const OutLine& l, int width)
{
    const int cw = std::max(10, (width - 5) / 4);
    QString border = QStringLiteral("+");
    for (int i = 0; i < 4; ++i)
        border += QString(cw, u'-') + u'+';
    QStringList out{border};
    const auto& order = Layout::typeTableOrder();
    for (int row = 0; row < 4; ++row) {
        QString names = QStringLiteral("|"), counts = QStringLiteral("|"), pcts = QStringLiteral("|");
        for (int col = 0; col < 4; ++col) {
            const int t = order[size_t(row * 4 + col)];
            const int n = l.typeCounts[size_t(t)];
            const bool marked = t == l.typeMarked;
            names += (marked ? QStringLiteral(" *") + Layout::typeName(t) + u'*' : u' ' + Layout::typeName(t)).leftJustified(cw) + u'|';
            if (l.typeBlank) {
                counts += QString(cw, u' ') + u'|';
                pcts += QString(cw, u' ') + u'|';
                continue;
            }
            counts += (QStringLiteral(" N = ") + QString::number(n)).leftJustified(cw) + u'|';
            pcts += (u' ' + Layout::percentText(n, l.typeBase) + u'%').leftJustified(cw) + u'|';
        }
        if (l.typePercentFirst)
            std::swap(counts, pcts);
        out << names << counts << pcts << border;
    }
    return out;
}

qint64& writeBudget()
{
    static qint64 bytes = -1;
    return bytes;
}

} // namespace

QString TextWriter::failureReason(int error, const QString& fileError)
{
    return WriteFailure::reason(error, fileError);
}

void TextWriter::failWritesAfter(qint64 bytes)
{
    writeBudget() = bytes;
}

void TextWriter::fail(int error)
{
    if (!m_failed)
        m_error = failureReason(error, m_file.errorString());
    m_failed = true;
}

TextWriter::TextWriter(const Definition& d, const QString& path)
    : m_def(d)
    , m_file(path)
{
}

TextWriter::~TextWriter()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool TextWriter::open()
{
    m_buffer.reserve(kBuffer + 4096);
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail(errno);
        return false;
    }
    return true;
}

void TextWriter::write(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    text = text.left(n);
    // Straight into the buffer as UTF-8: at most three bytes a character.
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + 3 * n + 1);
    char* end = m_utf8.appendToBuffer(m_buffer.data() + at, text);
    *end++ = '\n';
    m_buffer.truncate(end - m_buffer.constData());
    if (m_buffer.size() >= kBuffer)
        flush();
}

bool TextWriter::flush()
{
    // errno is cleared before each call so that what it holds afterwards
    // is the failing call's own reason.
    if (!m_failed && !m_buffer.isEmpty()) {
        qint64& budget = writeBudget();
        if (budget >= 0 && m_buffer.size() > budget) {
            budget = 0;
            fail(ENOSPC);
        } else {
            if (budget >= 0)
                budget -= m_buffer.size();
            errno = 0;
            if (m_file.write(m_buffer) != m_buffer.size())
                fail(errno);
        }
    }
    m_buffer.resize(0); // keeps its room
    return !m_failed;
}

void TextWriter::add(const OutLine& l)
{
    const int width = m_def.width;
    switch (l.kind) {
    case OutLine::Kind::PageBreak:
        return;
    case OutLine::Kind::TypeTable:
        for (const QString& t : typeTableText(l, width))
            write(l.center ? QString(std::max<qsizetype>(0, (width - t.size()) / 2), u' ') + t : t);
        return;
    case OutLine::Kind::Bar:
    case OutLine::Kind::Text:
        if (l.center || l.right)
            write(aligned(l, width));
        else
            write(l.text);
        return;
    }
}

void TextWriter::label(const QList<OutLine>& lines)
{
    m_labels << lines;
    if (m_labels.size() >= m_def.labels.across)
        flushLabels();
}

void TextWriter::flushLabels()
{
    const Labels& lab = m_def.labels;
    for (int line = 0; line < lab.height && !m_labels.isEmpty(); ++line) {
        QString row;
        for (const QList<OutLine>& label : std::as_const(m_labels)) {
            const OutLine l = label.value(line);
            row += aligned(l, lab.width).leftJustified(lab.width);
        }
        write(row);
    }
    m_labels.clear();
}

bool TextWriter::finish()
{
    flushLabels();
    if (!flush())
        return false;
    // Everything onto the disk before the file takes the old one's place,
    // each step checked while its reason is at hand (putting the file in
    // place would forget it).
    errno = 0;
    if (!m_file.flush()) {
        fail(errno);
        return false;
    }
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL) {
        fail(errno);
        return false;
    }
    errno = 0;
    if (!m_file.commit()) {
        fail(errno);
        return false;
    }
    return true;
}

PageGrid pageGrid(QPaintDevice* device, const QSizeF& area, int across, int lines)
{
    // The width characters fill the area's width (a small page shrinks the
    // font, a wide one enlarges it), unless the lines would not fit its
    // height. Font sizes do not scale quite linearly: measured again until
    // the grid fills 99 % of the area and never more than all of it.
    // Small print rather than text cut at the edge of the page.
    constexpr double kSmallest = 1;
    PageGrid g;
    g.font = QFont(QStringLiteral("DejaVu Sans Mono"));
    g.font.setStyleHint(QFont::Monospace);
    g.font.setFixedPitch(true);
    const auto metrics = [&] {
        const QFontMetricsF fm(g.font, device);
        g.advance = fm.horizontalAdvance(QLatin1Char('M'));
        g.lineHeight = fm.lineSpacing();
        g.ascent = fm.ascent();
    };
    g.font.setPointSizeF(10);
    for (int i = 0; i < 8; ++i) {
        metrics();
        double scale = area.width() / (across * g.advance);
        if (lines > 0)
            scale = std::min(scale, area.height() / (lines * g.lineHeight));
        // The grid is scale⁻¹ of the area: between 99 % and all of it.
        if (scale >= 1.0 && scale <= 1.0 / 0.99)
            return g;
        g.font.setPointSizeF(std::max(kSmallest, g.font.pointSizeF() * scale * 0.995));
    }
    metrics();
    while (g.font.pointSizeF() > kSmallest
           && (across * g.advance > area.width() || (lines > 0 && lines * g.lineHeight > area.height()))) {
        g.font.setPointSizeF(std::max(kSmallest, g.font.pointSizeF() * 0.98));
        metrics();
    }
    return g;
}

namespace {

struct Painter {
    QPaintDevice* device; // measured on
    QPainter* on = nullptr; // the page being painted
    QRectF area;
    QFont font;
    double adv = 0;   // width of one character
    double lineH = 0; // height of one line
    double ascent = 0;
    bool colour = false;

    // A text line's font by its style (plain, bold, large), with the
    // measures it is placed by, made once for all the lines of that style.
    struct Style {
        QFont font;
        std::optional<QFontMetricsF> metrics;
        double ascent = 0;
        double charW = 0; // one character
    };
    std::array<Style, 3> styles{};

    void measure(int width, int lines)
    {
        const PageGrid g = pageGrid(device, area.size(), width, lines);
        font = g.font;
        adv = g.advance;
        lineH = g.lineHeight;
        ascent = g.ascent;
        for (Style& s : styles)
            s.metrics.reset();
    }

    Style& style(const OutLine& l)
    {
        Style& s = styles[l.large ? 2 : l.bold ? 1 : 0];
        if (!s.metrics) {
            s.font = font;
            s.font.setBold(l.bold || l.large);
            if (l.large)
                s.font.setPointSizeF(font.pointSizeF() * 1.6);
            s.metrics.emplace(s.font, device);
            s.ascent = s.metrics->ascent();
            s.charW = s.metrics->horizontalAdvance(QLatin1Char('M'));
        }
        return s;
    }

    static int units(const OutLine& l)
    {
        if (l.kind == OutLine::Kind::TypeTable)
            return 14;
        return l.large ? 2 : 1;
    }

    void line(const OutLine& l, double x0, double width, double y)
    {
        QPainter& p = *on;
        if (l.kind == OutLine::Kind::TypeTable) {
            typeTable(l, x0, width, y);
            return;
        }
        if (l.kind == OutLine::Kind::Bar) {
            bar(l, x0, y);
            return;
        }
        const Style& st = style(l);
        p.setFont(st.font);
        // Only a line centred or to the right is placed by its width.
        double x = x0;
        if (l.center)
            x = x0 + std::max(0.0, (width - st.metrics->horizontalAdvance(l.text)) / 2);
        else if (l.right)
            x = x0 + std::max(0.0, width - st.metrics->horizontalAdvance(l.text));
        for (const Span& s : l.highlights)
            p.fillRect(QRectF(x + s.start * st.charW, y, s.length * st.charW, lineH), colour ? QColor(255, 236, 140) : QColor(215, 215, 215));
        p.setPen(colour && (l.bold || l.large) ? QColor(25, 60, 140) : Qt::black);
        p.drawText(QPointF(x, y + st.ascent), l.text);
    }

    // The pole letters at the ends, a frame with a middle line, and the
    // filled part from the middle toward the pole of the letter.
    void bar(const OutLine& l, double x0, double y)
    {
        QPainter& p = *on;
        p.setFont(font);
        p.setPen(Qt::black);
        const double left = x0 + l.barStart * adv;
        const double w = l.barWidth * adv;
        const QRectF frame(left, y + lineH * 0.15, w, lineH * 0.7);
        p.drawText(QPointF(x0, y + ascent), l.barPoles.left(1));
        p.drawText(QPointF(left + w + adv, y + ascent), l.barPoles.mid(1));
        const double half = w / 2;
        if (l.barSide != 0 && l.barFill > 0) {
            const double len = half * l.barFill;
            const QRectF fill(l.barSide < 0 ? frame.center().x() - len : frame.center().x(), frame.top(), len, frame.height());
            p.fillRect(fill, colour ? QColor(40, 110, 190) : QColor(90, 90, 90));
        }
        p.drawRect(frame);
        p.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
    }

    void typeTable(const OutLine& l, double x0, double width, double y)
    {
        QPainter& p = *on;
        const double cw = width / 4;
        const double ch = lineH * 3.25;
        const auto& order = Layout::typeTableOrder();
        QFont bold = font;
        bold.setBold(true);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                const int t = order[size_t(row * 4 + col)];
                const QRectF cell(x0 + col * cw, y + lineH * 0.5 + row * ch, cw, ch);
                if (colour)
                    p.fillRect(cell, QColor::fromHsv((row * 4 + col) % 4 * 60 + 30, 40, 250));
                if (t == l.typeMarked)
                    p.fillRect(cell, colour ? QColor(255, 214, 90) : QColor(190, 190, 190));
                p.setPen(Qt::black);
                p.drawRect(cell);
                const int n = l.typeCounts[size_t(t)];
                p.setFont(bold);
                p.setPen(colour ? QColor(25, 60, 140) : Qt::black);
                p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 0.1), Layout::typeName(t));
                if (l.typeBlank)
                    continue;
                p.setFont(font);
                p.setPen(Qt::black);
                const QString count = QStringLiteral("N = %1").arg(n), pct = Layout::percentText(n, l.typeBase) + u'%';
                p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 1.1), l.typePercentFirst ? pct : count);
                p.drawText(QPointF(cell.left() + adv, cell.top() + ascent + lineH * 2.1), l.typePercentFirst ? count : pct);
            }
    }
};

int paintLabels(const Labels& lab, const QList<QList<OutLine>>& labels, Painter& pt, Printing::PageSink& sink, int copies)
{
    const double cw = pt.area.width() / lab.across;
    const double ch = pt.area.height() / lab.down;
    // Measure for one label: its characters across and its lines down.
    Painter one{pt.device, nullptr, QRectF(0, 0, cw * 0.94, ch * 0.94), pt.font};
    one.colour = pt.colour;
    int lines = lab.height; // a large line takes two
    for (const QList<OutLine>& label : labels) {
        int h = 0;
        for (const OutLine& l : label)
            h += Painter::units(l);
        lines = std::max(lines, h);
    }
    one.measure(lab.width, lines);
    const int perPage = lab.across * lab.down;
    const int pages = std::max<int>(1, int((labels.size() + perPage - 1) / perPage));
    sink.paintCopies(pages, copies, [&](QPainter& on, int n) {
        const int page = n - 1;
        one.on = &on;
        for (int k = 0; k < perPage && page * perPage + k < labels.size(); ++k) {
            const QList<OutLine>& label = labels[page * perPage + k];
            const double x = pt.area.left() + (k % lab.across) * cw + cw * 0.03;
            double y = pt.area.top() + (k / lab.across) * ch + ch * 0.03;
            for (const OutLine& l : label) {
                one.line(l, x, lab.width * one.adv, y);
                y += Painter::units(l) * one.lineH;
            }
        }
    });
    return pages;
}

} // namespace

int PagedReport::paint(QPrinter* printer, int copies) const
{
    Printing::PageSink sink = Printing::PageSink::forPreview(*printer);
    const int n = paint(sink, copies);
    return sink.end() && !sink.failed() ? n : 0;
}

int PagedReport::paint(Printing::PageSink& sink, int copies) const
{
    const Layout& layout = m_layout;
    const Definition& d = layout.definition();
    QPrinter* printer = &sink.printer();
    // Inside the margins a reader expects and the printer can print on.
    Painter pt{printer, nullptr, Printing::textArea(printer->pageLayout(), printer->resolution()), QFont()};
    pt.colour = layout.flags().colour;
    copies = std::max(1, copies);

    if (d.labels.enabled())
        return paintLabels(d.labels, m_labels, pt, sink, copies);

    // A line longer than the definition's width (a long company name, say)
    // widens the grid for the whole report, so that no text runs off the page.
    // A type table takes at least the 45 characters its text takes.
    double across = d.width;
    auto widen = [&](const QList<OutLine>& lines) {
        for (const OutLine& l : lines) {
            if (l.kind == OutLine::Kind::TypeTable)
                across = std::max(across, 45.0);
            if (l.kind != OutLine::Kind::Text)
                continue;
            qsizetype n = l.text.size();
            while (n > 0 && l.text.at(n - 1).isSpace())
                --n;
            across = std::max(across, double(n) * (l.large ? 1.6 : 1.0));
        }
    };
    widen(m_title);
    widen(m_body);
    widen(layout.pageLines(Band::PageHeader, 1, 1, m_whole));
    widen(layout.pageLines(Band::PageFooter, 1, 1, m_whole));
    auto height = [](const QList<OutLine>& ls) {
        int h = 0;
        for (const OutLine& l : ls)
            h += Painter::units(l);
        return h;
    };
    const int headerH = height(layout.pageLines(Band::PageHeader, 1, 1, m_whole));
    const int footerH = height(layout.pageLines(Band::PageFooter, 1, 1, m_whole));
    const int footerGap = footerH > 0 ? 1 : 0;
    // The report title opens the first page, above its page header.
    const QList<OutLine>& title = m_title;
    const QList<OutLine>& body = m_body;
    const int titleH = height(title);
    // A font so large (a narrow grid on a wide page) that the first page
    // could not hold its title, header, footer and the tallest line (a type
    // table) is made smaller, rather than run off the foot of the page.
    int tallest = 1;
    for (const OutLine& l : body)
        tallest = std::max(tallest, Painter::units(l));
    pt.measure(int(std::ceil(across)), titleH + headerH + footerH + footerGap + tallest);
    const int perPage = std::max(1, int(pt.area.height() / pt.lineH));
    const int avail = std::max(1, perPage - headerH - footerH - footerGap);
    QList<QPair<int, int>> pages; // [begin, end) of the body
    int begin = 0, used = titleH;
    for (int i = 0; i < body.size(); ++i) {
        if (body[i].kind == OutLine::Kind::PageBreak) {
            if (i > begin || pages.isEmpty()) {
                pages << qMakePair(begin, i);
                used = 0;
            }
            begin = i + 1;
            continue;
        }
        const int h = Painter::units(body[i]);
        // A row's lines begin a new page rather than part there, unless
        // they would not fit on any page.
        int need = h;
        for (int k = 1; k <= body[i].keepWithNext && i + k < body.size(); ++k)
            need += Painter::units(body[i + k]);
        if (need > avail)
            need = h;
        if (used + need > avail && (i > begin || (pages.isEmpty() && titleH > 0))) {
            pages << qMakePair(begin, i);
            begin = i;
            used = 0;
        }
        used += h;
    }
    if (begin < body.size() || pages.isEmpty())
        pages << qMakePair(begin, int(body.size()));

    const double width = std::min(pt.area.width(), std::ceil(across) * pt.adv);
    const int pageCount = int(pages.size());
    sink.paintCopies(pageCount, copies, [&](QPainter& on, int n) {
        const int page = n - 1;
        pt.on = &on;
        double y = pt.area.top();
        auto draw = [&](const OutLine& l) {
            if (l.kind == OutLine::Kind::PageBreak)
                return;
            pt.line(l, pt.area.left(), width, y);
            y += Painter::units(l) * pt.lineH;
        };
        if (page == 0)
            for (const OutLine& l : title)
                draw(l);
        for (const OutLine& l : layout.pageLines(Band::PageHeader, page + 1, pageCount, m_whole))
            draw(l);
        for (int i = pages[page].first; i < pages[page].second; ++i)
            draw(body[i]);
        y = pt.area.bottom() - footerH * pt.lineH;
        for (const OutLine& l : layout.pageLines(Band::PageFooter, page + 1, pageCount, m_whole))
            draw(l);
    });
    return pageCount;
}

} // namespace Report

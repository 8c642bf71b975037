/*
 * Turns the bytes of a scoring service's results file or a scanner's file into records and sheets.
 * readFile loads a size-bounded ordinary file, and forEachLine and splitLines cut it into numbered
 * Latin-1 lines. parseResultsFile groups comma-separated fields into 30-field records, while
 * parseScanLine cuts one fixed-width sheet from each line. takenLines and goesOn remember the
 * first lines a run used (file identity, byte span and SHA-256), so a later read can tell whether
 * the same file only grew. The remaining helpers pull names, gender, date and answers out of
 * single fields.
 */
#include "scoring/SheetFiles.h"

#include "platform/OrdinaryFile.h"

#include <QCryptographicHash>

#include <cstring>

namespace SheetFiles {

namespace {

// Only space and tab count as blank, so any other control character stays part of a field.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString fault(int line, const QString& what) { return QStringLiteral("Line %1: %2").arg(line).arg(what); }

// Positions from..to (from 1) of a text; what lies past its end is absent.
QString columns(const QString& s, int from, int to) { return s.mid(from - 1, to - from + 1); }

} // namespace

// One pass over the bytes: at each CR or LF the text since `start` is handed over, and a CR
// directly followed by LF is consumed as a single end. Example: "a\r\nb\n\rc" gives 1 "a", 2 "b",
// 3 "" (the lone CR) and 4 "c".
void forEachLine(QByteArrayView bytes, const std::function<void(int number, QByteArrayView text)>& take)
{
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        take(number++, bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A text that ends in a line end yields no extra empty line; only an unterminated tail is
    // handed over here, with the next number.
    if (start < n)
        take(number, bytes.sliced(start));
}

std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    // fromLatin1 maps each byte to one character, so positions in a line equal byte positions.
    forEachLine(bytes, [&lines](int number, QByteArrayView text) { lines.push_back({number, QString::fromLatin1(text)}); });
    return lines;
}

// ---- Reading a file ----------------------------------------------------------

FileBytes readFile(const QString& path)
{
    FileBytes out;
    // The limit is passed to the reader so a larger file is refused rather than read; device and
    // inode are copied only on success and stay 0 on any fault.
    const OrdinaryFile::Contents file = OrdinaryFile::read(path, kMaxFileBytes);
    switch (file.fault) {
    case OrdinaryFile::Fault::None:
        out.bytes = file.bytes;
        out.device = file.device;
        out.inode = file.inode;
        break;
    case OrdinaryFile::Fault::CannotOpen:
    // Open and read failures report the system's text for the saved error number.
    case OrdinaryFile::Fault::CannotRead: out.fault = QString::fromLocal8Bit(std::strerror(file.error)); break;
    case OrdinaryFile::Fault::Folder: out.fault = QStringLiteral("it is a folder"); break;
    case OrdinaryFile::Fault::NotOrdinary: out.fault = QStringLiteral("it is not an ordinary file (a device or a pipe)"); break;
    case OrdinaryFile::Fault::TooLarge:
        // With kMaxFileBytes at 16 MB, the message reads "the 16 MB".
        out.fault = QStringLiteral("it is larger than the %1 MB that the program reads from a file of this kind")
                        .arg(kMaxFileBytes / (1024 * 1024));
        break;
    }
    return out;
}

// ---- Lines taken from a file ----------------------------------------------

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// SHA-256 of a prefix; goesOn compares it with the hash of the same prefix of a later read.
QByteArray hashOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

} // namespace

TakenLines takenLines(const FileBytes& file, std::size_t lines)
{
    TakenLines t;
    t.device = file.device;
    t.inode = file.inode;
    const QByteArray& bytes = file.bytes;
    forEachLine(bytes, [&](int number, QByteArrayView text) {
        if (std::size_t(number) > lines)
            return;
        // When the file has fewer lines than asked, this ends as the number it really has.
        t.lines = std::size_t(number);
        // The view points into `bytes`, so its offset there plus its length is where the line's
        // text ends.
        qsizetype end = text.data() - bytes.constData() + text.size();
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            end += 2;
        else if (end < bytes.size() && isLineEnd(bytes[end]))
            end += 1;
        t.bytes = end;
    });
    t.hash = hashOf(QByteArrayView(bytes).first(t.bytes));
    return t;
}

bool goesOn(const TakenLines& taken, const FileBytes& file)
{
    const QByteArray& bytes = file.bytes;
    // Another device or inode, a file shorter than the taken span, or a changed hash of that span
    // each fail before the line ends are looked at.
    if (file.device != taken.device || file.inode != taken.inode || bytes.size() < taken.bytes
        || hashOf(QByteArrayView(bytes).first(taken.bytes)) != taken.hash)
        return false;
    // A last line taken at the end of the file, without its line end, is
    // unchanged only when nothing was added to it since.
    const bool lastLineEnded = taken.bytes == 0 || isLineEnd(bytes[taken.bytes - 1]);
    // When the taken span ended mid-line, the file must end there or go on with a line end.
    // Example: taken from "ab", a later "abc" gives false, while "ab\nx" gives true.
    return lastLineEnded || bytes.size() == taken.bytes || isLineEnd(bytes[taken.bytes]);
}

// ---- Results file ---------------------------------------------------------

namespace {

// The fields of one line, or the fault that stops it.
bool lineFields(const Line& line, QStringList& fields, QString& why)
{
    const QString& s = line.text;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Each round reads one field at i, then stops at the end of the text or steps over the comma.
    // So a trailing comma yields a final empty field, and "a," gives "a" and "".
    for (;;) {
        while (i < n && isBlank(s.at(i)))
            ++i;
        // A quoted field is taken verbatim up to the next quote, commas and blanks included; no
        // quote can appear inside it.
        if (i < n && s.at(i) == QLatin1Char('"')) {
            const qsizetype close = s.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                why = QStringLiteral("a quote in column %1 is not closed.").arg(i + 1);
                return false;
            }
            fields << s.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && isBlank(s.at(i)))
                ++i;
            // After the closing quote, only blanks may come before the comma or the end of the
            // line.
            if (i < n && s.at(i) != QLatin1Char(',')) {
                why = QStringLiteral("there is text after the closing quote in column %1.").arg(close + 1);
                return false;
            }
        } else {
            // An unquoted field runs to the next comma; leading blanks were skipped above and
            // trailing ones are trimmed here.
            qsizetype end = s.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = n;
            qsizetype last = end;
            while (last > i && isBlank(s.at(last - 1)))
                --last;
            fields << s.mid(i, last - i);
            i = end;
        }
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

} // namespace

ResultsFile parseResultsFile(const QByteArray& bytes)
{
    ResultsFile file;
    ResultsRecord record;
    // Fields already placed in `record`; the count carries over line ends, since a record may span
    // lines.
    int filled = 0;
    // The first line that starts a record and leaves fields over past the
    // records it completes, with its count of fields.
    int overLine = 0;
    qsizetype overFields = 0;
    // Trailing line ends and blanks are passed over to find a final Ctrl-Z; when one is found, the
    // text is cut before it, so neither the mark nor what follows it is read.
    qsizetype end = bytes.size();
    while (end > 0 && (isLineEnd(bytes[end - 1]) || bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
        --end;
    const bool endMark = end > 0 && bytes[end - 1] == '\x1a';
    for (const Line& line : splitLines(endMark ? bytes.left(end - 1) : bytes)) {
        // Lines of only spaces and tabs are skipped and count as neither fields nor faults.
        bool empty = true;
        for (QChar c : line.text)
            if (!isBlank(c)) {
                empty = false;
                break;
            }
        if (empty)
            continue;
        QStringList fields;
        QString why;
        // A line with a quoting fault is dropped whole, none of its fields added, and reading goes
        // on with the next line.
        if (!lineFields(line, fields, why)) {
            file.faults << fault(line.number, why);
            continue;
        }
        // Only the first such line is kept, and only when it begins a fresh record. A line of 35
        // fields at filled 0 completes one record and leaves 5 over, while 60 fields divide evenly
        // and are not marked.
        if (filled == 0 && !overLine && fields.size() > kResultsFields && fields.size() % kResultsFields != 0) {
            overLine = line.number;
            overFields = fields.size();
        }
        for (const QString& f : fields) {
            if (filled == 0)
                record.line = line.number;
            // Incremented before use, so fields land at 1..30 and index 0 stays empty.
            record.fields[++filled] = f;
            if (filled == kResultsFields) {
                file.records.push_back(std::move(record));
                record = ResultsRecord{};
                filled = 0;
            }
        }
    }
    // A short last record is blamed on the overfull line when one was seen; for 35 fields the
    // message says the line holds 35. Otherwise it is reported at its own first line with its
    // count.
    if (filled > 0 && overLine)
        file.faults << fault(overLine, QStringLiteral("the record that starts here has too many fields: the line holds "
                                                      "%1, and a record has %2.")
                                           .arg(overFields)
                                           .arg(kResultsFields));
    else if (filled > 0)
        file.faults << fault(record.line, QStringLiteral("the last record, which starts here, has only %1 of its %2 fields.")
                                              .arg(filled)
                                              .arg(kResultsFields));
    return file;
}

bool isNameCharacter(QChar c)
{
    // Apostrophe and hyphen count as name characters, so a name containing them is not split
    // there.
    if (c == QLatin1Char('\'') || c == QLatin1Char('-'))
        return true;
    // Latin-1 letters: a-z, A-Z and the accented ones (not the signs
    // U+00D7 and U+00F7).
    return c.unicode() < 256 && c.isLetter();
}

PersonName resultsName(const QString& field4)
{
    PersonName n;
    qsizetype i = 0;
    const qsizetype len = field4.size();
    while (i < len && isNameCharacter(field4.at(i)))
        ++i;
    n.last = field4.left(i);
    ++i; // the character that ended the last name, whatever it is
    const qsizetype start = i;
    while (i < len && isNameCharacter(field4.at(i)))
        ++i;
    // When the last name ran to the end of the field, or just one character followed it, start
    // reaches len and the first name stays empty. Example: "SMITH,JOHN A" gives last "SMITH" and
    // first "JOHN".
    if (start < len)
        n.first = field4.mid(start, i - start);
    return n;
}

namespace {

// One character upper-cased as one character ("\u00df" stays as it is).
QString upperChar(const QString& c) { return c.isEmpty() ? c : QString(c.at(0).toUpper()); }

} // namespace

// A field of fewer than 26 characters yields an empty string, which upperChar passes through.
QString resultsGender(const QString& field4) { return upperChar(columns(field4, 26, 26)); }

QString resultsTakeDate(const QString& field5)
{
    // The pieces are copied as they are, without checking for digits: "ABCDEF123456" gives
    // "12/34/56".
    return columns(field5, 7, 8) + QLatin1Char('/') + columns(field5, 9, 10) + QLatin1Char('/') + columns(field5, 11, 12);
}

QString resultsAnswers(const QString& field8, const QString& field9)
{
    // The fields are joined before cutting, so field 9 supplies whatever field 8 lacks of the 93.
    // Only the digits 1 and 2 are mapped; every other character stays.
    QString a = (field8 + field9).left(93);
    for (QChar& c : a) {
        if (c == QLatin1Char('1'))
            c = QLatin1Char('a');
        else if (c == QLatin1Char('2'))
            c = QLatin1Char('b');
    }
    return a;
}

// ---- Scanner file ----------------------------------------------------------

std::optional<ScanLayout> scanLayout(const QString& code)
{
    if (code == QLatin1String("GP"))
        return ScanLayout::GP;
    if (code == QLatin1String("GR"))
        return ScanLayout::GR;
    if (code == QLatin1String("M"))
        return ScanLayout::M;
    return std::nullopt;
}

int scanLineLength(ScanLayout layout)
{
    // Each length reaches the layout's gender column, the last column read.
    switch (layout) {
    case ScanLayout::GP:
        return 151;
    case ScanLayout::GR:
        return 145; // 18 of names, the gender, then 126 answers
    case ScanLayout::M:
        return 117;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

namespace {

// Only spaces are cut; a trailing tab stays.
QString cutTrailingBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

} // namespace

ScanSheet parseScanLine(ScanLayout layout, const Line& line)
{
    ScanSheet sheet;
    const QString& s = line.text;
    const int needed = scanLineLength(layout);
    // Longer lines are accepted and their extra characters ignored, except in GR, whose answers
    // are taken from the end of the line.
    if (s.size() < needed) {
        sheet.fault = fault(line.number, QStringLiteral("the line has %1 characters; a sheet of this layout needs %2.")
                                             .arg(s.size())
                                             .arg(needed));
        return sheet;
    }
    QString field;
    switch (layout) {
    case ScanLayout::GP: {
        sheet.answers = columns(s, 1, 126);
        // Padding after the name would put the split at its last position.
        field = cutTrailingBlanks(columns(s, 127, 150));
        // GP splits at the last blank, with the first name after it. So "VAN DYKE ANN" gives first
        // "ANN" and last "VAN DYKE".
        const qsizetype p = field.lastIndexOf(QLatin1Char(' '));
        if (p >= 0)
            sheet.name = {field.mid(p + 1), field.left(p)};
        sheet.gender = columns(s, 151, 151);
        sheet.namesFromLine = p >= 0;
        break;
    }
    case ScanLayout::GR: {
        sheet.answers = s.right(126);
        field = columns(s, 1, 18);
        // GR splits at the first blank, first name after it. Trailing padding stays in the first
        // name until scanNameCase cuts it.
        const qsizetype p = field.indexOf(QLatin1Char(' '));
        if (p >= 0)
            sheet.name = {field.mid(p + 1), field.left(p)};
        sheet.gender = columns(s, 19, 19);
        sheet.namesFromLine = p >= 0;
        break;
    }
    case ScanLayout::M:
        sheet.answers = columns(s, 1, 93);
        // M reads the names from fixed columns, 94-101 as the first name and 102-116 as the last,
        // so namesFromLine keeps its default of true.
        sheet.name = {columns(s, 94, 101), columns(s, 102, 116)};
        sheet.gender = columns(s, 117, 117);
        break;
    }
    // When no blank was found, the whole name field goes to `last` and `first` stays empty; for M
    // this never runs.
    if (!sheet.namesFromLine)
        sheet.name = {QString(), field};
    // Answers are lower-cased whatever case the scanner wrote.
    sheet.answers = sheet.answers.toLower();
    sheet.gender = upperChar(sheet.gender);
    return sheet;
}

PersonName scanNames(const ScanSheet& sheet, const PersonName& inWindow)
{
    PersonName n = sheet.name;
    // Only an unsplit field defers to the window, whose names are kept; the scanned field replaces
    // the last name only when the window's first name is empty. Example: window {"", "Old"} and
    // field "SMITHJ" give last "Smithj".
    if (!sheet.namesFromLine) {
        n = inWindow;
        if (n.first.isEmpty())
            n.last = sheet.name.last;
    }
    return {scanNameCase(n.first), scanNameCase(n.last)};
}

QString scanNameCase(const QString& name)
{
    const QString s = cutTrailingBlanks(name);
    if (s.isEmpty())
        return s;
    // Only the first character keeps its case: "McDONALD  " becomes "Mcdonald".
    return s.left(1) + s.mid(1).toLower();
}

void applyItem17Code(QString& item17, QString& box97)
{
    const QChar c = item17.size() == 1 ? item17.at(0) : QChar();
    // The code's bit 1 gives mark a and bit 4 gives mark c, while bit 2 (mark b) is dropped. "5"
    // gives item17 "a" and box97 "c", and "2" gives both empty. "x" or "12" leave item17 as it is
    // and clear box97.
    if (c < QLatin1Char('1') || c > QLatin1Char('7')) {
        box97.clear();
        return;
    }
    const int code = c.digitValue();
    item17 = (code & 1) ? QStringLiteral("a") : QString();
    box97 = (code & 4) ? QStringLiteral("c") : QString();
}

} // namespace SheetFiles

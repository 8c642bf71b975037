// The readers of results files and scanner lines: fields and records,
// the name, gender, date and answer rules, the three scan layouts, the
// item-17 mark code, and damaged input (every fault names its line; no
// input crashes them).
#include "scoring/SheetFiles.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace SheetFiles;

namespace {

// One record of 30 fields; field k is "f<k>" unless given.
QStringList record(const QMap<int, QString>& given = {})
{
    QStringList f;
    for (int k = 1; k <= 30; ++k)
        f << given.value(k, QStringLiteral("f%1").arg(k));
    return f;
}

// Wraps each field in double quotes and joins them with commas, with no escaping of quotes inside
// a field. For example, {"a", "b, c"} gives "a","b, c". toLatin1 turns any character outside
// Latin-1 into '?'.
QByteArray quotedLine(const QStringList& fields)
{
    QStringList q;
    for (const QString& f : fields)
        q << QLatin1Char('"') + f + QLatin1Char('"');
    return q.join(QLatin1Char(',')).toLatin1();
}

// A scan line of `n` blanks with text put at position `pos` (from 1).
QString scanLine(int n, const QList<QPair<int, QString>>& parts)
{
    // The length stays n only while each text fits. replace() overwrites exactly text.size()
    // characters, starting at the 0-based pos - 1, so scanLine(5, {{2, "ab"}}) gives " ab  ".
    QString s(n, QLatin1Char(' '));
    for (const auto& [pos, text] : parts)
        s.replace(pos - 1, text.size(), text);
    return s;
}

// Every fault must name a line of the input.
void checkFaultLines(const QStringList& faults, int lines)
{
    // A fault must start with "Line N: ", where N is between 1 and the input's line count. With
    // lines == 0, any fault fails.
    static const QRegularExpression re(QStringLiteral("^Line (\\d+): "));
    for (const QString& f : faults) {
        const auto m = re.match(f);
        QVERIFY2(m.hasMatch(), qPrintable(f));
        const int n = m.captured(1).toInt();
        QVERIFY2(n >= 1 && n <= lines, qPrintable(f));
    }
}

} // namespace

class TestSheetFiles : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void fields_data();
    void fields();
    void damaged_data();
    void damaged();
    void endOfFileMark_data();
    void endOfFileMark();
    void recordsAcrossLines();
    void latin1();
    void names_data();
    void names();
    void genderDateAnswers();
    void layouts_data();
    void layouts();
    void shortLines();
    void scanNameRules_data();
    void scanNameRules();
    void item17_data();
    void item17();
    void mutatedResultsFiles();
    void mutatedScanLines();
    void takenLinesGoOn_data();
    void takenLinesGoOn();
    void pipePutInPlaceIsNotWaitedFor();
};

// A line ends at LF, CR or CRLF, and a final line end adds no empty line ("a\nb\n" gives two
// lines). LF followed by CR is two ends, so an empty line lies between them. Empty input gives no
// lines at all.
void TestSheetFiles::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CRLF") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept for numbering") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
}

void TestSheetFiles::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, texts);
    // Besides the texts, the numbers must run 1, 2, 3… with no gaps, even for empty lines.
    const std::vector<Line> got = splitLines(bytes);
    QStringList t;
    for (std::size_t i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].number, int(i) + 1);
        t << got[i].text;
    }
    QCOMPARE(t, texts);
}

void TestSheetFiles::fields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    // Thirty unquoted fields joined by commas: "f1,f2,…,f30".
    const QByteArray plain = record().join(QLatin1Char(',')).toLatin1();
    QTest::newRow("plain") << plain << 5 << "f5";
    QTest::newRow("quoted keeps commas") << quotedLine(record({{4, "DOE, JANE"}})) << 4 << "DOE, JANE";
    QTest::newRow("quoted keeps blanks") << quotedLine(record({{8, "  12 "}})) << 8 << "  12 ";
    QTest::newRow("blanks around unquoted dropped")
        << record({{3, "  x y \t"}}).join(QLatin1Char(',')).toLatin1() << 3 << "x y";
    // The line starts "f1 , \"f2\" ," and mid(2) adds fields 3 to 30, so the record still has 30
    // fields.
    QTest::newRow("blanks around quoted dropped")
        << QByteArray("f1 , \"f2\" ,") + record().mid(2).join(QLatin1Char(',')).toLatin1() << 2 << "f2";
    QTest::newRow("empty field") << record({{7, ""}}).join(QLatin1Char(',')).toLatin1() << 7 << "";
    QTest::newRow("empty quoted") << quotedLine(record({{30, ""}})) << 30 << "";
}

void TestSheetFiles::fields()
{
    QFETCH(QByteArray, line);
    QFETCH(int, field);
    QFETCH(QString, value);
    const ResultsFile f = parseResultsFile(line);
    QCOMPARE(f.faults, QStringList());
    QCOMPARE(int(f.records.size()), 1);
    QCOMPARE(f.records[0].fields[field], value);
    QCOMPARE(f.records[0].line, 1);
}

// The column in a quote fault is a character position in the line. For an unclosed quote it is the
// opening quote. For trailing text it is the closing quote: in f1,"f2"x the quote closing f2 is
// character 7, and x is character 8.
void TestSheetFiles::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("faults");
    const QByteArray good = record().join(QLatin1Char(',')).toLatin1();
    QTest::newRow("unclosed quote")
        << good + "\n" + QByteArray("\"f1,f2") << QStringList{"Line 2: a quote in column 1 is not closed."};
    QTest::newRow("text after closing quote")
        << QByteArray("f1,\"f2\"x,f3") + "\r\n" + good
        << QStringList{"Line 1: there is text after the closing quote in column 7."};
    QTest::newRow("short last record")
        << good + "\r\n\r\nf1,f2,f3"
        << QStringList{"Line 3: the last record, which starts here, has only 3 of its 30 fields."};
    QTest::newRow("record with too many fields")
        << good + "\r\n" + good + ",f31\r\n" + good + "\r\n" + good
        << QStringList{"Line 2: the record that starts here has too many fields: the line holds 31, and a record has 30."};
    QTest::newRow("too many fields over two records")
        << good + "," + good + ",f61\n" + good
        << QStringList{"Line 1: the record that starts here has too many fields: the line holds 61, and a record has 30."};
    QTest::newRow("two faults, both told")
        << QByteArray("\"a\n") + good + "\n\"b\"c"
        << QStringList{"Line 1: a quote in column 1 is not closed.", "Line 3: there is text after the closing quote in column 3."};
}

// Only the fault texts are compared here. The records read from damaged input are not checked.
void TestSheetFiles::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, faults);
    QCOMPARE(parseResultsFile(bytes).faults, faults);
}

// A DOS program ends a text file with Ctrl-Z: one such mark at the end,
// with blank lines before or after it, is no field.
void TestSheetFiles::endOfFileMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("faults");
    const QByteArray good = record().join(QLatin1Char(',')).toLatin1();
    QTest::newRow("after the last line end") << good + "\r\n" + good + "\r\n\x1a" << 2 << QStringList();
    QTest::newRow("right after the last field") << good + "\x1a" << 1 << QStringList();
    QTest::newRow("blank lines around it") << good + "\r\n\r\n \r\n\x1a\r\n\r\n" << 1 << QStringList();
    QTest::newRow("alone") << QByteArray("\x1a") << 0 << QStringList();
    QTest::newRow("two marks: the first is text")
        << good + "\r\n\x1a\x1a" << 1 << QStringList{"Line 2: the last record, which starts here, has only 1 of its 30 fields."};
    QTest::newRow("not at the end: text")
        << good + "\r\n\x1a\r\n" + good << 2
        << QStringList{"Line 3: the last record, which starts here, has only 1 of its 30 fields."};
}

// With no faults, field 30 of the last record must be exactly "f30". This shows the mark was not
// glued onto the last field, as in the "right after the last field" row.
void TestSheetFiles::endOfFileMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(QStringList, faults);
    const ResultsFile f = parseResultsFile(bytes);
    QCOMPARE(f.faults, faults);
    QCOMPARE(int(f.records.size()), records);
    if (records > 0 && faults.isEmpty())
        QCOMPARE(f.records.back().fields[30], QStringLiteral("f30"));
}

void TestSheetFiles::recordsAcrossLines()
{
    // Records are counted by fields: a line end separates fields as a
    // comma does; blank lines are skipped; 250 records come in whole.
    QByteArray bytes;
    for (int r = 1; r <= 250; ++r) {
        const QStringList f = record({{4, QStringLiteral("N%1").arg(r)}});
        bytes += f.mid(0, 10).join(QLatin1Char(',')).toLatin1() + "\r\n\n" + f.mid(10).join(QLatin1Char(',')).toLatin1()
                 + "\r";
    }
    const ResultsFile f = parseResultsFile(bytes);
    QCOMPARE(f.faults, QStringList());
    QCOMPARE(int(f.records.size()), 250);
    QCOMPARE(f.records[249].fields[4], QStringLiteral("N250"));
    QCOMPARE(f.records[249].fields[30], QStringLiteral("f30"));
    QCOMPARE(f.records[1].line, 4);
    const QByteArray good = record().join(QLatin1Char(',')).toLatin1();
    // Sixty fields on one line make exactly two records with no fault, unlike the 61 fields in
    // damaged_data.
    QCOMPARE(int(parseResultsFile(good + "," + good).records.size()), 2); // two records on one line
    // Empty input gives no records, and input of blanks and line ends only gives no faults.
    QVERIFY(parseResultsFile("").records.empty());
    QVERIFY(parseResultsFile(" \r\n\r\n").faults.isEmpty());
}

// Bytes above 0x7F are read as Latin-1 characters, as the comparison below shows.
void TestSheetFiles::latin1()
{
    QByteArray line = record({{4, "X"}}).join(QLatin1Char(',')).toLatin1();
    // The replacement bytes are the Latin-1 codes of the letters that the next line expects.
    line.replace("X", "M\xdcLLER J\xc9R\xd4ME");
    const ResultsFile f = parseResultsFile(line);
    QCOMPARE(f.records[0].fields[4], QStringLiteral(u"MÜLLER JÉRÔME"));
    // PersonName is built as {first, last}: field 4 holds the last name first.
    QCOMPARE(resultsName(f.records[0].fields[4]), (PersonName{QStringLiteral(u"JÉRÔME"), QStringLiteral(u"MÜLLER")}));
}

// The last name runs to the first blank or comma. The first name is the next word and ends at a
// blank or a digit, so later words are dropped. Two blanks leave the first name empty, and a
// leading blank leaves the last name empty. Letter case is never changed.
void TestSheetFiles::names_data()
{
    QTest::addColumn<QString>("field4");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::newRow("middle name not taken") << "ABC'D-EF GHIJ KL           f" << "ABC'D-EF" << "GHIJ";
    QTest::newRow("two blanks: no first name") << "DOE  JANE" << "DOE" << "";
    QTest::newRow("leading blank: no last name") << " DOE JANE" << "" << "DOE";
    QTest::newRow("comma separates") << "DOE,JANE" << "DOE" << "JANE";
    QTest::newRow("digit ends a name") << "DOE JA9NE" << "DOE" << "JA";
    QTest::newRow("last name to the end") << "DOE" << "DOE" << "";
    QTest::newRow("one character after") << "DOE " << "DOE" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("case kept") << "McDonald ann" << "McDonald" << "ann";
}

void TestSheetFiles::names()
{
    QFETCH(QString, field4);
    QFETCH(QString, last);
    QFETCH(QString, first);
    const PersonName n = resultsName(field4);
    QCOMPARE(n.last, last);
    QCOMPARE(n.first, first);
}

// A lower-case gender letter after the name, such as the final "f", comes back upper-case. A field
// without one gives an empty string.
void TestSheetFiles::genderDateAnswers()
{
    QCOMPARE(resultsGender(QStringLiteral("ABC'D-EF GHIJ KL         f")), QStringLiteral("F"));
    QCOMPARE(resultsGender(QStringLiteral("DOE JANE")), QString());
    // Characters 7 to 12 are read as three two-character parts joined by '/'. Missing parts stay
    // empty: "xxxxxx0102" gives "01/02/" and "xxxxxx" gives "//".
    QCOMPARE(resultsTakeDate(QStringLiteral("xxxxxx010203zz")), QStringLiteral("01/02/03"));
    QCOMPARE(resultsTakeDate(QStringLiteral("xxxxxx0102")), QStringLiteral("01/02/"));
    QCOMPARE(resultsTakeDate(QStringLiteral("xxxxxx")), QStringLiteral("//"));
    // The two strings are joined, with '1' turned into 'a' and '2' into 'b', and every other
    // character kept. So "1120 A" followed by "ab2" gives "aab0 Aabb".
    QCOMPARE(resultsAnswers(QStringLiteral("1120 A"), QStringLiteral("ab2")), QStringLiteral("aab0 Aabb"));
    // The result is cut to 93 characters (50 + 43), but a shorter input is not padded: 90
    // characters stay 90.
    QCOMPARE(resultsAnswers(QString(50, QLatin1Char('1')), QString(50, QLatin1Char('2'))),
             QString(50, QLatin1Char('a')) + QString(43, QLatin1Char('b')));
    QCOMPARE(resultsAnswers(QString(90, QLatin1Char('1')), QString()).size(), 90);
}

// Positions here count from 1. For GP, answers take positions 1 to 126, the name starts at 127 and
// the gender is at 151; a 152nd character is ignored. Answers come back lower-case and genders
// upper-case.
void TestSheetFiles::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("gender");
    const QString a126 = QStringLiteral("AB") + QString(124, QLatin1Char('c'));
    QTest::newRow("GP") << "GP" << scanLine(152, {{1, a126}, {127, "SMITH JOHN"}, {151, "m"}, {152, "C"}})
                        << a126.toLower() << "SMITH" << "JOHN" << "M";
    // GP splits its name at the last blank, so "VAN DYKE ANN" gives the last name "VAN DYKE".
    QTest::newRow("GP split at the last blank") << "GP" << scanLine(151, {{1, a126}, {127, "VAN DYKE ANN"}, {151, "F"}})
                                                << a126.toLower() << "VAN DYKE" << "ANN" << "F";
    // For GR, the name field starts at 1 and the gender is at 19. In this 150-character line the
    // answers sit at 25 to 150. The first name keeps its padding up to position 18, so "JOHN" is
    // followed by 8 blanks.
    QTest::newRow("GR answers are the last 126")
        << "GR" << scanLine(150, {{1, "SMITH JOHN"}, {19, "F"}, {25, a126}}) << a126.toLower() << "SMITH"
        << "JOHN        " << "F";
    // For M, the answers are positions 1 to 93, with blanks kept. The first name is at 94 (8
    // characters), the last name at 102 (15 characters), and the gender at 117. Both names keep
    // their padding blanks.
    QTest::newRow("M") << "M" << scanLine(117, {{1, "ab"}, {94, "JOHN"}, {102, "SMITH"}, {117, "f"}})
                       << "ab" + QString(91, QLatin1Char(' ')) << "SMITH          " << "JOHN    " << "F";
}

// scanLayout needs the exact upper-case name: "gp" and an empty name both give a null result.
void TestSheetFiles::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QString, line);
    const ScanSheet s = parseScanLine(*scanLayout(layout), {4, line});
    QCOMPARE(s.fault, QString());
    QTEST(s.answers, "answers");
    QTEST(s.name.last, "last");
    QTEST(s.name.first, "first");
    QTEST(s.gender, "gender");
    QVERIFY(s.namesFromLine);
    QVERIFY(!scanLayout(QStringLiteral("gp")));
    QVERIFY(!scanLayout(QString()));
}

// Each fault gives the line number passed in, the line's length and the length the layout needs:
// 151 for GP, 145 for GR and 117 for M. A line of exactly the needed length has no fault.
void TestSheetFiles::shortLines()
{
    QCOMPARE(parseScanLine(ScanLayout::GP, {7, QString(150, QLatin1Char('a'))}).fault,
             QStringLiteral("Line 7: the line has 150 characters; a sheet of this layout needs 151."));
    QCOMPARE(parseScanLine(ScanLayout::GR, {1, QString(144, QLatin1Char('a'))}).fault,
             QStringLiteral("Line 1: the line has 144 characters; a sheet of this layout needs 145."));
    QCOMPARE(parseScanLine(ScanLayout::M, {2, QString()}).fault,
             QStringLiteral("Line 2: the line has 0 characters; a sheet of this layout needs 117."));
    QVERIFY(parseScanLine(ScanLayout::M, {2, QString(117, QLatin1Char('a'))}).fault.isEmpty());
}

// scanNames joins the parsed names with the names already in the window's {first, last} boxes.
// Upper-case names become capitalised: O'BRIEN gives O'brien, and SMITH-JONES gives Smith-jones.
// Lower-case names stay as they are. A name field without a blank keeps both window boxes only
// when the first box is filled. Otherwise the whole field becomes the last name and the first name
// is empty.
void TestSheetFiles::scanNameRules_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("windowFirst");
    QTest::addColumn<QString>("windowLast");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("GR padded") << "GR" << "SMITH JOHN" << "" << "" << "John" << "Smith";
    QTest::newRow("GR no blank, empty first box") << "GR" << "ABCDEFGHIJKLMNOPQR" << "" << "Old" << ""
                                                  << "Abcdefghijklmnopqr";
    QTest::newRow("GR no blank keeps the boxes") << "GR" << "ABCDEFGHIJKLMNOPQR" << "ANN" << "OLD" << "Ann" << "Old";
    QTest::newRow("GP padded keeps the first name") << "GP" << "SMITH JOHN" << "" << "" << "John" << "Smith";
    QTest::newRow("GP without a blank follows GR") << "GP" << "SMITHSON" << "" << "X" << "" << "Smithson";
    QTest::newRow("O'BRIEN") << "GR" << "O'BRIEN PAT" << "" << "" << "Pat" << "O'brien";
    QTest::newRow("MCDONALD") << "GR" << "MCDONALD AL" << "" << "" << "Al" << "Mcdonald";
    QTest::newRow("SMITH-JONES") << "GR" << "SMITH-JONES JO" << "" << "" << "Jo" << "Smith-jones";
    QTest::newRow("lower case stays") << "GR" << "smith jo" << "" << "" << "jo" << "smith";
    QTest::newRow("empty last name") << "GR" << " JOHN" << "" << "" << "John" << "";
}

void TestSheetFiles::scanNameRules()
{
    QFETCH(QString, layout);
    QFETCH(QString, field);
    QFETCH(QString, windowFirst);
    QFETCH(QString, windowLast);
    // Each line has exactly the layout's shortest length. For GP the name is at 127 and the gender
    // at 151; for GR the name is at 1 and the gender at 19.
    const QString line = layout == QLatin1String("GP") ? scanLine(151, {{127, field}, {151, "F"}})
                                                       : scanLine(145, {{1, field}, {19, "F"}});
    const ScanSheet s = parseScanLine(*scanLayout(layout), {1, line});
    const PersonName n = scanNames(s, {windowFirst, windowLast});
    QTEST(n.first, "first");
    QTEST(n.last, "last");
}

// For codes 1 to 7, an odd code sets item 17 to "a" and the other codes empty it. Codes 4 to 7 set
// the second box to "c", and codes 1 to 3 empty it. Any other code leaves item 17 as it is and
// empties the second box.
void TestSheetFiles::item17_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box97");
    QTest::addColumn<QString>("item17");
    QTest::addColumn<QString>("second");
    const char* table[][3] = {{"1", "a", ""}, {"2", "", ""}, {"3", "a", ""}, {"4", "", "c"},
                              {"5", "a", "c"}, {"6", "", "c"}, {"7", "a", "c"}};
    for (const auto& row : table)
        QTest::newRow(row[0]) << row[0] << "b" << row[1] << row[2];
    QTest::newRow("0 empties the second box") << "0" << "c" << "0" << "";
    QTest::newRow("blank") << " " << "a" << " " << "";
    QTest::newRow("8") << "8" << "a" << "8" << "";
    QTest::newRow("empty") << "" << "a" << "" << "";
}

// applyItem17Code rewrites both strings in place, and both are compared after the call.
void TestSheetFiles::item17()
{
    QFETCH(QString, code);
    QFETCH(QString, box97);
    QString item17 = code;
    applyItem17Code(item17, box97);
    QTEST(item17, "item17");
    QTEST(box97, "second");
}

// Six quoted records, each with a comma inside field 4, with line ends alternating LF and CRLF.
// Each seed makes 1 to 6 edits: insert a byte, remove 1 to 40 bytes, or overwrite a byte. The
// bytes come from a set of separators, a letter, NUL and 0xFF. Fixed seeds make any failing case
// repeat exactly.
void TestSheetFiles::mutatedResultsFiles()
{
    // Sound files broken at random: never a crash, every fault on a line
    // that the file has, and a damaged file is never taken as sound with
    // more records than it could hold.
    QByteArray good;
    for (int r = 0; r < 6; ++r)
        good += quotedLine(record({{4, "DOE, JANE"}})) + (r % 2 ? "\r\n" : "\n");
    static const char pieces[] = {'"', ',', '\r', '\n', ' ', 'x', '\0', '\xff'};
    for (quint32 seed = 1; seed <= 400; ++seed) {
        QRandomGenerator rng(seed);
        QByteArray b = good;
        const int edits = 1 + int(rng.bounded(6));
        for (int e = 0; e < edits && !b.isEmpty(); ++e) {
            const int at = int(rng.bounded(b.size()));
            switch (rng.bounded(3)) {
            case 0: b.insert(at, pieces[rng.bounded(int(sizeof pieces))]); break;
            case 1: b.remove(at, 1 + int(rng.bounded(40))); break;
            default: b[at] = pieces[rng.bounded(int(sizeof pieces))]; break;
            }
        }
        const ResultsFile f = parseResultsFile(b);
        // The fault lines are checked against the line count of the edited bytes, not of the
        // original file.
        checkFaultLines(f.faults, int(splitLines(b).size()));
        // A failed QVERIFY inside checkFaultLines returns only from that helper. The test
        // therefore checks for failure here, prints the seed and stops.
        if (QTest::currentTestFailed()) {
            qWarning("seed %u", seed);
            return;
        }
        // Seven allows one record beyond the six that were written.
        QVERIFY(f.records.size() <= 7);
    }
}

// Random strings of 0 to 199 characters, with codes 0 to 255, are read under all three layouts. A
// line either gets a fault that starts with its own number and has no answers, or it has exactly
// 93 answers (M) or 126 (GP, GR) and at most one gender character.
void TestSheetFiles::mutatedScanLines()
{
    QRandomGenerator rng(2026);
    for (int i = 0; i < 2000; ++i) {
        QString s;
        const int n = int(rng.bounded(200));
        for (int k = 0; k < n; ++k)
            s += QChar(rng.bounded(256));
        for (ScanLayout l : {ScanLayout::GP, ScanLayout::GR, ScanLayout::M}) {
            const ScanSheet sheet = parseScanLine(l, {i + 1, s});
            if (!sheet.fault.isEmpty()) {
                QVERIFY(sheet.fault.startsWith(QStringLiteral("Line %1: ").arg(i + 1)));
                QVERIFY(sheet.answers.isEmpty());
                continue;
            }
            QCOMPARE(sheet.answers.size(), l == ScanLayout::M ? 93 : 126);
            QVERIFY(sheet.gender.size() <= 1);
            // The result is not used: the call only has to finish for any sheet, even with empty
            // window names.
            scanNames(sheet, {});
        }
    }
}

// Whether a file chosen again goes on after the lines taken from it: the
// same file on disk, at least as long, those lines unchanged.
void TestSheetFiles::takenLinesGoOn_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("otherFile");
    QTest::addColumn<bool>("goesOn");
    // Only the lines already taken are compared, so later lines may change or be added. The line
    // ends of taken lines count too: CRLF becoming LF stops it. A last line taken without its end
    // goes on only if it is unchanged when ended now. A CR taken with an LF now after it still
    // goes on.
    const QByteArray two("one\r\ntwo\r\n");
    QTest::newRow("unchanged") << two << 2 << two << false << true;
    QTest::newRow("grown") << two << 2 << two + "three\r\n" << false << true;
    QTest::newRow("grown past lines not yet taken") << two << 1 << two + "three\n" << false << true;
    QTest::newRow("a line not yet taken changed") << two << 1 << QByteArray("one\r\nTWO\r\n") << false << true;
    QTest::newRow("nothing taken") << two << 0 << QByteArray("x") << false << true;
    QTest::newRow("a taken line changed") << two << 2 << QByteArray("one\r\nTWO\r\n") << false << false;
    QTest::newRow("shorter") << two << 2 << QByteArray("one\r\n") << false << false;
    QTest::newRow("emptied") << two << 1 << QByteArray() << false << false;
    QTest::newRow("another file of the same content") << two << 2 << two << true << false;
    QTest::newRow("last line taken without its end, ended now") << QByteArray("one\ntwo") << 2
                                                                 << QByteArray("one\ntwo\nthree") << false << true;
    QTest::newRow("last line taken without its end, longer now") << QByteArray("one\ntwo") << 2
                                                                  << QByteArray("one\ntwothree\n") << false << false;
    QTest::newRow("CR taken, LF after it") << QByteArray("one\r") << 1 << QByteArray("one\r\ntwo") << false << true;
    QTest::newRow("its line end changed") << two << 2 << QByteArray("one\ntwo\n") << false << false;
}

void TestSheetFiles::takenLinesGoOn()
{
    QFETCH(QByteArray, before);
    QFETCH(int, taken);
    QFETCH(QByteArray, after);
    QFETCH(bool, otherFile);
    QFETCH(bool, goesOn);
    // The fourth member is the only one that changes with otherFile. A different value there stops
    // goesOn even for identical bytes.
    const FileBytes first{before, {}, 7, 42};
    const TakenLines t = takenLines(first, std::size_t(taken));
    // The count comes back unchanged here, since each row takes no more lines than it has.
    QCOMPARE(t.lines, std::size_t(taken));
    const FileBytes second{after, {}, 7, otherFile ? 43u : 42u};
    QCOMPARE(SheetFiles::goesOn(t, second), goesOn);
    // The check reads line taken − 1, so it needs at least one taken line.
    if (goesOn && taken > 0) // the lines taken are the same lines
        QCOMPARE(splitLines(after).at(std::size_t(taken) - 1).text, splitLines(before).at(std::size_t(taken) - 1).text);
}

// The file is opened first, without waiting, and then looked at: a pipe
// put in the place of an ordinary file at any moment is never waited for
// (a writer here releases any read that does wait; that read would then
// come back empty without a fault).
void TestSheetFiles::pipePutInPlaceIsNotWaitedFor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path is a symbolic link that the swapper thread points at the plain file or at the FIFO.
    const QByteArray path = QFile::encodeName(dir.filePath("sheets.out"));
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    const QByteArray link = QFile::encodeName(dir.filePath("link"));
    {
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("one\r\n");
    }
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // The link targets are relative, so they resolve inside the temporary folder.
    QCOMPARE(::symlink("plain", path.constData()), 0);
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        // Each time, a new link is made under another name and renamed over the path. rename
        // replaces it in one step, so the path always exists.
        for (bool toPipe = false; !done; toPipe = !toPipe) {
            ::symlink(toPipe ? "pipe" : "plain", link.constData());
            ::rename(link.constData(), path.constData());
        }
    });
    std::thread writer([&] {
        // A non-blocking write-only open of a FIFO succeeds only while a reader has it open.
        // Closing it at once gives such a reader end-of-file, which is the release the comment
        // above describes.
        while (!done)
            if (const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
    });
    QStringList wrong;
    // Reading stops after five wrong results, to keep the failure message short.
    for (int i = 0; i < 1000 && wrong.size() < 5; ++i) {
        const FileBytes read = readFile(QFile::decodeName(path));
        // A read is right when it has no fault and the plain file's bytes, or when it has the
        // fault for a file that is not an ordinary one.
        if (read.fault.isEmpty() ? read.bytes != "one\r\n" : read.fault != "it is not an ordinary file (a device or a pipe)")
            wrong << QStringLiteral("read %1: \"%2\", fault \"%3\"").arg(i).arg(QString::fromLatin1(read.bytes), read.fault);
    }
    // Both threads use these locals by reference, so they are stopped and joined before the test
    // can return.
    done = true;
    swapper.join();
    writer.join();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// No QApplication is made, since these tests use no widgets.
QTEST_APPLESS_MAIN(TestSheetFiles)
#include "tst_sheetfiles.moc"

// The program's own data reports, run by the engine on a data file of the
// program's schema through its saved queries, and the engine's features
// they rely on: derived keys, conditions on rows and lines, type tables
// over a condition, bars, definitions without data, lines on labels.
#include "ReportFixture.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/LinkedTables.h"
#include "output/OutputWindows.h"
#include "output/RSReport.h"
#include "output/ReportDefinition.h"
#include "output/ReportKeys.h"
#include "output/ReportLayout.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

namespace {

// Reads the whole file as UTF-8. Gives a null QString when the file cannot be opened, which tests
// treat as nothing written.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Counts "/Type /Page" objects; the [^s] leaves out the "/Pages" tree node. Gives 0 for a file
// that does not start with "%PDF", including one that could not be read.
int pdfPages(const QString& path)
{
    const QString pdf = QString::fromLatin1(readAll(path).toLatin1());
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    return pdf.startsWith(QStringLiteral("%PDF")) ? int(pdf.count(page)) : 0;
}

// Each page of a PDF as a reader finds it: "page N", then its words line
// by line, each at its place in points: "y height| x:word x:word ...".
QStringList pdfLines(const QString& path)
{
    QPdfDocument doc;
    // A PDF that fails to load gives no lines, and the caller's size check then fails.
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    static const QRegularExpression word(QStringLiteral(R"(\S+)"));
    QStringList out;
    for (int page = 0; page < doc.pageCount(); ++page) {
        out << QStringLiteral("page %1").arg(page + 1);
        double lastY = -1;
        for (auto it = word.globalMatch(doc.getAllText(page).text()); it.hasNext();) {
            const auto m = it.next();
            const QRectF r = doc.getSelectionAtIndex(page, int(m.capturedStart()), int(m.capturedLength())).boundingRectangle();
            // The first word after a "page N" entry always opens a line, even when its y is within
            // 0.5 points of the last word of the page before.
            if (std::abs(r.y() - lastY) > 0.5 || out.last().startsWith(QStringLiteral("page ")))
                out << QString::asprintf("%.1f %.1f|", r.y(), r.height());
            lastY = r.y();
            out.last() += QString::asprintf(" %.1f:", r.x()) + m.captured();
        }
    }
    return out;
}

// Where two lists of pdfLines differ, in a word or by more than a tenth
// of a point; empty when they agree.
QString pdfLinesDiffer(const QStringList& got, const QStringList& expected)
{
    // Values are printed with one decimal, so 0.15 allows a difference of one step: 100.0 against
    // 100.1 agrees, 100.0 against 100.2 does not.
    const auto near = [](const QString& a, const QString& b) { return std::abs(a.toDouble() - b.toDouble()) <= 0.15; };
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i) {
        const QStringList a = got.value(i).split(u' ', Qt::SkipEmptyParts), b = expected.value(i).split(u' ', Qt::SkipEmptyParts);
        bool same = a.size() == b.size();
        for (qsizetype k = 0; same && k < a.size(); ++k) {
            const qsizetype at = a[k].indexOf(u':');
            // The first two tokens are "page" and its number, or y and "height|". They match
            // exactly or, with any '|' chopped off, within the tolerance.
            if (k < 2 || at < 0) // "page", its number, y and height
                same = a[k] == b[k] || (k < 2 && near(a[k].chopped(a[k].endsWith(u'|')), b[k].chopped(b[k].endsWith(u'|'))));
            else
                same = a[k].mid(at) == b[k].mid(b[k].indexOf(u':')) && near(a[k].left(at), b[k].left(b[k].indexOf(u':')));
        }
        if (!same)
            return QStringLiteral("line %1: got \"%2\", expected \"%3\"").arg(i + 1).arg(got.value(i), expected.value(i));
    }
    return {};
}

// The program folder with the delivered definitions, linked to a data file
// of the six sample people (each with the date taken), read through the
// program's own data source.
struct World {
    TestEnv env{true};
    QString reports = QDir(env.programFolder()).filePath(QStringLiteral("Reports"));

    explicit World(const QList<ReportFixture::Person>& people = ReportFixture::samplePeople())
    {
        // The data path keeps its trailing slash, and the folder is made before the program
        // databases are checked.
        Global::defaults.gDataPath = env.path(QStringLiteral("data")) + u'/';
        QDir().mkpath(env.path(QStringLiteral("data")));
        // ensureProgramDatabases reports problems as a list, and createFromTemplate as text, so
        // empty means success in both.
        QVERIFY(Database::ensureProgramDatabases().isEmpty());
        const QString file = env.path(QStringLiteral("people.mdb"));
        QCOMPARE(DataFile::createFromTemplate(file), QString());
        {
            // The connection lives only inside this block, so it is gone before RelinkTables works
            // on the same file.
            auto c = Database::openFile(file);
            QVERIFY(c.isOpen());
            for (const auto& g : ReportFixture::sampleGroups())
                QVERIFY(Database::insertRow(c.db(), QStringLiteral("Groups"),
                                            {{"GroupID", g.id}, {"Company", g.company}, {"Group", g.group}, {"PrintGroup", g.printGroup}, {"Form", g.form}}));
            for (const auto& p : people) {
                QVariantMap v{{"PartID", p.partId}, {"GroupID", p.groupId}, {"FIRST_NAME", p.first}, {"LAST_NAME", p.last},
                              {"GENDER", p.gender}, {"TAKE_DATE", QStringLiteral("2026-11-%1").arg(p.partId + 10)},
                              {"Form", p.form}, {"PrintIndividual", p.printIndividual}};
                // Each scale column gets one letter of the type. mid gives empty text past the
                // end, so "ENF" leaves JP empty and an empty type leaves all four empty.
                static const char* scales[4] = {"EI", "SN", "TF", "JP"};
                for (int i = 0; i < 4; ++i) {
                    v.insert(QLatin1String(scales[i]), p.type.mid(i, 1));
                    v.insert(QLatin1String(scales[i]) + QStringLiteral("SCORE"), p.scores[i]);
                    v.insert(QLatin1String(scales[i]) + QStringLiteral("DISCREP"), p.discrep[i]);
                }
                QVERIFY(Database::insertRow(c.db(), QStringLiteral("MBTI"), v));
            }
        }
        QVERIFY(LinkedTables::RelinkTables(file));
        // The relink's message is dropped, so ui->texts() holds only what report runs show.
        env.ui->boxes.clear(); // the relink tells which file is in use
        RSReport::resetHooks();
        // The output windows are installed after the hooks are reset, so the reset does not remove
        // them.
        OutputWindows::install();
    }
    ~World() { RSReport::resetHooks(); }

    // Callers pass 3 for a text file and 2 for the printer. Variables go in by slot, so kAll puts
    // Title in 0, WhoAmI in 1 and CutOff in 2.
    std::unique_ptr<RSReport> engine(int destination, const QStringList& variables)
    {
        auto e = RSReport::create();
        e->setReportFolder(reports + u'/');
        e->setSecondFolder(reports);
        e->setDataSource(QStringLiteral("Velsmark ZiviRez"));
        e->setDestination(destination);
        e->setFilterKind(0);
        for (int i = 0; i < variables.size(); ++i)
            e->setReportVariables(i, variables[i]);
        return e;
    }

    // RunReport to a text file; the text written, or a null text.
    QString text(const QString& name, const QStringList& variables = {})
    {
        auto e = engine(3, variables);
        e->setOutputFile(QStringLiteral("ZiviRez Text Output.txt"));
        e->setReportFile(name);
        e->setReportBaseName(name);
        e->setReportFile(name + QStringLiteral(".RSW"));
        // Setting the run action to 1 makes the engine run with the properties set so far, so it
        // comes last.
        e->setRunAction(1);
        // Gives a null text when the run wrote nothing, so callers can test isEmpty.
        return e->lastRunWrote() ? readAll(e->lastOutputPath()) : QString();
    }

    // The printer path to a PDF file; its number of pages.
    int pdf(const QString& name, const QStringList& variables, const QString& path)
    {
        QPrinter& printer = Printing::systemPrinter();
        // The shared system printer is pointed at the PDF for this run and set back to native
        // output with no file afterwards, so later printing is not redirected.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        auto e = engine(2, variables);
        e->setReportFile(name + QStringLiteral(".RSW"));
        e->setRunAction(1);
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        return e->lastRunWrote() ? pdfPages(path) : 0;
    }

    // A definition of the test's own in the reports folder.
    void define(const QString& name, const QByteArray& text)
    {
        QFile f(QDir(reports).filePath(name + QStringLiteral(".RSW")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

// The six sample people and four more: one whose type is written in small
// letters, as older files have it, and three of an incomplete type (a
// letter missing, one that is no pole, none at all).
QList<ReportFixture::Person> withIncompleteTypes()
{
    using P = ReportFixture::Person;
    auto people = ReportFixture::samplePeople();
    people << P{7, 1, QStringLiteral("Gus"), QStringLiteral("Patel"), QStringLiteral("M"), QStringLiteral("ENF"), {15, 19, 7, 0}, {}, QStringLiteral("G"), 0}
           << P{8, 2, QStringLiteral("Hal"), QStringLiteral("Quinn"), QStringLiteral("M"), QStringLiteral("enfp"), {11, 9, 13, 3}, {}, QStringLiteral("G"), 0}
           << P{9, 3, QStringLiteral("Ivy"), QStringLiteral("Ross"), QStringLiteral("F"), QString(), {}, {}, QStringLiteral("M"), 0}
           << P{10, 1, QStringLiteral("Jo"), QStringLiteral("Kent"), QStringLiteral("F"), QStringLiteral("iSxJ"), {19, 7, 1, 9}, {}, QStringLiteral("G"), 0};
    return people;
}

// A roster's group footers and its summary, in order, as "KEY=n": from
// "Number of ... KEY: n" (KEY may be empty), and "incomplete=n" from
// "Type incomplete: n".
QStringList rosterCounts(const QString& text)
{
    static const QRegularExpression line(QStringLiteral(R"(^(?:Number of [^:]*?(\S*)|Type (incomplete)): (\d+)$)"),
                                         QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)) + u'=' + m.captured(3);
    }
    return out;
}

// Each type table of a text: the "N =" of the line above it, the sum of
// its cells, the rows it names beneath it as of no complete type, and the
// sum of its percentages and of that line's, rounded.
QStringList typeTableTotals(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    static const QRegularExpression n(QStringLiteral(R"(N = (\d+))"));
    static const QRegularExpression pct(QStringLiteral(R"((\d+\.\d)%)"));
    static const QRegularExpression incomplete(QStringLiteral(R"(^Type incomplete: (\d+) \((\d+\.\d)%\)$)"));
    const auto inTable = [&](qsizetype i) { return lines.value(i).startsWith(u'|') || lines.value(i).startsWith(u'+'); };
    QStringList out;
    // Starting at 1 leaves a line above each table to read the scope from.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].startsWith(u'+') || inTable(i - 1))
            continue;
        int cells = 0;
        double percent = 0;
        qsizetype j = i;
        for (; inTable(j); ++j) {
            for (auto it = n.globalMatch(lines[j]); it.hasNext();)
                cells += it.next().captured(1).toInt();
            for (auto it = pct.globalMatch(lines[j]); it.hasNext();)
                percent += it.next().captured(1).toDouble();
        }
        // Only a "Type incomplete" line directly under the table counts: its number is reported
        // and its percentage is added. Example: N=10, cells 7, incomplete 3, percentages summing
        // to 100.
        const auto below = incomplete.match(lines.value(j));
        if (below.hasMatch())
            percent += below.captured(2).toDouble();
        out << QStringLiteral("N=%1 cells=%2 incomplete=%3 pct=%4")
                   .arg(n.match(lines[i - 1]).captured(1))
                   .arg(cells)
                   .arg(below.hasMatch() ? below.captured(1) : QStringLiteral("0"))
                   .arg(qRound(percent));
    }
    return out;
}

// Each count of the preference letters and of the temperaments a report
// shows, with the people it names as left out ("Type incomplete, without E
// or I: 1 (10.0%)"), and the sum of their percentages, rounded: "EI=10
// 100%" when everyone is accounted for.
QStringList peopleAccountedFor(const QString& text)
{
    const auto number = [&](const QString& pattern, int at = 1) {
        const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
        const auto m = re.match(text);
        return m.hasMatch() ? m.captured(at).toDouble() : 0.0;
    };
    // The number after a label, whether or not a percentage comes first,
    // and the percentage, whether or not the number comes first.
    const auto counted = [&](const QString& label) {
        // The lookahead stops a match on part of a percentage. In "NF   40.0%   4", "40" cannot be
        // taken because '.' follows, so the optional percentage is consumed and 4 is read.
        return number(label + QStringLiteral(R"(\s+(?:\d+\.\d%\s+)?(\d+)(?![\d.%]))"));
    };
    const auto percent = [&](const QString& label) {
        // The optional count before the percentage serves layouts like "E   5   50.0%", where the
        // number comes first.
        return number(label + QStringLiteral(R"(\s+(?:\d+\s+)?(\d+\.\d)%)"));
    };
    const auto line = [&](const QString& label, int at) {
        return number(QStringLiteral("^Type incomplete, without %1: (\\d+) \\((\\d+\\.\\d)%\\)$").arg(label), at);
    };
    const auto accounted = [](const QString& key, double n, double pct) {
        return QStringLiteral("%1=%2 %3%").arg(key).arg(qRound(n)).arg(qRound(pct));
    };
    static const char* const scales[] = {"EI", "SN", "TF", "JP"};
    static const char* const names[] = {"Extraversion", "Introversion", "Sensing", "Intuition",
                                        "Thinking", "Feeling", "Judging", "Perceiving"};
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        const QString poles = QString::fromLatin1(scales[i]);
        if (!text.contains(QString::fromLatin1(names[2 * i])))
            continue;
        const QString first = QString::fromLatin1(names[2 * i]) + QStringLiteral(R"(\s+)") + poles[0];
        const QString second = QString::fromLatin1(names[2 * i + 1]) + QStringLiteral(R"(\s+)") + poles[1];
        const QString without = QStringLiteral("%1 or %2").arg(poles[0]).arg(poles[1]);
        out << accounted(poles, counted(first) + counted(second) + line(without, 1),
                         percent(first) + percent(second) + line(without, 2));
    }
    if (text.contains(QStringLiteral("\nTemperament"))) {
        double n = line(QStringLiteral("a temperament"), 1), pct = line(QStringLiteral("a temperament"), 2);
        for (const char* t : {"SJ", "SP", "NF", "NT"}) {
            // Temperament labels are anchored to the start of a line, so "SJ" inside other words
            // or tables is not read.
            n += counted(QLatin1Char('^') + QString::fromLatin1(t));
            pct += percent(QLatin1Char('^') + QString::fromLatin1(t));
        }
        out << accounted(QStringLiteral("temperament"), n, pct);
    }
    return out;
}

const QStringList kTitle = {QStringLiteral("Title=Spring Course")};
// Slot order matches the printing procedure's: title, trainer and then cut-off.
const QStringList kAll = {QStringLiteral("Title=Spring Course"), QStringLiteral("WhoAmI=Pat Trainer"), QStringLiteral("CutOff=21")};

} // namespace

class TestReportDefinitions : public QObject {
    Q_OBJECT
private slots:
    void derivedKeys_data();
    void derivedKeys();
    void derivedKeysOfIncompleteLetters_data();
    void derivedKeysOfIncompleteLetters();
    void fieldForms_data();
    void fieldForms();
    void rostersGroupAsTheySort_data();
    void rostersGroupAsTheySort();
    void typeTablesAddUp_data();
    void typeTablesAddUp();
    void companyListingCountsPeople();
    void cutOffOnlyWhereAskedFor_data();
    void cutOffOnlyWhereAskedFor();
    void conditionsParse_data();
    void missingIsALineCondition();
    void conditionsParse();
    void definitionsToText_data();
    void definitionsToText();
    void rowConditions();
    void withoutDataPrintsOnce();
    void labelLines();
    void definitionsToPdf_data();
    void definitionsToPdf();
    void pagesKeepTheirText_data();
    void pagesKeepTheirText();
};

// The rows follow one rule for the dominant: an extravert's J points to the judging letter (ESTJ →
// ET) and P to the perceiving one (ENTP → EN), while an introvert takes the other (ISTJ → IS, INFJ
// → IN).
void TestReportDefinitions::derivedKeys_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("temperament");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("dominant");
    QTest::newRow("ESTJ") << "ESTJ" << "SJ" << "ST" << "ET";
    QTest::newRow("ISTJ") << "ISTJ" << "SJ" << "ST" << "IS";
    QTest::newRow("ESFP") << "ESFP" << "SP" << "SF" << "ES";
    QTest::newRow("ISFP") << "ISFP" << "SP" << "SF" << "IF";
    QTest::newRow("ENFJ") << "ENFJ" << "NF" << "NF" << "EF";
    QTest::newRow("INFJ") << "INFJ" << "NF" << "NF" << "IN";
    QTest::newRow("ENTP") << "ENTP" << "NT" << "NT" << "EN";
    QTest::newRow("INTP") << "INTP" << "NT" << "NT" << "IT";
}

void TestReportDefinitions::derivedKeys()
{
    QFETCH(QString, type);
    const auto ti = CodeTables::typeIndexOf(type);
    QVERIFY(ti);
    const int t = int(*ti);
    QCOMPARE(Report::Layout::derivedText(Report::Derived::Type, t), type);
    QFETCH(QString, temperament);
    QFETCH(QString, pair);
    QFETCH(QString, dominant);
    QCOMPARE(Report::Layout::derivedText(Report::Derived::Temperament, t), temperament);
    QCOMPARE(Report::Layout::derivedText(Report::Derived::Pair, t), pair);
    QCOMPARE(Report::Layout::derivedText(Report::Derived::Dominant, t), dominant);
    // A type index of -1 gives empty text.
    QCOMPARE(Report::Layout::derivedText(Report::Derived::Dominant, -1), QString());
}

// Each key needs only the letters it reads. "E-TJ" still has a dominant, ET, because J points to
// T. "E-TP" has none, since P points to the missing S/N. "ESFE" has no J/P pole, so only the pair
// SF survives.
void TestReportDefinitions::derivedKeysOfIncompleteLetters_data()
{
    // EI SN TF JP as the row holds them, "-" for an empty column.
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("temperament");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("dominant");
    QTest::addColumn<QString>("shown"); // what {type} prints
    QTest::newRow("small letters") << "enfp" << "ENFP" << "NF" << "NF" << "EN" << "ENFP";
    QTest::newRow("small and capital") << "iStJ" << "ISTJ" << "SJ" << "ST" << "IS" << "ISTJ";
    QTest::newRow("J/P missing") << "ENF-" << "" << "NF" << "NF" << "" << "ENF_";
    QTest::newRow("E/I missing") << "-STJ" << "" << "SJ" << "ST" << "" << "_STJ";
    QTest::newRow("T/F no pole") << "iSxJ" << "" << "SJ" << "" << "IS" << "IS_J";
    QTest::newRow("S/N missing, dominant judging") << "E-TJ" << "" << "" << "" << "ET" << "E_TJ";
    QTest::newRow("S/N missing, dominant perceiving") << "E-TP" << "" << "" << "" << "" << "E_TP";
    QTest::newRow("N without T/F") << "IN-J" << "" << "" << "" << "IN" << "IN_J";
    QTest::newRow("letter of another scale") << "ESFE" << "" << "" << "SF" << "" << "ESF_";
    QTest::newRow("none") << "----" << "" << "" << "" << "" << "____";
}

void TestReportDefinitions::derivedKeysOfIncompleteLetters()
{
    QFETCH(QString, letters);
    int set = 0;
    // The set code is the sum of each scale's weight times its pole, so an empty column or a
    // letter that is no pole yields a code the derived keys can reject one by one.
    for (int i = 0; i < 4; ++i) {
        const QVariant v = letters[i] == u'-' ? QVariant(QString()) : QVariant(QString(letters[i]));
        set += Report::kScaleWeight[size_t(i)] * Report::poleOf(i, v);
    }
    QTEST(Report::derivedKey(Report::Derived::Type, set), "type");
    QTEST(Report::derivedKey(Report::Derived::Temperament, set), "temperament");
    QTEST(Report::derivedKey(Report::Derived::Pair, set), "pair");
    QTEST(Report::derivedKey(Report::Derived::Dominant, set), "dominant");
    QTEST(Report::typeShown(set), "shown");
}

// What a column's field prints, by the column's name: preference letters
// (the pair database's too) in capitals, dates as data entry shows them,
// everything else as it is stored.
void TestReportDefinitions::fieldForms_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("letter") << "EI" << QVariant("e") << "E";
    QTest::newRow("letter, name in small letters") << "jp" << QVariant("p") << "P";
    QTest::newRow("letter of no pole") << "TF" << QVariant("x") << "X";
    QTest::newRow("pair database, you") << "YSN" << QVariant("n") << "N";
    QTest::newRow("pair database, partner") << "Ptf" << QVariant("f") << "F";
    QTest::newRow("empty letter") << "SN" << QVariant() << "";
    QTest::newRow("not a letter column") << "LAST_NAME" << QVariant("ei") << "ei";
    QTest::newRow("three letters, no scale") << "XEI" << QVariant("e") << "e";
    // A whole-number score stored as a double prints without decimals.
    QTest::newRow("a scale's score") << "EISCORE" << QVariant(21.0) << "21";
    QTest::newRow("date taken") << "TAKE_DATE" << QVariant("2026-12-14") << "12/14/2026";
    QTest::newRow("birth date, small name") << "birth_date" << QVariant("1970-05-31") << "05/31/1970";
    QTest::newRow("date with a time") << "TAKE_DATE" << QVariant("2024-03-04 00:00:00") << "03/04/2024";
    QTest::newRow("date that is no date") << "TAKE_DATE" << QVariant("spring 2024") << "spring 2024";
    QTest::newRow("no such day") << "BIRTH_DATE" << QVariant("1970-02-30") << "1970-02-30";
    QTest::newRow("empty date") << "TAKE_DATE" << QVariant() << "";
    QTest::newRow("other text with a date") << "NOTES" << QVariant("2026-12-14") << "2026-12-14";
}

void TestReportDefinitions::fieldForms()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    const Report::ColumnRef ref{QString(), column};
    QTEST(Report::formText(Report::fieldFormOf(ref), value), "printed");
    // A joined query's column prints by the same rule.
    QTEST(Report::formText(Report::fieldFormOf({QStringLiteral("CompanyG"), column}), value), "printed");
}

// Rosters grouped by a derived key (or a letter column): each group once,
// whatever letters are missing or written small, and every person in one.
void TestReportDefinitions::rostersGroupAsTheySort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("counts");
    QTest::newRow("by temperament") << "MBTI Results By Temperament"
                                    << QStringList{"SJ=3", "NF=4", "NT=2", "incomplete=1", "people=10"};
    QTest::newRow("function pair") << "Function Pair" << QStringList{"ST=2", "NF=4", "NT=2", "incomplete=2", "people=10"};
    QTest::newRow("dominant") << "Dominant"
                              << QStringList{"IS=2", "EN=2", "IN=1", "ET=2", "IT=1", "incomplete=2", "people=10"};
    QTest::newRow("by type") << "MBTI Results By Type"
                             << QStringList{"ISTJ=1", "INFJ=1", "INTP=1", "ENFP=2", "ESTJ=1", "ENTJ=1", "incomplete=3", "people=10"};
    QTest::newRow("opposite EI") << "Opposite Groupings EI" << QStringList{"=1", "E=5", "I=4", "people=10"};
}

void TestReportDefinitions::rostersGroupAsTheySort()
{
    QFETCH(QString, name);
    World w(withIncompleteTypes());
    const QString text = w.text(name, kTitle);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    QTEST(rosterCounts(text), "counts");
}

// Every percentage of a type table report is of the people in scope
// ("N ="): the cells and the people of an incomplete type named beneath
// them make everyone, in number and in percent, and so do a scale's two
// letters with those without either; small letters count.
void TestReportDefinitions::typeTablesAddUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("accounted"); // the letters' and temperaments' counts with those left out
    const QString all = QStringLiteral("N=10 cells=7 incomplete=3 pct=100");
    const QStringList letters{"EI=10 100%", "SN=10 100%", "TF=10 100%", "JP=10 100%"};
    QTest::newRow("type table") << "Type Table" << QStringList{all} << "Extraversion  E        5    50.0%" << letters;
    QTest::newRow("percents") << "Type Table Percents" << QStringList{all} << "NF                  40.0%       4"
                              << letters + QStringList{"temperament=10 100%"};
    // Each table of its own people: the men, the women, everyone.
    QTest::newRow("gender") << "Type Table Gender"
                            << QStringList{"N=5 cells=4 incomplete=1 pct=100", "N=5 cells=3 incomplete=2 pct=100", all}
                            << "Number of people: 10" << QStringList{};
}

void TestReportDefinitions::typeTablesAddUp()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    World w(withIncompleteTypes());
    const QString text = w.text(name, kAll);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    QTEST(typeTableTotals(text), "tables");
    // The line must begin a line of the text, not merely appear inside one.
    QVERIFY2(text.contains(u'\n' + line), qPrintable(text));
    QTEST(peopleAccountedFor(text), "accounted");
}

// Each group with its number of people, its own number headed as such.
void TestReportDefinitions::companyListingCountsPeople()
{
    World w(withIncompleteTypes());
    QCOMPARE(w.text(QStringLiteral("Company Listing")),
             QStringLiteral("                                   Company Listing\n"
                            "\n"
                            "Company/Organization           Group                           Form  Group No.  People\n"
                            "\n"
                            "Acme Corp\n"
                            "                               Managers                        G             1       4\n"
                            "                               Sales                           G             2       3\n"
                            "\n"
                            "O'Brien & Sons\n"
                            "                               Board                           M             3       3\n"
                            "\n"
                            "Number of groups: 3\n"));
}

// A cut-off stays set for the later reports of a batch; only the reports
// made for a cut-off mark scores by it or mention it. Every delivered
// definition that prints from the people's data file (the pair reports and
// the exported groups read other sources).
void TestReportDefinitions::cutOffOnlyWhereAskedFor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usesCutOff");
    const QDir delivered(QDir(Paths::resourceFolder()).filePath(QStringLiteral("Reports")));
    const QStringList files = delivered.entryList({QStringLiteral("*.RSW")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() > 20);
    for (const QString& f : files) {
        QFile file(delivered.filePath(f));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString why;
        const auto def = Report::parseDefinition(QString::fromUtf8(file.readAll()), &why);
        QVERIFY2(def, qPrintable(f + u' ' + why));
        if (!(def->source.isEmpty() || def->source == u"Velsmark ZiviRez") || !def->exportFields.isEmpty())
            continue;
        const QString name = QFileInfo(f).completeBaseName();
        // Rows are named by each file's base name; only two of them expect the cut-off to matter.
        QTest::newRow(qPrintable(name)) << name << (name == u"High Scores" || name == u"CutOff Last Name");
    }
}

void TestReportDefinitions::cutOffOnlyWhereAskedFor()
{
    QFETCH(QString, name);
    QFETCH(bool, usesCutOff);
    World w;
    const QStringList asked{QStringLiteral("Title=Spring Course"), QStringLiteral("WhoAmI=Pat Trainer")};
    const QString without = w.text(name, asked);
    // The same report is run without and with CutOff=1 in slot 2. Reports not made for a cut-off
    // must come out identical.
    const QString with = w.text(name, asked + QStringList{QStringLiteral("CutOff=1")});
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    QVERIFY(!without.isEmpty());
    if (usesCutOff)
        QVERIFY(with != without);
    else
        QCOMPARE(with, without);
}

// A "var:" value is kept as the variable name in small letters ("cutoff"), a query name before a
// column is dropped ("Form"), and a column alone tests for non-empty.
void TestReportDefinitions::conditionsParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // -1: refused
    QTest::addColumn<bool>("negate");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("variable");
    using K = Report::Test::Kind;
    using O = Report::Test::Op;
    QTest::newRow("flag") << "formm" << int(K::Flag) << false << "" << int(O::NotEmpty) << "" << false;
    QTest::newRow("negated flag") << "!colour" << int(K::Flag) << true << "" << int(O::NotEmpty) << "" << false;
    QTest::newRow("variable") << "var:Title" << int(K::Variable) << false << "" << int(O::NotEmpty) << "" << false;
    QTest::newRow("column =") << "EI=E" << int(K::Compare) << false << "EI" << int(O::Eq) << "E" << false;
    QTest::newRow("blanks, >= variable") << "EISCORE >= var:CutOff" << int(K::Compare) << false << "EISCORE" << int(O::Ge) << "cutoff" << true;
    QTest::newRow("joined column <>") << "!CompanyG.Form<>M" << int(K::Compare) << true << "Form" << int(O::Ne) << "M" << false;
    QTest::newRow("derived") << "temperament=SJ" << int(K::Compare) << false << "temperament" << int(O::Eq) << "SJ" << false;
    QTest::newRow("column alone") << "NOTES" << int(K::Compare) << false << "NOTES" << int(O::NotEmpty) << "" << false;
    // Refused inputs include an operator with no column name, an empty variable name, a name
    // starting with a digit, and "missing:" on a column that is neither a scale nor a derived key.
    QTest::newRow("no name") << "=E" << -1 << false << "" << 0 << "" << false;
    QTest::newRow("empty variable name") << "EI=var:" << -1 << false << "" << 0 << "" << false;
    QTest::newRow("not a name") << "1abc" << -1 << false << "" << 0 << "" << false;
    QTest::newRow("missing letter") << "missing:ei" << int(K::Missing) << false << "" << 0 << "" << false;
    QTest::newRow("missing derived key") << "!missing:Temperament" << int(K::Missing) << true << "" << 0 << "" << false;
    QTest::newRow("missing, no key") << "missing:GENDER" << -1 << false << "" << 0 << "" << false;
}

void TestReportDefinitions::conditionsParse()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QString why;
    const auto t = Report::parseTest(text, &why);
    // A refusal must also explain itself through why.
    if (kind < 0) {
        QVERIFY(!t);
        QVERIFY(!why.isEmpty());
        return;
    }
    QVERIFY2(t, qPrintable(why));
    QCOMPARE(int(t->kind), kind);
    QTEST(t->negate, "negate");
    // Flag, Variable and Missing conditions carry no column, operator or value to check.
    if (t->kind != Report::Test::Kind::Compare)
        return;
    QTEST(t->column.column, "column");
    QTEST(int(t->op), "op");
    QTEST(t->value, "value");
    QTEST(t->valueIsVariable, "variable");
}

void TestReportDefinitions::definitionsToText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("incomplete"); // the people withIncompleteTypes
    // Each row's expected text is read from a file in "expected" named after its tag, e.g.
    // "cut-off.txt".
    const QString dir = QFINDTESTDATA("expected");
    const auto row = [&](const char* tag, const QString& name, const QStringList& vars, bool incomplete = false) {
        QTest::newRow(tag) << name << vars << readAll(QDir(dir).filePath(QString::fromLatin1(tag) + QStringLiteral(".txt")))
                           << incomplete;
    };
    row("type table", "Type Table", kAll);
    row("type table incomplete", "CType Table", kAll, true);
    row("percents incomplete", "Type Table Percents", kAll, true);
    row("gender incomplete", "Type Table Gender", kAll, true);
    row("by last name incomplete", "MBTI Results By Last Name", kTitle, true);
    row("by type incomplete", "MBTI Results By Type", kTitle, true);
    row("by temperament incomplete", "MBTI Results By Temperament", kTitle, true);
    row("percents", "Type Table Percents", kAll);
    row("gender", "Type Table Gender", kAll);
    row("blank type table", "Blank Type Table", {});
    row("by last name", "MBTI Results By Last Name", kTitle);
    row("by last name Form M", "MMBTI Results By Last Name E", kTitle);
    row("by type", "MBTI Results By Type", kTitle);
    row("by temperament", "MBTI Results By Temperament", kTitle);
    row("function pair", "Function Pair", kTitle);
    row("dominant", "Dominant", kTitle);
    row("cut-off", "CutOff Last Name", kAll);
    row("high scores", "High Scores", kAll);
    // High Scores with the cut-off raised to 31, an empty title, and slot 1 left as empty text.
    row("high scores 31", "High Scores", {QStringLiteral("Title="), QString(), QStringLiteral("CutOff=31")});
    row("opposite EI", "Opposite Groupings EI", kTitle);
    row("opposite SN", "Opposite Groupings SN", kTitle);
    row("opposite TF", "Opposite Groupings TF", kTitle);
    row("opposite JP", "Opposite Groupings JP", kTitle);
    row("report form", "Report Form", kAll);
    row("report form Form M", "MReport Form", {QStringLiteral("Title=")});
    row("report form 2", "Report Form 2", kTitle);
    row("report form 2 incomplete", "Report Form 2", kTitle, true);
    row("report form blank", "Report Form Blank", {});
    row("envelope labels", "Score Envelope Labels", {});
    row("name tag", "Name Tag", {});
    row("name tag type", "Name Tag Type", {});
    row("certificate", "Class Certificate", kTitle);
}

void TestReportDefinitions::definitionsToText()
{
    QFETCH(QString, name);
    QFETCH(QStringList, variables);
    QFETCH(QString, expected);
    QFETCH(bool, incomplete);
    World w(incomplete ? withIncompleteTypes() : ReportFixture::samplePeople());
    const QString text = w.text(name, variables);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    // With ZR_WRITE_EXPECTED set, each text is written under its tag to that folder and nothing is
    // compared, which rebuilds the expected files.
    if (qEnvironmentVariableIsSet("ZR_WRITE_EXPECTED")) {
        QFile f(QDir(qEnvironmentVariable("ZR_WRITE_EXPECTED")).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".txt")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    // An expected file that could not be read fails here, rather than comparing against an empty
    // text.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(text, expected);
}

void TestReportDefinitions::rowConditions()
{
    World w;
    // Any of the scores at or above the variable, against all of them;
    // a type table over the rows meeting a condition; "if" on a column.
    w.define(QStringLiteral("Strong"), R"(report: Strong
from: qryAllData as MBTI
where: any EISCORE >= var:CutOff, JPSCORE>=var:CutOff
sort: LAST_NAME, FIRST_NAME
[detail]
| {FIRST_NAME}
if GENDER=F |   a woman
[summary]
| {count} of them, {count:temperament=SJ} SJ
)");
    // With CutOff=21, "any" keeps three people, in surname order. The "if" line prints only under
    // the women, and the summary counts 2 of the 3 as SJ.
    QCOMPARE(w.text(QStringLiteral("Strong"), {QStringLiteral("CutOff=21")}),
             QStringLiteral("Bob\nCarla\n  a woman\nAnna\n  a woman\n3 of them, 2 SJ\n"));
    w.define(QStringLiteral("Strong"), R"(report: Strong
from: qryAllData as MBTI
where: all EISCORE >= var:CutOff, JPSCORE>=var:CutOff
[summary]
| {count}
)");
    // "all" keeps only the one person whose E/I and J/P scores both reach 21.
    QCOMPARE(w.text(QStringLiteral("Strong"), {QStringLiteral("CutOff=21")}), QStringLiteral("1\n"));
    // A literal; letters compare without regard to case ("f" is "F").
    w.define(QStringLiteral("Strong"), R"(report: Strong
from: qryAllData as MBTI
where: any GENDER = f, TF = F
[summary]
| {count}
)");
    QCOMPARE(w.text(QStringLiteral("Strong")), QStringLiteral("3\n"));
    // Type tables over the men and over everyone.
    w.define(QStringLiteral("Men"), R"(report: Men
from: qryAllData as MBTI
width: 45
[report title]
typetable where GENDER=M
[summary]
| {count}
)");
    const QString men = w.text(QStringLiteral("Men"));
    // The table's "where" limits only the table: one ISTJ man is 33.3%, so the table counts three
    // men. The summary's count ends in 6, every person.
    QVERIFY(men.contains(QStringLiteral("| ISTJ     | ISFJ     | INFJ     | INTJ     |\n| N = 1    | N = 0    | N = 0    | N = 0    |\n| 33.3%")));
    QVERIFY(men.endsWith(QStringLiteral("+\n6\n")));
}

void TestReportDefinitions::withoutDataPrintsOnce()
{
    World w;
    w.define(QStringLiteral("Form Sheet"), R"(report: Form Sheet
[report title]
bold center | Form Sheet
[summary]
| Name: ____
bar EISCORE EI max=10 width=21
typetable blank
)");
    // No data source is needed, and the record filter is not read.
    auto e = w.engine(3, {});
    // A definition with no "from" ignores the data source and the record filter, so neither the
    // unknown source nor the bad filter stops the run.
    e->setDataSource(QStringLiteral("Nowhere"));
    e->setFilterKind(2);
    e->setRecordFilter(QStringLiteral("not a filter"));
    e->setOutputFile(QStringLiteral("sheet.txt"));
    e->setReportFile(QStringLiteral("Form Sheet.RSW"));
    e->setRunAction(1);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    const QString text = readAll(e->lastOutputPath());
    // The sheet prints once, the bar prints with no score, and the blank type table has cells but
    // no "N =".
    QVERIFY(text.startsWith(QStringLiteral("                                   Form Sheet\nName: ____\nE         |         I\n+----")));
    QVERIFY(text.contains(QStringLiteral("| ISTJ             | ISFJ")));
    QVERIFY(!text.contains(QStringLiteral("N =")));
    // Nothing that reads rows: a row condition, a type table with numbers.
    QString why;
    // Anything that reads rows is refused in a definition without a query: a "where", a type table
    // with counts, and an "if" on a column.
    QVERIFY(!Report::parseDefinition(QStringLiteral("report: X\nwhere: EI=E\n"), &why));
    QVERIFY(why.contains(QStringLiteral("\"where\" needs a query")));
    QVERIFY(!Report::parseDefinition(QStringLiteral("report: X\n[summary]\ntypetable\n"), &why));
    QVERIFY(!Report::parseDefinition(QStringLiteral("report: X\n[summary]\nif EI=E | x\n"), &why));
}

// "missing:" counts the rows in scope: a line may depend on it, a row
// cannot, and its field names a key the letters give.
void TestReportDefinitions::missingIsALineCondition()
{
    // "missing:" counts rows in scope, so it may guard a line or fill a field in any case ("jp",
    // "pair"). It is refused as a row filter, inside a type table's "where", and on a column that
    // is not a scale.
    const QString head = QStringLiteral("report: X\nfrom: qryAllData as MBTI\n");
    QString why;
    QVERIFY(Report::parseDefinition(head + QStringLiteral("[summary]\nif missing:JP | {missing:jp} {missing:pair} {pct:missing:JP,5}%\n"), &why));
    QVERIFY(!Report::parseDefinition(head + QStringLiteral("where: missing:EI\n"), &why));
    QVERIFY2(why.contains(QStringLiteral("is a condition of a line, not of a row")), qPrintable(why));
    QVERIFY(!Report::parseDefinition(head + QStringLiteral("[summary]\ntypetable where missing:EI\n"), &why));
    QVERIFY(!Report::parseDefinition(head + QStringLiteral("[summary]\n| {missing:GENDER}\n"), &why));
    QVERIFY2(why.contains(QStringLiteral("neither a scale")), qPrintable(why));
    QVERIFY(!Report::parseDefinition(head + QStringLiteral("[summary]\n| {pct:missing:GENDER}\n"), &why));
    QVERIFY2(why.contains(QStringLiteral("neither a scale")), qPrintable(why));
}

// Three people on 2×2 labels: Anna and Bob share the first row, and Carla starts the second alone.
// Each label has a centred name, the type on the right, and an E/I bar 12 wide.
void TestReportDefinitions::labelLines()
{
    World w;
    w.define(QStringLiteral("Tag"), R"(report: Tag
from: qryAllData as MBTI
where: all PartID <= 3
sort: PartID
labels: across=2 down=2 width=12 height=3
[detail]
large bold center | {FIRST_NAME}
right | {type}
bar EISCORE EI max=31 width=12
)");
    QCOMPARE(w.text(QStringLiteral("Tag")),
             QStringLiteral("    Anna        Bob\n        ENFP        ISTJ\nE  ##|    I E    |### I\n   Carla\n        ESTJ\nE    |    I\n"));
}

// A page count of 0 pins nothing but at least one page. 6 pages for the report forms and the
// certificate is one page per sample person.
void TestReportDefinitions::definitionsToPdf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::newRow("percents") << "CType Table Percents" << 1;
    QTest::newRow("gender") << "Type Table Gender" << 0;
    QTest::newRow("blank type table") << "CBlank Type Table" << 1;
    QTest::newRow("by type") << "MBTI Results By Type" << 1;
    QTest::newRow("by temperament") << "CMBTI Results By Temperament E" << 1;
    QTest::newRow("function pair") << "Function Pair" << 1;
    QTest::newRow("dominant") << "Dominant" << 1;
    QTest::newRow("cut-off") << "CCutOff Last Name" << 1;
    QTest::newRow("high scores") << "High Scores" << 1;
    QTest::newRow("opposite TF") << "Opposite Groupings TF" << 1;
    QTest::newRow("report form") << "CReport Form E" << 6;
    QTest::newRow("report form 2") << "CReport Form 2" << 6;
    QTest::newRow("report form blank") << "MReport Form Blank" << 1;
    QTest::newRow("envelope labels") << "Score Envelope Labels" << 1;
    QTest::newRow("name tag") << "Name Tag Type" << 1;
    QTest::newRow("certificate") << "CClass Certificate" << 6;
}

void TestReportDefinitions::definitionsToPdf()
{
    QFETCH(QString, name);
    QFETCH(int, pages);
    World w;
    const QString pdf = w.env.path(QStringLiteral("out.pdf"));
    const int got = w.pdf(name, kAll, pdf);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    if (pages > 0)
        QCOMPARE(got, pages);
    else
        QVERIFY(got >= 1);
    // To look at them: ZR_KEEP_PDF=folder keeps a copy of each.
    if (qEnvironmentVariableIsSet("ZR_KEEP_PDF"))
        QFile::copy(pdf, QDir(qEnvironmentVariable("ZR_KEEP_PDF")).filePath(name + QStringLiteral(".pdf")));
}

// The pages keep their text where it stands: each line of each page, in
// its box, as a PDF reader finds it, against the pages as they were
// printed before (expected/pages).
void TestReportDefinitions::pagesKeepTheirText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("people"); // more than the sample's, for pages of rows
    QTest::newRow("by last name") << "MBTI Results By Last Name" << 0;
    QTest::newRow("by last name 60") << "CMBTI Results By Last Name" << 60;
    QTest::newRow("by type 60") << "MBTI Results By Type" << 60;
    QTest::newRow("type table") << "CType Table" << 0;
    QTest::newRow("gender") << "Type Table Gender" << 60;
    QTest::newRow("cut-off") << "CCutOff Last Name" << 0;
    QTest::newRow("report form") << "CReport Form E" << 0;
    QTest::newRow("name tag") << "Name Tag Type" << 0;
}

void TestReportDefinitions::pagesKeepTheirText()
{
    QFETCH(QString, name);
    QFETCH(int, people);
    QList<ReportFixture::Person> list = withIncompleteTypes();
    static const char* types[] = {"ESTJ", "infp", "ENTP", "ISFJ", "ESFP", "INTJ", "EN", "ISTP"};
    // Extra people cycle through groups 1 to 3, alternate "m" and "F", and cycle types, including
    // "infp" and the two-letter "EN". Scores come from the index, e.g. i=5 gives {5, 4, 15, 25}.
    for (int i = 0; i < people; ++i)
        list << ReportFixture::Person{100 + i, 1 + i % 3, QStringLiteral("First%1").arg(i % 17), QStringLiteral("Last%1").arg(i % 23),
                                      i % 2 ? QStringLiteral("F") : QStringLiteral("m"), QString::fromLatin1(types[i % 8]),
                                      {i % 31, (i * 7) % 31, (i * 3) % 27, (i * 5) % 29}, {i % 3, 0, i % 2, 1},
                                      QStringLiteral("G"), 0};
    World w(list);
    const QString pdf = w.env.path(QStringLiteral("out.pdf"));
    QVERIFY(w.pdf(name, kAll, pdf) > 0);
    QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join(u'|')));
    const QStringList got = pdfLines(pdf);
    const QString file = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".txt");
    // With ZR_WRITE_EXPECTED set, the read lines go to its "pages" folder under the tag's name and
    // nothing is compared.
    if (qEnvironmentVariableIsSet("ZR_WRITE_EXPECTED")) {
        QFile f(QDir(qEnvironmentVariable("ZR_WRITE_EXPECTED")).filePath(QStringLiteral("pages/") + file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(got.join(u'\n').toUtf8() + '\n');
        return;
    }
    const QString expected = readAll(QDir(QFINDTESTDATA("expected/pages")).filePath(file));
    QVERIFY(!expected.isEmpty());
    // More than two lines are required, so a PDF read as one empty page cannot agree by accident.
    QVERIFY(got.size() > 2);
    const QString differ = pdfLinesDiffer(got, expected.trimmed().split(u'\n'));
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

QTEST_MAIN(TestReportDefinitions)
#include "tst_reportdefinitions.moc"

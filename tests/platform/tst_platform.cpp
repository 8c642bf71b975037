// Text helpers, the settings store, case-insensitive paths, the owners of
// files left behind, how the copies of a print are made and the file a
// print goes into, and how the boxes show their text.
#include "platform/Desktop.h"
#include "platform/Leftovers.h"
#include "platform/NameOrder.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "platform/Vb.h"
#include "platform/Ui.h"
#include "support/FileBytes.h"
#include "support/FolderWatch.h"
#include "support/PipeReader.h"
#include "support/ReadOnlyFile.h"
#include "support/TemporaryFolder.h"
#include "support/TestEnv.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QPainter>
#include <QPdfWriter>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <limits>
#include <memory>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Printing::FileFault)
Q_DECLARE_METATYPE(Printing::WholeFile::Left)
Q_DECLARE_METATYPE(Ui::Buttons)
Q_DECLARE_METATYPE(Ui::Answer)

namespace {

// A real PDF of one page, as a print writes it.



// The entries of a folder, hidden ones too.
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "18" << 18.0;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("decimal") << "2.5kg" << 2.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("e without digits") << "5e" << 5.0;
        QTest::newRow("sign only") << "-" << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Vb::Val(text), expected);
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected"); // nothing: out of the 16-bit range
        const QVariant none;
        QTest::newRow("missing/empty") << "" << QVariant(0);
        QTest::newRow("zero") << "0" << QVariant(0);
        QTest::newRow("leading number") << "12abc" << QVariant(12);
        QTest::newRow("not a number") << "abc" << QVariant(0);
        QTest::newRow("True is no number") << "True" << QVariant(0);
        QTest::newRow("above 16 bits") << "40000" << none;
        QTest::newRow("below 16 bits") << "-40000" << none;
        QTest::newRow("2^16, never wrapped to 0") << "65536" << none;
        QTest::newRow("16-bit limit") << "32767" << QVariant(32767);
        QTest::newRow("16-bit limit below") << "-32768" << QVariant(-32768);
        QTest::newRow("rounded past the limit") << "32767.5" << none;
        QTest::newRow("half to even down") << "2.5" << QVariant(2);
        QTest::newRow("half to even up") << "3.5" << QVariant(4);
        QTest::newRow("past 64 bits") << "1e300" << none;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<int> read = Vb::readNumber(text);
        QCOMPARE(read.has_value(), expected.isValid());
        if (read)
            QCOMPARE(*read, expected.toInt());
    }

    // Whole numbers from floating point: out of range reads 0, never a
    // wrapped number.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qlonglong>("wide");
        QTest::addColumn<int>("narrow");
        const double two63 = 9223372036854775808.0;
        QTest::newRow("half to even") << 2.5 << 2LL << 2;
        QTest::newRow("negative half") << -3.5 << -4LL << -4;
        QTest::newRow("2^63 does not fit") << two63 << 0LL << 0;
        QTest::newRow("-2^63 fits 64 bits") << -two63 << std::numeric_limits<qlonglong>::min() << 0;
        QTest::newRow("below -2^63") << -two63 * 2 << 0LL << 0;
        QTest::newRow("largest double below 2^63") << 9223372036854774784.0 << 9223372036854774784LL << 0;
        QTest::newRow("2^31 does not fit 32 bits") << 2147483648.0 << 2147483648LL << 0;
        QTest::newRow("-2^31 fits 32 bits") << -2147483648.0 << -2147483648LL << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0LL << 0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0LL << 0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(qlonglong, wide);
        QFETCH(int, narrow);
        QCOMPARE(Vb::roundHalfEven(value), wide);
        QCOMPARE(Vb::roundToInt(value), narrow);
        // As a stored setting: infinity and NaN are no number (0); a
        // number is kept only inside the 16-bit range.
        const std::optional<int> read = Vb::readNumber(QString::number(value, 'g', 17));
        if (!std::isfinite(value))
            QCOMPARE(read, std::optional<int>(0));
        else if (std::abs(value) <= 32767)
            QCOMPARE(read, std::optional<int>(narrow));
        else
            QCOMPARE(read, std::nullopt);
    }

    void flagsAndStr()
    {
        QVERIFY(Vb::readFlag("True"));
        QVERIFY(!Vb::readFlag("true"));
        QVERIFY(!Vb::readFlag("-1"));
        QVERIFY(!Vb::readFlag(""));
        QCOMPARE(Vb::Str(5), QString(" 5"));
        QCOMPARE(Vb::Str(-5), QString("-5"));
        QCOMPARE(Vb::CStr(5), QString("5"));
        QCOMPARE(Vb::toInt(" 40000 "), std::optional<int>(40000));
        QCOMPARE(Vb::toInt("4x"), std::optional<int>());
    }

    // Names as a person reads them, each sorting before the next: accents
    // with their base letter, case not counting, blanks and punctuation as
    // they stand. Every pair is compared both ways, as text and as the
    // UTF-8 that SQLite hands to the collation.
    void nameOrder()
    {
        const QStringList names = {
            "",          "Adams",        "Ærø",      "Ågren",    "Álvarez", "Çelik",     "de la Cruz",
            "de Vries",  "Dean",         "Đorđević", "Dvořák",   "ébert",   "ELLIS",     "Łuczak",
            "Lund",      "Mueller",      "Müller",   "Ñúñez-García", "Nunn", "Ó Briain", "O'Brien",
            "Ødegaard",  "Olsen",        "Ørsted",   "Öztürk",   "Şahin",   "Straße",    "Strasser",
            "Þórsdóttir", "Ünal",        "van der Berg", "Vance", "Wąsowska", "Żak",     "Zander",
        };
        const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        for (int i = 0; i < names.size(); ++i)
            for (int j = 0; j < names.size(); ++j) {
                const QByteArray a = names[i].toUtf8(), b = names[j].toUtf8();
                const int expected = sign(i - j);
                if (sign(NameOrder::compare(names[i], names[j])) != expected
                    || sign(NameOrder::compareUtf8(a.constData(), a.size(), b.constData(), b.size())) != expected)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\"").arg(names[i], names[j])));
            }
    }

    // Spellings that sort together, and what they sort by.
    void nameOrderKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("accents") << "Ñúñez-García" << "nunez-garcia";
        QTest::newRow("capitals") << "MÜLLER" << "muller";
        QTest::newRow("marks typed apart") << QStringLiteral("N\u0303un\u0303ez") << "nunez";
        QTest::newRow("a mark typed last") << QStringLiteral("Jose\u0301") << "jose";
        QTest::newRow("o with a stroke") << "Ødegaard" << "odegaard";
        QTest::newRow("l with a stroke") << "Łódź" << "lodz";
        QTest::newRow("d with a stroke") << "Đurić" << "duric";
        QTest::newRow("sharp s") << "STRAßE" << "strasse";
        QTest::newRow("ae") << "ÆRØ" << "aero";
        QTest::newRow("oe") << "Œuvre" << "oeuvre";
        QTest::newRow("thorn") << "Þórsdóttir" << "thorsdottir";
        QTest::newRow("dotted and dotless i") << "İnce Işık" << "ince isik";
        QTest::newRow("ligature") << "ﬁne" << "fine";
        QTest::newRow("Greek") << "Σωκράτης" << "σωκρατησ";
        QTest::newRow("plain") << "O'Brien-Smith 2" << "o'brien-smith 2";
    }
    void nameOrderKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(NameOrder::key(name), key);
        QCOMPARE(NameOrder::compare(name, key), 0);
        const QByteArray a = name.toUtf8(), b = key.toUtf8();
        QCOMPARE(NameOrder::compareUtf8(a.constData(), a.size(), b.constData(), b.size()), 0);
        // A spelling in other letter case sorts with the name: a report's
        // group (alike but for case) is never torn apart by the order.
        QCOMPARE(NameOrder::compare(NameOrder::caseKey(name), name), 0);
        QCOMPARE(NameOrder::compare(NameOrder::caseKey(name.toUpper()), name), 0);
    }

    void settingsKeysIgnoreCase()
    {
        TestEnv env;
        QVERIFY(SettingsStore::read("WhoAmI").isEmpty());
        QVERIFY(!SettingsStore::exists("WhoAmI"));
        SettingsStore::write("UsePPviewer", "True");
        QCOMPARE(SettingsStore::read("UsePPViewer"), QString("True"));
        QCOMPARE(SettingsStore::read("useppviewer"), QString("True"));
        // One spelling is stored, whatever spelling wrote it.
        SettingsStore::write("USEPPVIEWER", "False");
        QCOMPARE(SettingsStore::keys(), QStringList{"UsePPViewer"});
        QCOMPARE(SettingsStore::read("UsePPViewer"), QString("False"));
        // Texts with commas and quotes come back as written.
        SettingsStore::write("WhoAmI", "Smith, \"Pat\"");
        QCOMPARE(SettingsStore::read("whoami"), QString("Smith, \"Pat\""));
        SettingsStore::remove("WHOAMI");
        QVERIFY(!SettingsStore::exists("WhoAmI"));
    }

    void settingsStoredUnderAnotherSpelling()
    {
        TestEnv env;
        // A file written by hand (or an older version) with its own case.
        {
            QSettings s(env.settingsFile(), QSettings::IniFormat);
            s.setValue("Defaults/cutoff", "20");
        }
        QCOMPARE(SettingsStore::read("CutOff"), QString("20"));
        // The same value under another spelling is still stored once, in
        // the program's spelling.
        SettingsStore::write("CutOff", "20");
        QCOMPARE(SettingsStore::keys(), QStringList{"CutOff"});
        QCOMPARE(SettingsStore::read("cutoff"), QString("20"));
        SettingsStore::write("CutOff", "21");
        QCOMPARE(SettingsStore::keys(), QStringList{"CutOff"});
    }

    void settingsUnchangedValueLeavesFileAlone()
    {
        TestEnv env;
        // Every write replaces the file with a new one; a write that changes
        // nothing must not (the main window writes the recent files at
        // every start, and each replacement is flushed to disk).
        const auto fileId = [&env] {
            struct stat st {};
            return ::stat(QFile::encodeName(env.settingsFile()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        SettingsStore::write("MRU3", "");
        SettingsStore::write("WhoAmI", "Pat");
        const ino_t first = fileId();
        QVERIFY(first != 0);
        SettingsStore::write("MRU3", "");
        SettingsStore::write("whoami", "Pat");
        QCOMPARE(fileId(), first);
        QCOMPARE(SettingsStore::keys(), (QStringList{"MRU3", "WhoAmI"}));
        // A changed value and a new key are written.
        SettingsStore::write("WhoAmI", "Lee");
        QVERIFY(fileId() != first);
        QCOMPARE(SettingsStore::read("WhoAmI"), QString("Lee"));
        const ino_t second = fileId();
        SettingsStore::write("MRU2", "");
        QVERIFY(fileId() != second);
        QVERIFY(SettingsStore::exists("MRU2"));
    }

    void resolveIgnoresCase()
    {
        TestEnv env;
        QDir(env.programFolder()).mkpath("Reports");
        QFile f(QDir(env.programFolder()).filePath("Reports/Type Table.RSW"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString want = QDir(env.programFolder()).filePath("Reports/Type Table.RSW");
        QCOMPARE(Paths::resolve(env.programFolder(), "reports/type table.rsw"), want);
        QCOMPARE(Paths::inProgramFolder("REPORTS\\TYPE TABLE.rsw"), want);
        // Nothing matches: the path as asked, so the caller can name it.
        QCOMPARE(Paths::inProgramFolder("Reports/None.RSW"), QDir(env.programFolder()).filePath("Reports/None.RSW"));
    }

    void windowsPaths()
    {
        QCOMPARE(Paths::fromWindows("C:\\Program Files\\WordView\\"), QString("/Program Files/WordView/"));
        QCOMPARE(Paths::withTrailingSlash("/data"), QString("/data/"));
        QCOMPARE(Paths::withTrailingSlash("/data/"), QString("/data/"));
    }

    // The viewer-folder rule of the manual's Word viewer and the slides'
    // presentation viewer. "<tmp>" stands for a folder holding "SOffice".
    void programInFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("want");
        QTest::newRow("closing slash") << "/opt/wv/" << "wordview.exe" << "/opt/wv/wordview.exe";
        QTest::newRow("no closing slash") << "/opt/wv" << "wordview.exe" << "/opt/wv/wordview.exe";
        QTest::newRow("windows form") << "C:\\Program Files\\WordView\\" << "wordview.exe"
                                      << "/Program Files/WordView/wordview.exe";
        QTest::newRow("case of the name") << "<tmp>/" << "soffice" << "<tmp>/SOffice";
        QTest::newRow("case, no slash") << "<tmp>" << "soffice" << "<tmp>/SOffice";
    }
    void programInFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, program);
        QFETCH(QString, want);
        TestEnv env;
        QFile f(env.path("SOffice"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString tmp = QFileInfo(env.path("SOffice")).absolutePath();
        folder.replace("<tmp>", tmp);
        want.replace("<tmp>", tmp);
        QCOMPARE(Desktop::programInFolder(folder, program), want);
    }

    void fillProgramFolderKeepsUserFiles()
    {
        TestEnv env;
        const QString res = env.path("res");
        QDir().mkpath(res + "/Reports");
        auto write = [](const QString& p, const QByteArray& data) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(res + "/logo.png", "new");
        write(res + "/Reports/A.RSW", "a");
        write(env.programFolder() + "/LOGO.PNG", "mine");
        const QByteArray old = qgetenv("ZIVIREZ_RESOURCE_DIR");
        qputenv("ZIVIREZ_RESOURCE_DIR", res.toLocal8Bit());
        const QString problem = Paths::fillProgramFolder();
        qputenv("ZIVIREZ_RESOURCE_DIR", old);
        QCOMPARE(problem, QString());
        QVERIFY(QFile::exists(env.programFolder() + "/Reports/A.RSW"));
        QVERIFY(!QFile::exists(env.programFolder() + "/logo.png"));
        QFile mine(env.programFolder() + "/LOGO.PNG");
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
    }

    // Whose files a leftover may be: a live process of this program only.
    void mayBeRunning_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("running");
        QTest::newRow("this process") << "self" << true;
        QTest::newRow("another process of this program") << "twin" << true;
        QTest::newRow("gone") << "gone" << false;
        QTest::newRow("no process id") << "none" << false;
        QTest::newRow("another program") << "other" << false;
        QTest::newRow("ended, not yet reaped") << "zombie" << false;
    }
    void mayBeRunning()
    {
        QFETCH(QString, which);
        QFETCH(bool, running);
        QProcess other;
        pid_t child = -1;
        qint64 pid = 0;
        if (which == QLatin1String("self")) {
            pid = QCoreApplication::applicationPid();
        } else if (which == QLatin1String("gone")) {
            pid = 999999999; // above any process id the system gives
        } else if (which == QLatin1String("other")) {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted());
            pid = other.processId();
        } else if (which == QLatin1String("twin") || which == QLatin1String("zombie")) {
            const bool wait = which == QLatin1String("twin");
            child = ::fork();
            if (child == 0) {
                if (wait)
                    ::pause();
                ::_exit(0);
            }
            QVERIFY(child > 0);
            siginfo_t info{};
            if (!wait)
                QCOMPARE(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
            pid = child;
        }
        const bool found = Leftovers::mayBeRunning(pid);
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
        QCOMPARE(found, running);
    }

    // The program's count and the print window's multiply; a file gets
    // every copy painted, a printer that makes copies gets one painted.
    void copiesOfAPrint_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("writesFile");
        QTest::addColumn<bool>("makesCopies");
        QTest::addColumn<int>("painted");
        QTest::addColumn<int>("byPrinter");
        QTest::newRow("file, 2 of 3") << 2 << 3 << true << false << 6 << 1;
        QTest::newRow("file of a printer that makes copies") << 2 << 3 << true << true << 6 << 1;
        QTest::newRow("printer makes them") << 2 << 3 << false << true << 1 << 6;
        QTest::newRow("printer cannot make copies") << 2 << 3 << false << false << 6 << 1;
        QTest::newRow("nothing chosen counts as one") << 4 << 0 << true << false << 4 << 1;
    }
    void copiesOfAPrint()
    {
        QFETCH(int, own);
        QFETCH(int, chosen);
        QFETCH(bool, writesFile);
        QFETCH(bool, makesCopies);
        QFETCH(int, painted);
        QFETCH(int, byPrinter);
        QCOMPARE(Printing::copies(own, chosen, writesFile, makesCopies), (Printing::Copies{painted, byPrinter}));
    }

    // The sheets of a print: the pages chosen, each copy, in the order
    // "Collate" asks; the pages chosen are counted from the print's first
    // page, so a later part of a batch finds its own among them.
    void sheetOrder_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("chosen"); // "from-to", "" for every page
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("every page, one copy") << 3 << "" << 0 << 1 << true << QList<int>{1, 2, 3};
        QTest::newRow("every page, collated") << 3 << "" << 0 << 2 << true << QList<int>{1, 2, 3, 1, 2, 3};
        QTest::newRow("every page, not collated") << 3 << "" << 0 << 2 << false << QList<int>{1, 1, 2, 2, 3, 3};
        QTest::newRow("2 to 3, collated") << 4 << "2-3" << 0 << 3 << true << QList<int>{2, 3, 2, 3, 2, 3};
        QTest::newRow("2 to 3, not collated") << 4 << "2-3" << 0 << 3 << false << QList<int>{2, 2, 2, 3, 3, 3};
        QTest::newRow("one page, not collated") << 1 << "" << 0 << 3 << false << QList<int>{1, 1, 1};
        QTest::newRow("partly past the end") << 3 << "3-9" << 0 << 2 << true << QList<int>{3, 3};
        QTest::newRow("wholly past the end") << 3 << "4-5" << 0 << 2 << true << QList<int>{};
        QTest::newRow("no pages") << 0 << "" << 0 << 2 << true << QList<int>{};
        QTest::newRow("a later part, 6 to 7 of the print") << 5 << "6-7" << 4 << 2 << false << QList<int>{2, 2, 3, 3};
        QTest::newRow("a later part, chosen pages before it") << 3 << "1-2" << 2 << 2 << true << QList<int>{};
    }
    void sheetOrder()
    {
        QFETCH(int, pages);
        QFETCH(QString, chosen);
        QFETCH(int, before);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, sheets);
        QPageRanges ranges;
        if (!chosen.isEmpty())
            ranges.addRange(chosen.section('-', 0, 0).toInt(), chosen.section('-', 1, 1).toInt());
        QCOMPARE(Printing::sheetOrder(pages, ranges, before, copies, collate), sheets);
    }

    // The PDF file proposed for a title: in the folder given, visible, a
    // name every file system takes, and never longer than a name may be.
    void proposedFile_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("a title") << "Type Table" << "Type Table.pdf";
        QTest::newRow("slashes") << "Pairs a/b\\c" << "Pairs a-b-c.pdf";
        QTest::newRow("what a stick can't hold") << "A: <B> | \"C\"?*" << "A- B - C.pdf";
        QTest::newRow("control characters") << QString("One\tTwo\nThree") << "One Two Three.pdf";
        QTest::newRow("two dots") << ".." << "print.pdf";
        QTest::newRow("a hidden name") << ".hidden" << "hidden.pdf";
        QTest::newRow("dots and blanks at the end") << "Ends. . " << "Ends.pdf";
        QTest::newRow("nothing") << "" << "print.pdf";
        QTest::newRow("261 characters") << QString(261, u'x') << QString(251, u'x') + ".pdf";
        // Two bytes each: 125 fit before ".pdf" (254 bytes).
        QTest::newRow("261 two-byte characters") << QString(261, u'\u00e9') << QString(125, u'\u00e9') + ".pdf";
        // A character of two halves (four bytes) is never cut in two.
        QTest::newRow("four-byte characters")
            << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(70) << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(62) + ".pdf";
        // Half of a character of two halves, alone, is no character: it goes.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("a lone first half") << QString("Type") + high + " Table" << "Type Table.pdf";
        QTest::newRow("a lone second half") << QString("Type ") + low + "Table" << "Type Table.pdf";
        QTest::newRow("halves the wrong way round") << QString("A") + low + high + "B" << "AB.pdf";
        QTest::newRow("a first half at the end") << QString("Table") + high << "Table.pdf";
        QTest::newRow("a lone half at the cut")
            << QString(250, u'x') + high + "yz" << QString(250, u'x') + "y.pdf";
        QTest::newRow("100,000 characters after 50,000 dots")
            << QString(50000, u'.') + QString(100000, u'x') << QString(251, u'x') + ".pdf";
    }
    void proposedFile()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        const QString proposed = Printing::proposedFile("/data/folder", title);
        QCOMPARE(proposed, "/data/folder/" + name);
        QVERIFY(QFileInfo(proposed).fileName().toUtf8().size() <= 255);
    }

    // What the disk says of a file to print into, before a print: asked
    // without opening, making or removing anything under the name, so that
    // a pipe's reader gets nothing but the print.
    void fileFault_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Printing::FileFault>("fault");
        QTest::newRow("a new file") << "new" << Printing::FileFault::None;
        QTest::newRow("a file there") << "there" << Printing::FileFault::None;
        QTest::newRow("its folder gone") << "gone" << Printing::FileFault::FolderGone;
        QTest::newRow("a read-only folder") << "read-only folder" << Printing::FileFault::CannotWrite;
        QTest::newRow("a read-only file") << "read-only file" << Printing::FileFault::CannotWrite;
        QTest::newRow("a folder") << "folder" << Printing::FileFault::Folder;
        QTest::newRow("a pipe") << "pipe" << Printing::FileFault::None;
    }
    void fileFault()
    {
        QFETCH(QString, kind);
        QFETCH(Printing::FileFault, fault);
        TestEnv env;
        const QString folder = env.path("stick");
        QVERIFY(QDir().mkpath(folder));
        QString file = folder + "/print.pdf";
        if (kind == "there" || kind == "read-only file") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        if (kind == "gone")
            file = env.path("gone/print.pdf");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        // A reader that never reads: an opening for writing would not wait.
        int reader = -1;
        if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0666), 0);
            reader = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(reader >= 0);
        }
        const auto closeReader = qScopeGuard([reader] {
            if (reader >= 0)
                ::close(reader);
        });
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (kind.startsWith("read-only")) {
            readOnly = std::make_unique<ReadOnlyFile>(kind == "read-only file" ? file : folder);
            QFile probe(folder + "/probe");
            if (kind == "read-only folder" && probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("This file system cannot make a folder read-only for this user.");
            }
        }
        FolderWatch watch(folder);
        QVERIFY(watch.watching());
        QCOMPARE(Printing::fileFault(file), fault);
        QCOMPARE(watch.events(), QStringList());
        // Asking leaves the disk as it was.
        QCOMPARE(QFileInfo::exists(file), kind == "there" || kind == "read-only file" || kind == "folder" || kind == "pipe");
        if (kind == "there") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("kept"));
        }
    }

    // Asking the disk about a print's path that is a link to no file yet
    // leaves the link as it was, and makes nothing where it points.
    void fileFaultThroughALink()
    {
        TestEnv env;
        const QString folder = env.path("stick");
        QVERIFY(QDir().mkpath(folder));
        const QString link = folder + "/print.pdf";
        QVERIFY(QFile::link(folder + "/behind.pdf", link));
        FolderWatch watch(folder);
        QCOMPARE(Printing::fileFault(link), Printing::FileFault::None);
        QCOMPARE(watch.events(), QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(entries(folder), QStringList{"print.pdf"});
    }

    // The print windows (a print's and Printer Setup) check the file on OK
    // as the disk tells it, never opening, making or removing anything under
    // the name: a folder and a name that can't be written are refused in the
    // window's own words, a name where something stands is taken only when
    // the user says so, and a link to a file not yet there stays as it is.
    void printWindowChecksTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer"); // to a question: Ui::Answer
        QTest::addColumn<QString>("asked"); // "question", "folder", "not writable", or nothing
        QTest::addColumn<bool>("taken");
        const int yes = int(Ui::Answer::Yes);
        const int no = int(Ui::Answer::No);
        QTest::newRow("a new file") << "new" << yes << "" << true;
        QTest::newRow("a file there, replaced") << "there" << yes << "question" << true;
        QTest::newRow("a file there, kept") << "there" << no << "question" << false;
        QTest::newRow("a pipe") << "pipe" << yes << "question" << true;
        QTest::newRow("a link to a missing file") << "link" << yes << "" << true;
        QTest::newRow("a folder") << "folder" << yes << "folder" << false;
        QTest::newRow("a read-only file") << "read-only file" << yes << "not writable" << false;
        QTest::newRow("its folder gone") << "gone" << yes << "not writable" << false;
    }
    void printWindowChecksTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(bool, taken);
        TestEnv env;
        const QString folder = env.path("stick");
        QVERIFY(QDir().mkpath(folder));
        QString file = folder + "/print.pdf";
        if (kind == "there" || kind == "read-only file")
            QVERIFY(FileBytes::write(file, "kept"));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        if (kind == "link")
            QVERIFY(QFile::link(folder + "/behind.pdf", file));
        if (kind == "gone")
            file = env.path("gone/print.pdf");
        int reader = -1; // never reads: an opening for writing would not wait
        if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0666), 0);
            reader = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
        const auto closeReader = qScopeGuard([reader] {
            if (reader >= 0)
                ::close(reader);
        });
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (kind == "read-only file")
            readOnly = std::make_unique<ReadOnlyFile>(file);
        const QStringList before = entries(folder);

        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle("Printer Setup");
        Printing::checkFileOnOk(dialog);
        dialog.show();
        auto* printers = dialog.findChild<QComboBox*>("printers");
        auto* name = dialog.findChild<QLineEdit*>("filename");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(printers && name && buttons);
        printers->setCurrentIndex(printers->findText(Printing::printToFileChoice()));
        name->setText(file);
        env.ui->answers << Ui::Answer(answer);
        FolderWatch watch(folder);
        buttons->button(QDialogButtonBox::Ok)->click();

        const QMap<QString, QString> said{
            {"question", Printing::printWindowQuestion(file)},
            {"folder", QString("%1 is a directory.\nPlease choose a different file name.").arg(file)},
            {"not writable", QString("File %1 is not writable.\nPlease choose a different file name.").arg(file)}};
        QCOMPARE(env.ui->texts(), asked.isEmpty() ? QStringList() : QStringList{said.value(asked)});
        if (!asked.isEmpty())
            QCOMPARE(env.ui->boxes.first().title, QString("Printer Setup"));
        QCOMPARE(dialog.result() == QDialog::Accepted, taken);
        if (taken)
            QCOMPARE(printer.outputFileName(), file);
        QCOMPARE(watch.events(), QStringList());
        QCOMPARE(entries(folder), before);
        QVERIFY(kind != "link" || QFileInfo(file).isSymLink());
    }

    // What the user is told of a print that could not be written whole:
    // why, in words that fit the middle of a sentence, what was left where
    // it was to go, and what helps for that reason.
    void unfinishedFileMessage_data()
    {
        using Left = Printing::WholeFile::Left;
        QTest::addColumn<int>("error");
        QTest::addColumn<Left>("left");
        QTest::addColumn<QString>("message");
        const QString head = "Nothing was printed: the printer prints into the file \"/stick/keep.pdf\", which could "
                             "not be written whole: ";
        const QString kept = "The file that was there before is kept as it was. ";
        const QString nothing = "Nothing of it was left on the disk. ";
        const QString emptied = "Its folder takes no new file, so the print was written into the file itself, which "
                                "is now empty: what was in it before is lost. ";
        const QString room = "Please make room on its disk, or print again into a file on another disk.";
        const QString again = "Please print again, or print into a file on another disk.";
        const QString tooLarge = "the file would be larger than this computer allows for one file. ";
        const QString fewer = "Please print fewer pages, or start the program again without the limit on the size of "
                              "files (ulimit -f).";
        QTest::newRow("a full disk, a file there") << ENOSPC << Left::EarlierFile << head + "the disk is full. " + kept + room;
        QTest::newRow("a full disk, no file there") << ENOSPC << Left::Nothing << head + "the disk is full. " + nothing + room;
        QTest::newRow("a full disk, the file itself written")
            << ENOSPC << Left::EmptyFile << head + "the disk is full. " + emptied + room;
        QTest::newRow("past the limit on a file's size, a file there") << EFBIG << Left::EarlierFile << head + tooLarge + kept + fewer;
        QTest::newRow("past the limit on a file's size, no file there") << EFBIG << Left::Nothing << head + tooLarge + nothing + fewer;
        QTest::newRow("an input/output error") << EIO << Left::EarlierFile << head + "input/output error. " + kept + again;
        QTest::newRow("a quota used up") << EDQUOT << Left::Nothing << head + "disk quota exceeded. " + nothing + again;
        QTest::newRow("no reason given") << 0 << Left::EarlierFile << head + "the system gave no reason. " + kept + again;
    }
    void unfinishedFileMessage()
    {
        QFETCH(int, error);
        QFETCH(Printing::WholeFile::Left, left);
        QFETCH(QString, message);
        QCOMPARE(Printing::unfinishedFileMessage("/stick/keep.pdf", error, left), message);
    }

    // A print into a file is written beside it and put in its place only
    // when whole, with the earlier file's permissions; one that is not
    // whole, or is given up, leaves the earlier file as it was and nothing
    // beside it. A link stays a link, the file it names replaced. Where the
    // folder takes no new file, the print is made whole in a file of the
    // program's own first and written into the file itself only when the
    // disk has room for all of it: else the file is kept as it was.
    void wholeFile_data()
    {
        using Left = Printing::WholeFile::Left;
        QTest::addColumn<QString>("there"); // at the print's path
        QTest::addColumn<QString>("end");   // "whole", "cut short", "given up"
        QTest::addColumn<QString>("holds"); // afterwards: "print", "earlier", "empty", "nothing"
        QTest::addColumn<Left>("left");
        QTest::addColumn<int>("error"); // of the fault told: -1 none
        QTest::newRow("a new file") << "nothing" << "whole" << "print" << Left::Nothing << -1;
        QTest::newRow("a new file, cut short") << "nothing" << "cut short" << "nothing" << Left::Nothing << 0;
        QTest::newRow("a new file, given up") << "nothing" << "given up" << "nothing" << Left::Nothing << -1;
        QTest::newRow("a new file of a long name") << "long name" << "whole" << "print" << Left::Nothing << -1;
        QTest::newRow("a file there") << "file" << "whole" << "print" << Left::EarlierFile << -1;
        QTest::newRow("a file there, cut short") << "file" << "cut short" << "earlier" << Left::EarlierFile << 0;
        QTest::newRow("a file there, given up") << "file" << "given up" << "earlier" << Left::EarlierFile << -1;
        QTest::newRow("a link") << "link" << "whole" << "print" << Left::EarlierFile << -1;
        QTest::newRow("a link, cut short") << "link" << "cut short" << "earlier" << Left::EarlierFile << 0;
        QTest::newRow("a link to no file yet") << "dangling link" << "whole" << "print" << Left::Nothing << -1;
        QTest::newRow("a read-only folder") << "read-only folder" << "whole" << "print" << Left::EarlierFile << -1;
        QTest::newRow("a read-only folder, cut short")
            << "read-only folder" << "cut short" << "earlier" << Left::EarlierFile << 0;
        QTest::newRow("a read-only folder, given up")
            << "read-only folder" << "given up" << "earlier" << Left::EarlierFile << -1;
        QTest::newRow("a read-only folder on a full disk")
            << "read-only folder, full disk" << "whole" << "earlier" << Left::EarlierFile << ENOSPC;
        QTest::newRow("a read-only folder on a full disk, a shorter print")
            << "read-only folder, full disk, shorter" << "whole" << "print" << Left::EarlierFile << -1;
    }
    void wholeFile()
    {
        QFETCH(QString, there);
        QFETCH(QString, end);
        QFETCH(QString, holds);
        QFETCH(Printing::WholeFile::Left, left);
        QFETCH(int, error);
        TestEnv env;
        const QString temporary = env.path("tmp");
        const TemporaryFolder own(temporary);
        const QString folder = env.path("stick");
        QVERIFY(QDir().mkpath(folder));
        const bool fullDisk = there.contains("full disk");
        if (fullDisk && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("A small disk can be made only by root.");
        const auto unmount = qScopeGuard([&] {
            if (fullDisk)
                ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        });
        const QString name = there == "long name" ? QString(251, u'k') + ".pdf" : QStringLiteral("keep.pdf");
        const QString file = folder + u'/' + name; // the file printed into
        QString target = file;                     // the print's path
        const bool shorter = there.endsWith("shorter");
        // A print of many pages, larger than the room left on a full disk;
        // or shorter than the earlier file.
        const QByteArray print = FileBytes::pdf(QStringLiteral("The new print"), fullDisk && !shorter ? 60 : 1);
        const QByteArray earlier = shorter ? FileBytes::pdf(QStringLiteral("The earlier print"), 60)
                                           : QByteArray("the earlier print");
        const bool earlierThere = there == "file" || there == "link" || there.startsWith("read-only folder");
        if (earlierThere) {
            QVERIFY(FileBytes::write(file, earlier));
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
        }
        if (there.endsWith("link")) {
            target = env.path("link.pdf");
            QVERIFY(QFile::link(file, target));
        }
        if (fullDisk) {
            // Room for a block.
            struct statvfs disk {};
            QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &disk), 0);
            QVERIFY(FileBytes::write(folder + "/filler", QByteArray(qsizetype(disk.f_bavail * disk.f_bsize) - 4096, 'x')));
            QVERIFY(print.size() > 4096 || shorter);
        }
        const QStringList before = entries(folder);
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (there.startsWith("read-only folder")) {
            readOnly = std::make_unique<ReadOnlyFile>(folder);
            QFile probe(folder + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("This file system cannot make a folder read-only for this user.");
            }
        }
        QString fault;
        QString written;
        {
            Printing::WholeFile out(target);
            QVERIFY(out.open());
            written = out.path();
            if (there.startsWith("read-only folder")) {
                // In a file of the program's own, which only its owner may
                // read.
                QCOMPARE(QFileInfo(written).absolutePath(), temporary);
                QVERIFY(QFileInfo(written).fileName().startsWith("zivirez-print-"));
                QCOMPARE(modeOf(written), mode_t(0600));
            } else {
                // Beside the file: hidden, never the file itself.
                QCOMPARE(QFileInfo(written).absolutePath(), folder);
                QVERIFY(QFileInfo(written).fileName().startsWith(u'.'));
                QVERIFY(QFileInfo(written).fileName().toUtf8().size() <= 255);
            }
            QCOMPARE(FileBytes::read(file), earlierThere ? earlier : QByteArray("(no file)"));
            QVERIFY(FileBytes::write(written, end == "whole" ? print : print.left(print.size() / 2)));
            if (end == "given up") {
                out.giveUp();
            } else {
                QCOMPARE(out.finish(), error < 0);
                fault = out.fault();
            }
            QCOMPARE(out.left(), left);
        }
        const QMap<QString, QByteArray> contents{
            {"print", print}, {"earlier", earlier}, {"empty", QByteArray()}, {"nothing", "(no file)"}};
        QCOMPARE(FileBytes::read(file), contents.value(holds));
        QCOMPARE(fault, error < 0 ? QString() : Printing::unfinishedFileMessage(target, error, left));
        // Nothing beside it, nothing left of the program's own, and a link
        // stays a link.
        readOnly.reset();
        QStringList after = before;
        if (holds == "print" && !after.contains(name))
            after << name;
        if (holds == "nothing")
            after.removeAll(name);
        after.sort();
        QCOMPARE(entries(folder), after);
        QCOMPARE(entries(temporary), QStringList());
        if (there.endsWith("link"))
            QVERIFY(QFileInfo(target).isSymLink());
        // The earlier file's permissions, or those of a new file.
        if (holds == "print") {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(modeOf(file), earlierThere ? mode_t(0640) : mode_t(0666 & ~mask));
        }
    }

    // A device or a pipe under the print's name is written into as it is:
    // never renamed over, emptied or removed, whatever the print's end. A
    // pipe is opened once, and its reader gets the whole print; with no
    // reader there, nothing waits for one: the print says so.
    void wholeFileIntoADevice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("minor"); // of a device of the memory driver (1): 3 takes all, 7 is full
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("fault"); // empty: written
        const QString full = QStringLiteral("the disk is full");
        QTest::newRow("a device, whole") << "device" << 3 << true << QString();
        QTest::newRow("a device, cut short") << "device" << 3 << false << "could not be written whole";
        QTest::newRow("a full device, whole") << "device" << 7 << true << full;
        QTest::newRow("a pipe, given up") << "pipe" << 0 << false << QString();
        QTest::newRow("a pipe read to its end") << "read pipe" << 0 << true << QString();
        QTest::newRow("a pipe nothing reads") << "unread pipe" << 0 << true << "no reader";
    }
    void wholeFileIntoADevice()
    {
        QFETCH(QString, kind);
        QFETCH(int, minor);
        QFETCH(bool, whole);
        QFETCH(QString, fault);
        TestEnv env;
        const TemporaryFolder own(env.path("tmp"));
        const QString folder = env.path("stick");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/keep.pdf";
        const QByteArray name = QFile::encodeName(path);
        if (kind == "device" && ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, unsigned(minor))) != 0)
            QSKIP("A device node can be made only by root.");
        const bool pipe = kind.endsWith("pipe");
        if (pipe)
            QVERIFY(::mkfifo(name.constData(), 0666) == 0);
        // As `cat keep.pdf > got`; where nothing is to read, a reader comes
        // only for a print that would wait for one without end.
        std::unique_ptr<PipeReader> reader;
        if (kind == "read pipe")
            reader = std::make_unique<PipeReader>(path);
        if (kind == "unread pipe")
            reader = std::make_unique<PipeReader>(path, std::chrono::seconds(30));
        const QByteArray print = FileBytes::onePagePdf(QStringLiteral("The new print"));
        QString madeIn;
        {
            Printing::WholeFile out(path);
            QVERIFY(out.open());
            // Made in a file of its own, never in the device's folder.
            QVERIFY(out.path() != path);
            QVERIFY(!out.path().startsWith(folder));
            madeIn = out.path();
            if (kind == "pipe") {
                out.giveUp();
            } else {
                QVERIFY(FileBytes::write(out.path(), whole ? print : print.left(100)));
                QCOMPARE(out.finish(), fault.isEmpty());
                if (kind == "unread pipe")
                    QCOMPARE(out.fault(), Printing::noReaderMessage(path));
                else
                    QVERIFY(out.fault().contains(fault));
            }
        }
        if (kind == "read pipe")
            QCOMPARE(reader->bytes(), print);
        if (kind == "unread pipe")
            QVERIFY(!reader->opened());
        QVERIFY(!QFileInfo::exists(madeIn));
        struct stat st {};
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(pipe ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, unsigned(minor)));
        QCOMPARE(entries(folder), QStringList{"keep.pdf"});
    }

    // What prints into the same file that were killed left beside it goes
    // when the next one begins; a print still being written, another
    // file's and the user's own files stay. Two prints at once never take
    // one name.
    void wholeFileAfterAKilledPrint()
    {
        TestEnv env;
        const QString folder = env.path("stick/");
        QVERIFY(QDir().mkpath(folder));
        const QString self = QString::number(QCoreApplication::applicationPid());
        const QStringList gone{".keep.pdf-999999999-00000000c0ffee00"};
        const QStringList kept{".keep.pdf-" + self + "-0123456789abcdef", ".other.pdf-999999999-00000000c0ffee00",
                               ".keep.pdf-notes", "keep.pdf-999999999-00000000c0ffee00", "keep.pdf"};
        for (const QString& n : gone + kept)
            QVERIFY(FileBytes::write(folder + n, "partial"));
        Printing::WholeFile first(folder + "keep.pdf");
        Printing::WholeFile second(folder + "keep.pdf");
        QVERIFY(first.open());
        QVERIFY(second.open());
        QVERIFY(first.path() != second.path());
        QVERIFY(!kept.contains(QFileInfo(first.path()).fileName()));
        QVERIFY(QFileInfo(first.path()).fileName().startsWith(".keep.pdf-" + self + "-"));
        QStringList expected = kept + QStringList{QFileInfo(first.path()).fileName(), QFileInfo(second.path()).fileName()};
        expected.sort();
        QCOMPARE(entries(folder), expected);
        first.giveUp();
        second.giveUp();
        expected = kept;
        expected.sort();
        QCOMPARE(entries(folder), expected);
    }

    // A print into a device or a pipe killed before its end leaves its file
    // of the program's own (the whole report) in the temporary folder: the
    // next print removes it, and whatever the program did not leave there
    // itself stays: another running copy's print, another user's files, and
    // every name that is not the program's own.
    void ownFilesLeftInTheTemporaryFolder()
    {
        TestEnv env;
        const QString temporary = env.path("tmp/");
        const TemporaryFolder own(temporary);
        const QString folder = env.path("stick/");
        QVERIFY(QDir().mkpath(folder));
        const QString pipe = folder + "keep.pdf";
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0);

        // A print into the pipe, killed while its file is made.
        int told[2];
        QCOMPARE(::pipe(told), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            Printing::WholeFile out(pipe);
            const QByteArray made = out.open() && FileBytes::write(out.path(), "the whole report")
                ? QFile::encodeName(out.path()) : QByteArray();
            [[maybe_unused]] const ssize_t n = ::write(told[1], made.constData(), size_t(made.size()));
            ::close(told[1]);
            ::pause();
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(told[1]);
        char made[4096] = {};
        const ssize_t n = ::read(told[0], made, sizeof made - 1);
        ::close(told[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QVERIFY(n > 0);
        const QString killed = QFileInfo(QFile::decodeName(QByteArray(made, n))).fileName();
        QVERIFY(QFile::exists(temporary + killed));

        const QString self = QString::number(QCoreApplication::applicationPid());
        const QStringList gone{"zivirez-print-999999999-00000000c0ffee00.pdf", killed};
        const QString othersOwn = "zivirez-print-999999999-00000000c0ffee01.pdf";
        const QStringList kept{"zivirez-print-" + self + "-0123456789abcdef.pdf", othersOwn,
                               "zivirez-print-notes.pdf", "zivirez-print-999999999-00000000c0ffee00.pdf.txt",
                               "other-999999999-00000000c0ffee00.pdf", "zivirez-print-aB3dE9.pdf"};
        for (const QString& f : gone + kept)
            if (f != killed)
                QVERIFY(FileBytes::write(temporary + f, "partial"));
        const bool otherUser = ::chown(QFile::encodeName(temporary + othersOwn).constData(), 65534, 65534) == 0;

        // The next print, into a file.
        Printing::WholeFile next(folder + "print.pdf");
        QVERIFY(next.open());
        next.giveUp();
        QStringList expected = kept;
        if (!otherUser)
            expected.removeAll(othersOwn);
        expected.sort();
        QStringList left = entries(temporary);
        if (!otherUser)
            left.removeAll(othersOwn);
        QCOMPARE(left, expected);
    }

    // Message and input boxes show a file name or a title as it stands,
    // never read as markup.
    void boxesShowTextAsItIs_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("message box") << false;
        QTest::newRow("input box") << true;
    }
    void boxesShowTextAsItIs()
    {
        QFETCH(bool, input);
        TestEnv env;
        auto fake = Ui::install(nullptr); // Qt's own boxes
        const QString text = "Written to \"/data/Q<b>R.pdf\": A: <B> | \"C\" &amp;";
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QLabel* l : box->findChildren<QLabel*>())
                if (auto* a = QAccessible::queryAccessibleInterface(l); a && a->text(QAccessible::Name).contains("Written"))
                    shown = a->text(QAccessible::Name);
            box->reject();
        });
        if (input)
            Ui::input(text);
        else
            Ui::message(text);
        Ui::install(std::move(fake));
        QCOMPARE(shown, text);
    }

    // Enter answers a question by its default button: Yes, but No where Yes
    // would give up what the user has (a file written over); Escape is No.
    void questionAnsweredByItsDefault_data()
    {
        QTest::addColumn<Ui::Buttons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<Ui::Answer>("answer");
        QTest::newRow("Yes/No, Enter") << Ui::Buttons::YesNo << int(Qt::Key_Return) << Ui::Answer::Yes;
        QTest::newRow("Yes/No, Escape") << Ui::Buttons::YesNo << int(Qt::Key_Escape) << Ui::Answer::No;
        QTest::newRow("No by default, Enter") << Ui::Buttons::YesNoDefaultNo << int(Qt::Key_Return) << Ui::Answer::No;
        QTest::newRow("No by default, Escape") << Ui::Buttons::YesNoDefaultNo << int(Qt::Key_Escape) << Ui::Answer::No;
    }
    void questionAnsweredByItsDefault()
    {
        QFETCH(Ui::Buttons, buttons);
        QFETCH(int, key);
        QFETCH(Ui::Answer, answer);
        TestEnv env;
        auto fake = Ui::install(nullptr); // Qt's own boxes
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                shown << b->text().remove(u'&');
            QTest::keyClick(box, Qt::Key(key));
        });
        const Ui::Answer given = Ui::message(QStringLiteral("Replace it?"), buttons, Ui::Icon::Question);
        Ui::install(std::move(fake));
        shown.sort();
        QCOMPARE(shown, (QStringList{"No", "Yes"}));
        QCOMPARE(given, answer);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"

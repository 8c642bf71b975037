// The two relationship pair choosers: one class over two tables, the pair
// row written at OK from the two current people (after a find too), the
// flags and the hand-over, and what happens when there is nobody to write.
#include "PrintFixture.h"
#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/PairRow.h"
#include "data/frmFind3.h"
#include "platform/Navigator.h"
#include "selection/ChooserWindows.h"
#include "selection/PairChooser.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

Navigator& nav() { return Navigator::instance(); }

class NextWindow : public Form {
public:
    explicit NextWindow(const QString& name)
        : Form(name)
    {
    }
};

PairChooserForm* open(const QString& name)
{
    nav().showModal(name);
    return qobject_cast<PairChooserForm*>(nav().loaded(name));
}

const Chooser::PairSpec& tableOf(const QString& name)
{
    return name == "frmCounselling" ? Chooser::counselling() : Chooser::workRelationships();
}

QList<int> flagValues(const Chooser::Design& s)
{
    QList<int> out;
    for (Chooser::Flag f : Chooser::flagsOf(s))
        out << f();
    return out;
}

PairRow::Pair pairNow()
{
    QString why;
    const auto p = PairRow::read(&why);
    if (!p)
        qWarning("%s", qPrintable(why));
    return p.value_or(PairRow::Pair{});
}

// The sample people, and one whose names carry quotes and accents. In the
// grids' order (company, group, last name): Evans (Eve ENTJ), Fox (Flo
// ISFP), Adams (Ann ENFJ), Baker (Bea ISTJ), Ó'Brien-Núñez (Zoë "Z" ENFP),
// Clark (Cy ESTP), Dunn (Di INFP).
QList<PrintFixture::Person> people()
{
    auto p = PrintFixture::samplePeople();
    p << PrintFixture::Person{15, 2, QString::fromUtf8("Ó'Brien-Núñez"), QString::fromUtf8("Zoë \"Z\""), "G", 0, "ENFP"};
    return p;
}

struct World : PrintFixture::World {
    World(const QList<PrintFixture::Person>& p = people())
        : PrintFixture::World(PrintFixture::sampleGroups(), p)
    {
        ChooserWindows::install();
        nav().registerForm("frmHowManyPrint", [] { return new NextWindow("frmHowManyPrint"); });
        // A row from an earlier OK.
        PairRow::write({{"Old", "E", "S", "T", "J"}, {"Older", "I", "N", "F", "P"}});
    }
};

const PairRow::Pair kOld{{"Old", "E", "S", "T", "J"}, {"Older", "I", "N", "F", "P"}};

} // namespace

class TestPairChoosers : public QObject {
    Q_OBJECT
private slots:
    void bothWindowsFromOneTable_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("sizable");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("handouts");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::newRow("couple") << "frmCounselling" << "Counseling Reports and Handouts" << false
                                << QStringList{"&Communication", "&Conflict", "&Finance", "&Sex and Intimacy"}
                                << QStringList{"&All Charts", "Co&mmunication", "Co&nflict", "F&inance",
                                               "S&ex and Intimacy"}
                                << "First Name" << 5 << 6;
        QTest::newRow("workplace") << "frmWorkRelationships" << "Workplace Relationships" << true
                                   << QStringList{"&Communication", "Co&nflict", "&Leadership", "&Problem Solving",
                                                  "&Goal Setting"}
                                   << QStringList{"&All Handouts in One", "Co&mmunication", "Co&nflict",
                                                  "&Leadership", "&Problem Solving", "&Goal Setting"}
                                   << "First name" << 7 << 7;
    }
    // Both windows are the one class, made from their tables: captions,
    // boxes in item order with one flag of the item's array each, grids,
    // buttons, the batch kind and chooser id.
    void bothWindowsFromOneTable()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(bool, sizable);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, handouts);
        QFETCH(QString, firstName);
        QFETCH(int, kind);
        QFETCH(int, id);
        World w;
        PairChooserForm* f = open(form);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(bool(f->windowFlags() & Qt::WindowMaximizeButtonHint), sizable);
        QCOMPARE(f->maximumWidth() > f->width(), sizable);

        const auto& t = tableOf(form).chooser;
        QStringList captions;
        for (const auto& b : t.boxes)
            captions << f->box(b.control)->text();
        QCOMPARE(captions, reports + handouts);
        // Item n ticks element n of its own flag array.
        const bool couple = form == "frmCounselling";
        const auto flags = Chooser::flagsOf(t);
        QCOMPARE(int(flags.size()), reports.size() + handouts.size());
        for (size_t n = 0; n < flags.size(); ++n)
            QCOMPARE(&flags[n](), couple ? &Global::choosers.gCounselFlags[n + 1] : &Global::choosers.gWorkRelFlags[n + 1]);
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(int(t.id), id);

        QCOMPARE(f->TDBGridYou->caption(), QStringLiteral("Print report(s) for..."));
        QCOMPARE(f->TDBGridPartner->caption(), QStringLiteral("Working with..."));
        const auto headings = [](DataGrid* g) {
            QStringList h;
            for (int c = 0; c < g->view()->model()->columnCount(); ++c)
                h << g->view()->model()->headerData(c, Qt::Horizontal).toString();
            return h;
        };
        QCOMPARE(headings(f->TDBGridYou), QStringList({"Last Name", firstName}));
        QCOMPARE(headings(f->TDBGridPartner), QStringList({"Last Name", "First Name"}));
        QCOMPARE(f->TDBGridYou->view()->model()->rowCount(), 7);
        QCOMPARE(f->adoYou.currentRow(), 0);
        QCOMPARE(f->adoPartner.currentRow(), 0);
        QCOMPARE(f->SSCommand1->text(), QStringLiteral("Find &Left"));
        QCOMPARE(f->SSCommand4->text(), QStringLiteral("Find &Right"));
        QCOMPARE(f->okButton()->objectName(), QStringLiteral("SSCommand2"));
        QCOMPARE(f->cancelButton()->objectName(), QStringLiteral("SSCommand3"));
        QCOMPARE(f->chkBoth->text(), QStringLiteral("Print for both people?"));
        QCOMPARE(f->lblReports->text(), QStringLiteral("Which Report(s):"));
        QCOMPARE(f->lblHandouts->text(), QStringLiteral("Which Handout(s):"));
        QCOMPARE(Global::request.gBatchKind, 0);
    }

    // OK writes the two current people (names whole, quotes and accents
    // kept) before it looks at the boxes, then the flags, and hands the job
    // to the print dialog without a beep.
    void okWritesThePairAndHandsOver()
    {
        World w;
        Global::defaults.gSoundOn = 1;
        Global::request.gChoiceCode = 12;
        for (int n = 1; n <= 9; ++n)
            Global::choosers.gCounselFlags[n] = 1; // an earlier OK's
        PairChooserForm* f = open("frmCounselling");
        f->adoYou.setCurrentRow(4);
        f->adoPartner.setCurrentRow(5);
        QCOMPARE(f->TDBGridPartner->view()->currentIndex().row(), 5);
        f->box("chkCommunication")->click();
        f->box("chkConflictChart")->click();
        f->chkBoth->click();
        f->okButton()->click();

        QCOMPARE(pairNow(), (PairRow::Pair{{QString::fromUtf8("Zoë \"Z\""), "E", "N", "F", "P"}, {"Cy", "E", "S", "T", "P"}}));
        QCOMPARE(flagValues(Chooser::counselling().chooser), QList<int>({1, 0, 0, 0, 0, 0, 1, 0, 0}));
        QCOMPARE(Global::choosers.gPrintForPartner, 1);
        QCOMPARE(Global::request.gBatchKind, 5);
        QCOMPARE(Global::request.gChooserId, 6);
        QCOMPARE(Global::request.gChoiceCode, 0);
        QCOMPARE(w.env.ui->beeps, 0);
        QVERIFY(w.env.ui->boxes.isEmpty());
        QVERIFY(!nav().isLoaded("frmCounselling"));
        QVERIFY(nav().isLoaded("frmHowManyPrint"));
    }

    // Find Left makes the person found current on the left; the right grid,
    // never touched, gives its first row. Only a handout ticked is a batch
    // all the same.
    void thePairRowAfterFindLeft()
    {
        World w;
        PairChooserForm* f = open("frmWorkRelationships");
        f->SSCommand1->click();
        auto* find = qobject_cast<frmFind3*>(nav().loaded("frmFind3"));
        QVERIFY(find);
        find->txtField1->setText("du");
        find->SSCommand1->click();
        QVERIFY(!nav().isLoaded("frmFind3"));
        QCOMPARE(f->adoYou.field("LAST_NAME").toString(), QStringLiteral("Dunn"));
        QCOMPARE(f->TDBGridYou->view()->currentIndex().row(), f->adoYou.currentRow());
        QCOMPARE(f->adoPartner.currentRow(), 0);
        f->box("chkAllCharts")->click();
        f->okButton()->click();
        QCOMPARE(pairNow(), (PairRow::Pair{{"Di", "I", "N", "F", "P"}, {"Eve", "E", "N", "T", "J"}}));
        QCOMPARE(Global::choosers.gWorkRelFlags[6], 1);
        QCOMPARE(Global::choosers.gPrintForPartner, 0);
        QCOMPARE(Global::request.gBatchKind, 7);
        QCOMPARE(Global::request.gChooserId, 7);
        QVERIFY(nav().isLoaded("frmHowManyPrint"));
    }

    // Find Right on the right grid; the same person on both sides is
    // accepted.
    void samePersonOnBothSides()
    {
        World w;
        PairChooserForm* f = open("frmCounselling");
        f->adoYou.setCurrentRow(2);
        f->SSCommand4->click();
        auto* find = qobject_cast<frmFind3*>(nav().loaded("frmFind3"));
        QVERIFY(find);
        find->txtField1->setText("ADA");
        find->SSCommand1->click();
        f->box("chkFinance")->click();
        f->okButton()->click();
        QCOMPARE(pairNow(), (PairRow::Pair{{"Ann", "E", "N", "F", "J"}, {"Ann", "E", "N", "F", "J"}}));
        QVERIFY(w.env.ui->boxes.isEmpty());
        QCOMPARE(Global::request.gBatchKind, 5);
    }

    // "Print for both people?" with nothing else ticked: the row is
    // rewritten and gPrintForPartner set all the same, then the message, a
    // beep and a fresh, blank window.
    void nothingTickedRewritesTheRowAndStartsAgain()
    {
        World w;
        Global::defaults.gSoundOn = 1;
        PairChooserForm* f = open("frmCounselling");
        f->adoPartner.setCurrentRow(6);
        f->chkBoth->click();
        f->okButton()->click();
        QCOMPARE(w.env.ui->texts(), QStringList{"Choose at least one handout or report!"});
        QCOMPARE(w.env.ui->boxes.first().icon, Ui::Icon::Critical);
        QVERIFY(w.env.ui->boxes.first().title.isEmpty());
        QCOMPARE(w.env.ui->beeps, 1);
        QCOMPARE(pairNow(), (PairRow::Pair{{"Eve", "E", "N", "T", "J"}, {"Di", "I", "N", "F", "P"}}));
        QCOMPARE(Global::choosers.gPrintForPartner, 1);
        QCOMPARE(Global::request.gBatchKind, 0);
        auto* again = qobject_cast<PairChooserForm*>(nav().loaded("frmCounselling"));
        QVERIFY(again);
        QVERIFY(again != f);
        QVERIFY(!again->chkBoth->isChecked());
        QCOMPARE(again->adoPartner.currentRow(), 0);
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
    }

    void nothingToWrite_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        QTest::newRow("nobody in the data file") << "nobody" << PairChooserForm::kNobody;
        QTest::newRow("pair database missing") << "no file" << PairChooserForm::kNotWritten.arg("");
        QTest::newRow("pair database without its row") << "no row" << PairChooserForm::kNotWritten.arg("");
        QTest::newRow("pair database damaged") << "damaged" << PairChooserForm::kNotWritten.arg("");
    }
    // No person on a side, or a pair row that cannot be written: the user
    // is told, nothing is written or handed over, the window stays with
    // its ticks.
    void nothingToWrite()
    {
        QFETCH(QString, cause);
        QFETCH(QString, told);
        World w(cause == "nobody" ? QList<PrintFixture::Person>{} : people());
        const QString pairFile = Database::pairDatabasePath();
        if (cause == "no row") {
            auto c = Database::openPair();
            QVERIFY(QSqlQuery(c.db()).exec("DELETE FROM YouPartner"));
        }
        PairChooserForm* f = open("frmWorkRelationships");
        if (cause == "no file")
            QVERIFY(QFile::remove(pairFile));
        if (cause == "damaged") {
            QFile file(pairFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        f->box("chkLeadership")->click();
        f->chkBoth->click();
        f->okButton()->click();
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QVERIFY2(w.env.ui->texts().first().startsWith(told), qPrintable(w.env.ui->texts().first()));
        QCOMPARE(nav().loaded("frmWorkRelationships"), f);
        QVERIFY(f->box("chkLeadership")->isChecked());
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QCOMPARE(Global::request.gBatchKind, 0);
        QCOMPARE(Global::choosers.gWorkRelFlags[3], 0);
        QCOMPARE(Global::choosers.gPrintForPartner, 0);
        if (cause == "nobody")
            QCOMPARE(pairNow(), kOld);
        QVERIFY(!QFileInfo::exists(pairFile) || cause != "no file"); // not made again
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        QTest::newRow("Enter") << "enter";
    }
    // Cancel, Escape and the close box unload the window; Enter (no
    // default button) leaves it open. Flags, gPrintForPartner and the pair
    // row keep their values, and nothing is handed over.
    void waysOut()
    {
        QFETCH(QString, way);
        World w;
        Global::choosers.gCounselFlags[2] = 1;
        Global::choosers.gPrintForPartner = 1;
        PairChooserForm* f = open("frmCounselling");
        f->box("chkFinance")->click();
        f->adoYou.setCurrentRow(3);
        if (way == "cancel")
            f->cancelButton()->click();
        else if (way == "escape")
            QTest::keyClick(f, Qt::Key_Escape);
        else if (way == "enter")
            QTest::keyClick(f, Qt::Key_Return);
        else
            f->close();
        QCOMPARE(nav().isLoaded("frmCounselling"), way == "enter");
        QVERIFY(!nav().isLoaded("frmHowManyPrint"));
        QCOMPARE(flagValues(Chooser::counselling().chooser), QList<int>({0, 1, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(Global::choosers.gPrintForPartner, 1);
        QCOMPARE(pairNow(), kOld);
        QVERIFY(w.env.ui->boxes.isEmpty());
    }
};

QTEST_MAIN(TestPairChoosers)
#include "tst_pairchoosers.moc"

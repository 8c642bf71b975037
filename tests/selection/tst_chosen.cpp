// The chosen-people and chosen-groups windows: ticks stored in the data
// file on the click and kept from job to job, Reset, and OK's count by
// form with the mixed-forms warning.
#include "PrintFixture.h"

#include "data/Database.h"
#include "data/DataGrid.h"
#include "data/PrintTicks.h"
#include "data/Recordset.h"
#include "platform/Navigator.h"
#include "selection/AudienceRules.h"
#include "selection/frmAdHocGroup.h"
#include "selection/frmAdHocIndi.h"
#include "shared/Global.h"

#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

Navigator& nav() { return Navigator::instance(); }

template <typename W>
W* shown(const char* name)
{
    nav().showModal(QString::fromLatin1(name));
    return qobject_cast<W*>(nav().loaded(QString::fromLatin1(name)));
}

QString lastRequest()
{
    return nav().requests().isEmpty() ? QString() : nav().requests().last().name;
}

// The tick of the row with the key, as the grid shows it; a click sets it.
bool ticked(Recordset& rs, const char* key, int id, int column)
{
    return rs.data(rs.index(rs.findRow(QString::fromLatin1(key), id), column), Qt::CheckStateRole).toInt() == Qt::Checked;
}
bool click(Recordset& rs, const char* key, int id, int column, bool on)
{
    return rs.setData(rs.index(rs.findRow(QString::fromLatin1(key), id), column), on ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
}

PrintTicks::Counts stored(PrintTicks::Kind k)
{
    Database::Connection c = Database::open();
    return PrintTicks::count(c.db(), k).value_or(PrintTicks::Counts{-1, -1});
}

void startJob(int batchKind)
{
    // The windows after the pickers are another library's: plain windows
    // that only show themselves.
    for (const char* name : {"frmHowManyPrint", "frmDragDrop"})
        nav().registerForm(QString::fromLatin1(name), [name] { return new Form(QString::fromLatin1(name)); });
    Global::request.gBatchKind = batchKind;
    Global::request.gChoiceCode = batchKind == 0 ? 51 : 0;
}

} // namespace

class TestChosen : public QObject {
    Q_OBJECT
private slots:
    void peopleOk_data()
    {
        QTest::addColumn<QList<int>>("tick");   // clicked on
        QTest::addColumn<QList<int>>("untick"); // clicked off
        QTest::addColumn<int>("answer");        // to the warning; 0: none shown
        QTest::addColumn<int>("batchKind");
        QTest::addColumn<QString>("next");      // empty: the job ended
        QTest::addColumn<bool>("formM");
        const int yes = int(Ui::Answer::Yes), no = int(Ui::Answer::No);
        // Dunn (form "m", not "G") is ticked in the fixture.
        QTest::newRow("G and M, Yes") << QList<int>{12, 40000} << QList<int>{} << yes << 0 << "frmHowManyPrint" << true;
        QTest::newRow("G and M, No") << QList<int>{12, 40000} << QList<int>{} << no << 0 << "" << false;
        QTest::newRow("only other forms") << QList<int>{40000, -7} << QList<int>{} << 0 << 0 << "frmHowManyPrint" << true;
        QTest::newRow("only Form G") << QList<int>{12} << QList<int>{40001} << 0 << 0 << "frmHowManyPrint" << false;
        QTest::newRow("nothing ticked") << QList<int>{} << QList<int>{40001} << 0 << 0 << "frmHowManyPrint" << false;
        QTest::newRow("workshop groups: the board") << QList<int>{} << QList<int>{} << 0 << 8 << "frmDragDrop" << true;
    }
    void peopleOk()
    {
        QFETCH(QList<int>, tick);
        QFETCH(QList<int>, untick);
        QFETCH(int, answer);
        QFETCH(int, batchKind);
        QFETCH(QString, next);
        QFETCH(bool, formM);
        PrintFixture::World w;
        Global::defaults.gSoundOn = 1;
        Global::group.gFormMPeople = !formM;
        startJob(batchKind);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Choose Multiple Individuals"));
        QCOMPARE(f->TDBGridIndividuals->caption(), QString("Click in the Print? box to check off whom you would like to include"));
        QCOMPARE(f->AdodcIndividuals().headerData(2, Qt::Horizontal).toString(), QString("Print?"));
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 40001, 2));
        for (int id : tick)
            QVERIFY(click(f->AdodcIndividuals(), "PartID", id, 2, true));
        for (int id : untick)
            QVERIFY(click(f->AdodcIndividuals(), "PartID", id, 2, false));
        if (answer)
            w.env.ui->answers << Ui::Answer(answer);
        f->OKButton->click();

        QCOMPARE(w.env.ui->beeps, 1);
        if (answer) {
            QCOMPARE(w.env.ui->boxes.size(), 1);
            QCOMPARE(w.env.ui->boxes[0].text, AudienceRules::kMixedPeople);
            QCOMPARE(w.env.ui->boxes[0].title, QString("Multiple Form Warning"));
            QCOMPARE(w.env.ui->boxes[0].buttons, Ui::Buttons::YesNo);
            QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::None);
        } else {
            QVERIFY2(w.env.ui->texts().isEmpty(), qPrintable(w.env.ui->texts().join('|')));
        }
        if (next.isEmpty()) {
            // No: the job ends at rest, nothing opens, the ticks stay.
            QVERIFY(lastRequest() != "frmHowManyPrint");
            QVERIFY(!nav().isLoaded("frmAdHocIndi"));
            QCOMPARE(Global::request.gAudience, 0);
            QCOMPARE(Global::request.gBatchKind, 0);
            QCOMPARE(Global::request.gChooserId, 0);
            QCOMPARE(stored(PrintTicks::Kind::People).formG, 1);
            QCOMPARE(stored(PrintTicks::Kind::People).other, 2);
            return;
        }
        QCOMPARE(lastRequest(), next);
        QCOMPARE(Global::request.gAudience, 7);
        QCOMPARE(Global::group.gFormMPeople, formM);
    }

    void ticksKeptAndReset()
    {
        PrintFixture::World w;
        startJob(0);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        QVERIFY(click(f->AdodcIndividuals(), "PartID", 12, 2, true));
        f->CancelButton->click(); // ends the job; the tick stays stored
        QVERIFY(!nav().isLoaded("frmAdHocIndi"));
        QCOMPARE(Global::request.gAudience, 0);
        startJob(0);
        f = shown<frmAdHocIndi>("frmAdHocIndi");
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 12, 2));
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 40001, 2));
        if (qEnvironmentVariableIsSet("ZR_GRAB")) // to look at it
            f->grab().save(qEnvironmentVariable("ZR_GRAB"));
        QVERIFY(!ticked(f->AdodcIndividuals(), "PartID", 13, 2));
        // Reset clears every tick of the file, then Cancel keeps it so.
        f->SSCommand1->click();
        QVERIFY(!ticked(f->AdodcIndividuals(), "PartID", 12, 2));
        QCOMPARE(f->AdodcIndividuals().currentRow(), 0);
        f->CancelButton->click();
        QCOMPARE(stored(PrintTicks::Kind::People).formG + stored(PrintTicks::Kind::People).other, 0);
        // The groups' ticks are the groups window's own.
        QCOMPARE(stored(PrintTicks::Kind::Groups).other, 1);
        QCOMPARE(w.env.ui->texts(), QStringList{});
    }

    void groupsOk()
    {
        PrintFixture::World w;
        startJob(0);
        auto* f = shown<frmAdHocGroup>("frmAdHocGroup");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Choose Multiple Groups"));
        QCOMPARE(f->TDBGridGroups->caption(), QString("Click the Print? box for each group you want to print"));
        // A group of the third kind (ticked in the fixture) with a Form G one.
        QVERIFY(ticked(f->AdodcGroups(), "GroupID", -3, 1));
        QVERIFY(click(f->AdodcGroups(), "GroupID", 2, 1, true));
        w.env.ui->answers << Ui::Answer::Yes;
        f->SSCommand1->click();
        QCOMPARE(w.env.ui->texts(), QStringList{AudienceRules::kMixedGroups});
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        QCOMPARE(Global::request.gAudience, 6);
        QVERIFY(Global::group.gFormMPeople);
        // Reset clears the groups' ticks in one go.
        PrintFixture::World again;
        startJob(0);
        f = shown<frmAdHocGroup>("frmAdHocGroup");
        f->SSCommand3->click();
        QCOMPARE(stored(PrintTicks::Kind::Groups).formG + stored(PrintTicks::Kind::Groups).other, 0);
        f->SSCommand2->click();
        QCOMPARE(Global::request.gAudience, 0);
    }

    void formsRule_data()
    {
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("outcome");
        QTest::newRow("both") << 2 << 1 << int(AudienceRules::ChosenForms::Mixed);
        QTest::newRow("other only") << 0 << 3 << int(AudienceRules::ChosenForms::FormM);
        QTest::newRow("G only") << 4 << 0 << int(AudienceRules::ChosenForms::FormG);
        QTest::newRow("none") << 0 << 0 << int(AudienceRules::ChosenForms::FormG);
    }
    void formsRule()
    {
        QFETCH(int, g);
        QFETCH(int, other);
        QTEST(int(AudienceRules::chosenForms(g, other)), "outcome");
    }
};

QTEST_MAIN(TestChosen)
#include "tst_chosen.moc"

// The chosen-people and chosen-groups windows: ticks stored in the data
// file on the click and kept from job to job, Reset, and OK's count by
// form with the mixed-forms warning.
#include "PrintFixture.h"

#include "data/Database.h"
#include "data/DataGrid.h"
#include "data/PrintTicks.h"
#include "data/Recordset.h"
#include "data/frmFind3.h"
#include "platform/Navigator.h"
#include "selection/AudienceRules.h"
#include "selection/frmAdHocGroup.h"
#include "selection/frmAdHocIndi.h"
#include "selection/PrintPicker.h"
#include "shared/Global.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

Navigator& nav() { return Navigator::instance(); }

// Shows the window modally, then casts what is loaded under that name; qobject_cast gives null for
// another type, which callers check with QVERIFY.
template <typename W>
W* shown(const char* name)
{
    nav().showModal(QString::fromLatin1(name));
    return qobject_cast<W*>(nav().loaded(QString::fromLatin1(name)));
}

// The latest window asked for, or an empty name when nothing has been asked for.
QString lastRequest()
{
    return nav().requests().isEmpty() ? QString() : nav().requests().last().name;
}

// The tick of the row with the key, as the grid shows it; a click sets it.
bool ticked(Recordset& rs, const char* key, int id, int column)
{
    // Finds the row whose key column holds the id and reads the check state of the given column,
    // as the grid would show it.
    return rs.data(rs.index(rs.findRow(QString::fromLatin1(key), id), column), Qt::CheckStateRole).toInt() == Qt::Checked;
}
bool click(Recordset& rs, const char* key, int id, int column, bool on)
{
    // Returns what setData returns: false when the data file refuses to store the tick, as
    // ticksRefused relies on.
    return rs.setData(rs.index(rs.findRow(QString::fromLatin1(key), id), column), on ? Qt::Checked : Qt::Unchecked,
                      Qt::CheckStateRole);
}

PrintTicks::Counts stored(PrintTicks::Kind k)
{
    // Counts through a connection of its own, so the result is what the data file holds and not
    // what the window shows.
    Database::Connection c = Database::open();
    // A failed count gives -1 for both numbers, so no comparison can mistake a failure for zero
    // ticks.
    return PrintTicks::count(c.db(), k).value_or(PrintTicks::Counts{-1, -1});
}

void startJob(int batchKind)
{
    // The windows after the pickers are another library's: plain windows
    // that only show themselves.
    for (const char* name : {"frmHowManyPrint", "frmDragDrop"})
        nav().registerForm(QString::fromLatin1(name), [name] { return new Form(QString::fromLatin1(name)); });
    // Batch kind 0 comes with choice code 51 and any other kind with 0, as each job starts.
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
        // Answers go in as ints so they fit the data table, and are turned back into Ui::Answer
        // before they are queued.
        const int yes = int(Ui::Answer::Yes), no = int(Ui::Answer::No);
        // Dunn (form "m", not "G") is ticked in the fixture.
        QTest::newRow("G and M, Yes") << QList<int>{12, 40000} << QList<int>{} << yes << 0 << "frmHowManyPrint" << true;
        // Trace for No: Adams (12) is Form G, while Clark (40000) and the fixture's Dunn are other
        // forms, so the stored counts checked below are 1 and 2.
        QTest::newRow("G and M, No") << QList<int>{12, 40000} << QList<int>{} << no << 0 << "" << false;
        QTest::newRow("only other forms") << QList<int>{40000, -7} << QList<int>{} << 0 << 0 << "frmHowManyPrint" << true;
        QTest::newRow("only Form G") << QList<int>{12} << QList<int>{40001} << 0 << 0 << "frmHowManyPrint" << false;
        // Unticking Dunn leaves nothing ticked, yet OK still goes on to the next window, as Form
        // G.
        QTest::newRow("nothing ticked") << QList<int>{} << QList<int>{40001} << 0 << 0 << "frmHowManyPrint" << false;
        // Batch kind 8 sends OK to the board window rather than to the print count.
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
        // Starts as the opposite of the expected value, so the check at the end shows that OK
        // wrote it.
        Global::group.gFormMPeople = !formM;
        startJob(batchKind);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Choose Multiple Individuals"));
        QCOMPARE(f->TDBGridIndividuals->caption(), QString("Click in the Print? box to check off whom you would like to include"));
        QCOMPARE(f->AdodcIndividuals().headerData(2, Qt::Horizontal).toString(), QString("Print?"));
        // Dunn's tick comes from the data file, read when the window opens.
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 40001, 2));
        for (int id : tick)
            QVERIFY(click(f->AdodcIndividuals(), "PartID", id, 2, true));
        for (int id : untick)
            QVERIFY(click(f->AdodcIndividuals(), "PartID", id, 2, false));
        // The answer is queued before OK so the warning finds it waiting.
        if (answer)
            w.env.ui->answers << Ui::Answer(answer);
        f->OKButton->click();

        // OK beeps in every case, whether the warning is shown or not.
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
            // After No the job state is reset: audience, batch kind and chooser id all 0.
            QCOMPARE(Global::request.gAudience, 0);
            QCOMPARE(Global::request.gBatchKind, 0);
            QCOMPARE(Global::request.gChooserId, 0);
            QCOMPARE(stored(PrintTicks::Kind::People).formG, 1);
            QCOMPARE(stored(PrintTicks::Kind::People).other, 2);
            return;
        }
        QCOMPARE(lastRequest(), next);
        // The chosen-people audience is 7.
        QCOMPARE(Global::request.gAudience, 7);
        QCOMPARE(Global::group.gFormMPeople, formM);
    }

    void ticksKeptAndReset()
    {
        PrintFixture::World w;
        startJob(0);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        QVERIFY(click(f->AdodcIndividuals(), "PartID", 12, 2, true));
        // Cancel unloads the window and resets the audience.
        f->CancelButton->click(); // ends the job; the tick stays stored
        QVERIFY(!nav().isLoaded("frmAdHocIndi"));
        QCOMPARE(Global::request.gAudience, 0);
        startJob(0);
        f = shown<frmAdHocIndi>("frmAdHocIndi");
        // The tick from the first job is read back from the data file in the second.
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 12, 2));
        QVERIFY(ticked(f->AdodcIndividuals(), "PartID", 40001, 2));
        if (qEnvironmentVariableIsSet("ZR_GRAB")) // to look at it
            f->grab().save(qEnvironmentVariable("ZR_GRAB"));
        QVERIFY(!ticked(f->AdodcIndividuals(), "PartID", 13, 2));
        // Reset clears every tick of the file, then Cancel keeps it so.
        f->SSCommand1->click();
        QVERIFY(!ticked(f->AdodcIndividuals(), "PartID", 12, 2));
        // Reset also moves the current row back to the first.
        QCOMPARE(f->AdodcIndividuals().currentRow(), 0);
        f->CancelButton->click();
        QCOMPARE(stored(PrintTicks::Kind::People).formG + stored(PrintTicks::Kind::People).other, 0);
        // The groups' ticks are the groups window's own.
        QCOMPARE(stored(PrintTicks::Kind::Groups).other, 1);
        QCOMPARE(w.env.ui->texts(), QStringList{});
    }

    // The "Print?" cell ticks and unticks wherever it is clicked, not only
    // on its small box, and Space does the same on any cell of the row;
    // each tick is stored at once. A click elsewhere in the row only
    // selects it.
    void printCellByMouseAndSpace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("id");
        QTest::newRow("chosen people") << "frmAdHocIndi" << "PartID" << 12;
        QTest::newRow("chosen groups") << "frmAdHocGroup" << "GroupID" << 5;
    }
    void printCellByMouseAndSpace()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(int, id);
        PrintFixture::World w;
        startJob(0);
        nav().showModal(window);
        auto* f = qobject_cast<PrintPicker*>(nav().loaded(window));
        QVERIFY(f);
        QTableView* view = f->grid()->view();
        Recordset& rs = f->list();
        // The tick column is found by its header because it lies at a different index in each
        // window.
        int tickColumn = -1;
        for (int c = 0; c < rs.columnCount(); ++c)
            if (rs.headerData(c, Qt::Horizontal).toString() == QLatin1String("Print?"))
                tickColumn = c;
        // Must not be column 0, which the click elsewhere in the row uses.
        QVERIFY(tickColumn > 0);
        const int row = rs.findRow(key, id);
        QVERIFY(row >= 0);
        const auto isTicked = [&] { return rs.data(rs.index(row, tickColumn), Qt::CheckStateRole).toInt() == Qt::Checked; };
        const bool before = isTicked();
        const auto clickAt = [&](int column, bool rightEdge) {
            const QRect cell = view->visualRect(rs.index(row, column));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              rightEdge ? QPoint(cell.right() - 3, cell.center().y()) : cell.center());
        };
        // Beside the small box, at the cell's right edge.
        clickAt(tickColumn, true);
        QCOMPARE(isTicked(), !before);
        // The click on the tick cell also makes that row current.
        QCOMPARE(rs.currentRow(), row);
        clickAt(tickColumn, true);
        QCOMPARE(isTicked(), before);
        // Elsewhere in the row: selected, not ticked.
        clickAt(0, false);
        QCOMPARE(isTicked(), before);
        // Space, the current cell being the row's first.
        view->setCurrentIndex(rs.index(row, 0));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(isTicked(), !before);
        const PrintTicks::Kind kind = key == QLatin1String("PartID") ? PrintTicks::Kind::People : PrintTicks::Kind::Groups;
        // Counts taken between the two Spaces. If the row started unticked, the first Space ticks
        // it and the second unticks it, so the total drops by 1 from now to after.
        const PrintTicks::Counts now = stored(kind);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(isTicked(), before);
        const PrintTicks::Counts after = stored(kind);
        QCOMPARE(now.formG + now.other - (after.formG + after.other), before ? -1 : 1);
        QCOMPARE(w.env.ui->texts(), QStringList{});
    }

    // A long list is read as it scrolls, in the order of the whole list
    // (people whose group is missing first), with the stored ticks; a tick
    // far down is stored, Find searches it all, Reset clears every tick.
    void longPeopleList()
    {
        QList<PrintFixture::Person> people = PrintFixture::samplePeople();
        // 450 more people, ids 1000 to 1449. Two in three go to group 2 and the rest to -3. Since
        // 7 and 450 share no factor, (i*7)%450 gives the names Name000 to Name449 once each, in
        // scrambled order; every fifth one is ticked, which makes 90.
        for (int i = 0; i < 450; ++i)
            people << PrintFixture::Person{1000 + i, i % 3 ? 2 : -3, QString("Name%1").arg((i * 7) % 450, 3, 10, QChar('0')),
                                           i % 2 ? "Al" : "al", "G", i % 5 == 0 ? 1 : 0};
        // Points at a group that does not exist; the list's order puts such a person first.
        people << PrintFixture::Person{9, 99, "Nogroup", "Ned", "M"}; // there is no group 99
        PrintFixture::World w(PrintFixture::sampleGroups(), people);
        Recordset whole;
        whole.setRecordSource("qryAllData");
        QVERIFY(whole.requery());
        // Six sample people plus 450 plus Ned make 457.
        QCOMPARE(whole.count(), 457);
        startJob(0);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        Recordset& list = f->AdodcIndividuals();
        QCOMPARE(list.count(), 457);
        QCOMPARE(f->TDBGridIndividuals->view()->model()->rowCount(), 457);
        const auto tickOf = [](const Recordset& rs, int row) {
            return rs.data(rs.index(row, 2), Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        // The rows are visited out of order, the first and last included, so that pages read on
        // demand are checked against the whole read.
        for (int row : {430, 0, 300, 201, 199, 226, 456, 1, 399, 400}) {
            for (const char* field : {"PartID", "Name", "CompanyGroup", "Form"})
                QCOMPARE(list.value(row, field).toString(), whole.value(row, field).toString());
            QCOMPARE(tickOf(list, row), whole.value(row, "PrintIndividual").toInt() != 0);
        }
        QCOMPARE(list.value(0, "PartID").toInt(), 9);
        const PrintTicks::Counts before = stored(PrintTicks::Kind::People);
        // The 90 ticked Form G people added above; the sample's ticked Dunn counts as another
        // form.
        QCOMPARE(before.formG, 90);
        // Picks a far row that is not ticked yet, so the stored count must rise by exactly one.
        const int far = tickOf(list, 440) ? 441 : 440;
        QVERIFY(list.setData(list.index(far, 2), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(stored(PrintTicks::Kind::People).formG, before.formG + 1);

        f->cmdFind->click();
        auto* find = qobject_cast<frmFind3*>(nav().loaded("frmFind3"));
        QVERIFY(find);
        // Typed in lower case but finds Name449, so the search ignores case and reaches rows not
        // yet scrolled to.
        find->txtField1->setText("name449");
        find->SSCommand1->click();
        QCOMPARE(list.field("LAST_NAME").toString(), QString("Name449"));
        QCOMPARE(list.field("PartID"), whole.value(list.currentRow(), "PartID"));

        f->SSCommand1->click();
        QCOMPARE(stored(PrintTicks::Kind::People).formG + stored(PrintTicks::Kind::People).other, 0);
        QVERIFY(!tickOf(list, far));
        // Reset clears the tick set far down and returns the current row to the top.
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(w.env.ui->texts(), QStringList{});
    }

    // A tick the data file refuses is told and shows the stored value; a
    // Reset it refuses changes no tick; the stored ticks are all still there.
    // Every page of the list holds the values a whole read gives, of the
    // same kinds: empty columns (no first name, no form) as read whole.
    void pagesHoldWhatAWholeReadHolds()
    {
        QList<PrintFixture::Person> people;
        // 230 people, ids 100 to 329, all in group 2. Every fourth has no first name, every fifth
        // has no form (null), and every seventh is ticked.
        for (int i = 0; i < 230; ++i)
            people << PrintFixture::Person{100 + i, 2, QString("Name%1").arg(i, 3, 10, QChar('0')),
                                           i % 4 ? QString("Al") : QString(), i % 5 ? QVariant("G") : QVariant(),
                                           i % 7 == 0 ? 1 : 0};
        PrintFixture::World w(PrintFixture::sampleGroups(), people);
        Recordset whole;
        whole.setRecordSource("qryAllData");
        whole.setFields({"PartID", "Name", "CompanyGroup", "PrintIndividual", "Form", "LAST_NAME", "FIRST_NAME"});
        QVERIFY(whole.requery());
        startJob(0);
        auto* f = shown<frmAdHocIndi>("frmAdHocIndi");
        Recordset& list = f->AdodcIndividuals();
        QCOMPARE(list.count(), whole.count());
        // Read from the last row backwards, so each page is fetched out of order.
        for (int row = list.count() - 1; row >= 0; --row)
            for (const QString& field : whole.fieldNames()) {
                const QVariant paged = list.value(row, field);
                const QVariant read = whole.value(row, field);
                QCOMPARE(paged, read);
                // Equal values are not enough: the type and the null state must match the whole
                // read too.
                QCOMPARE(paged.metaType(), read.metaType());
                QCOMPARE(paged.isNull(), read.isNull());
            }
        // Row 0 (i = 0) has both a null first name and a null form, so the comparisons above did
        // cover null columns.
        QVERIFY(whole.value(0, "FIRST_NAME").isNull());
        QVERIFY(whole.value(0, "Form").isNull());
    }

    void ticksRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("id");      // clicked on
        QTest::addColumn<int>("kept");    // ticked in the fixture
        QTest::addColumn<int>("column");  // "Print?"
        QTest::addColumn<QString>("reset");
        // People: the MBTI table's PrintIndividual in column 2; Adams is clicked and Dunn's stored
        // tick must survive.
        QTest::newRow("people") << "frmAdHocIndi" << "MBTI" << "PrintIndividual" << "PartID" << 12 << 40001 << 2
                                << "SSCommand1";
        // Groups: the Groups table's PrintGroup in column 1; group 2 is clicked and group -3's
        // stored tick must survive.
        QTest::newRow("groups") << "frmAdHocGroup" << "Groups" << "PrintGroup" << "GroupID" << 2 << -3 << 1
                                << "SSCommand3";
    }
    void ticksRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, tick);
        QFETCH(QString, key);
        QFETCH(int, id);
        QFETCH(int, kept);
        QFETCH(int, column);
        QFETCH(QString, reset);
        PrintFixture::World w;
        startJob(0);
        nav().showModal(window);
        auto* f = qobject_cast<PrintPicker*>(nav().loaded(window));
        QVERIFY(f);
        Recordset& list = f->list();
        const auto kind = table == "MBTI" ? PrintTicks::Kind::People : PrintTicks::Kind::Groups;
        const PrintTicks::Counts before = stored(kind);
        {
            // In a scope of its own, so this connection is closed before the window writes. The
            // SQLite trigger aborts every update of the tick column with the message the test then
            // looks for.
            Database::Connection c = Database::openFile(w.file);
            QVERIFY(QSqlQuery(c.db()).exec(QString("CREATE TRIGGER Refuse BEFORE UPDATE OF %1 ON %2 "
                                                   "BEGIN SELECT RAISE(ABORT, 'the file refuses'); END")
                                               .arg(tick, table)));
        }
        const QByteArray k = key.toLatin1();

        // The refused click returns false and is reported in one exclamation box.
        QVERIFY(!click(list, k, id, column, true));
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QVERIFY2(w.env.ui->boxes[0].text.startsWith("The tick could not be stored: the file refuses"),
                 qPrintable(w.env.ui->boxes[0].text));
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Exclamation);
        // The cell shows the stored value again, unticked.
        QVERIFY(!ticked(list, k, id, column));

        f->findChild<QToolButton*>(reset)->click();
        QCOMPARE(w.env.ui->boxes.size(), 2);
        QVERIFY2(w.env.ui->boxes[1].text.startsWith("The ticks could not be cleared, so they are as they were: "
                                                    "the file refuses"),
                 qPrintable(w.env.ui->boxes[1].text));
        QCOMPARE(w.env.ui->boxes[1].icon, Ui::Icon::Exclamation);
        // The refused Reset changes no tick: the fixture's tick is still shown.
        QVERIFY(ticked(list, k, kept, column));
        QCOMPARE(stored(kind).formG, before.formG);
        QCOMPARE(stored(kind).other, before.other);
        // Neither refusal closes the window.
        QVERIFY(nav().isLoaded(window));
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
        // Group 2 is Form G while the ticked -3 is of the third kind, so OK warns of mixed forms.
        QVERIFY(click(f->AdodcGroups(), "GroupID", 2, 1, true));
        w.env.ui->answers << Ui::Answer::Yes;
        f->SSCommand1->click();
        QCOMPARE(w.env.ui->texts(), QStringList{AudienceRules::kMixedGroups});
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        // The chosen-groups audience is 6, and Yes to the warning sets gFormMPeople.
        QCOMPARE(Global::request.gAudience, 6);
        QVERIFY(Global::group.gFormMPeople);
        // Reset clears the groups' ticks in one go.
        PrintFixture::World again;
        startJob(0);
        f = shown<frmAdHocGroup>("frmAdHocGroup");
        f->SSCommand3->click();
        QCOMPARE(stored(PrintTicks::Kind::Groups).formG + stored(PrintTicks::Kind::Groups).other, 0);
        // This button ends the job: the audience goes back to 0.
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
        // An empty choice counts as Form G, as peopleOk's "nothing ticked" row also shows.
        QTest::newRow("none") << 0 << 0 << int(AudienceRules::ChosenForms::FormG);
    }
    void formsRule()
    {
        QFETCH(int, g);
        QFETCH(int, other);
        QTEST(int(AudienceRules::chosenForms(g, other)), "outcome");
    }
};

// Gives the test its own main, which runs every slot of TestChosen in order.
QTEST_MAIN(TestChosen)
#include "tst_chosen.moc"

// The audience window and the two pickers, driven as the user drives them:
// what they preselect, what they record and where they hand the job on.
#include "PrintFixture.h"

#include "data/DataGrid.h"
#include "data/Recordset.h"
#include "data/frmFind3.h"
#include "platform/Navigator.h"
#include "selection/frmPrintGroup.h"
#include "selection/frmPrintIndividual.h"
#include "selection/frmWhoPrint.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using PrintFixture::World;

namespace {

// Every helper reaches the one Navigator instance, so the windows a test shows and the requests
// its assertions read come from the same place.
Navigator& nav() { return Navigator::instance(); }

// The exact question put when Everyone is confirmed with OK; handOn expects it first in the
// message list whenever an answer is queued, so it has to match the window's text character for
// character.
const QString kEveryone = "Are you sure you want to print all records? You may have selected both Form G and Form M "
                          "groups. If so, you can only print using either Form G or Form M style.";

// The windows after the pickers are another library's: here they are
// plain windows that only show themselves.
void registerStubs()
{
    // Each stub is a bare Form carrying the window's name; registering both lets the audience
    // window and the pickers hand the job to them, and the navigator's request list then shows
    // where the job went.
    for (const char* name : {"frmHowManyPrint", "frmDragDrop"})
        nav().registerForm(QString::fromLatin1(name), [name] { return new Form(QString::fromLatin1(name)); });
}

// Shows the named window modally, then looks up what is loaded under that name and casts it; a
// window that did not stay loaded, or is of another type, comes back null, which is why callers
// verify the pointer before use.
template <typename W>
W* shown(const char* name)
{
    nav().showModal(QString::fromLatin1(name));
    return qobject_cast<W*>(nav().loaded(QString::fromLatin1(name)));
}

QString lastRequest()
{
    // Name of the newest navigator request, or an empty string before any; tests read it after a
    // click to see which window took the job, for example frmHowManyPrint after OK on the query
    // option.
    return nav().requests().isEmpty() ? QString() : nav().requests().last().name;
}

QString checkedOption(const frmWhoPrint& w)
{
    // Returns the object name of the first checked radio button inside Frame1, or an empty string
    // when none is checked, so a window that preselects nothing fails the comparison instead of
    // passing it.
    for (QRadioButton* b : w.Frame1->findChildren<QRadioButton*>())
        if (b->isChecked())
            return b->objectName();
    return {};
}

// A job started by a chooser, to see it end.
void chooserJob(int kind = 1, int chooser = 1)
{
    // Plants the request state a chooser leaves before the audience window opens; the defaults,
    // kind 1 and chooser 1, are what most tests use, and handOn passes chooser 0 for kind 8.
    Global::request.gBatchKind = kind;
    Global::request.gChooserId = chooser;
}

void closeBox(Form* f)
{
    // Delivers a close event straight to the window, as the title bar's close box does, so the
    // window's own close handling is what ends the job.
    QCloseEvent e;
    QCoreApplication::sendEvent(f, &e);
}

void escape(Form* f)
{
    // Escape goes to the window itself, not to one of its children, so the window-level key
    // handling has to end the job.
    QTest::keyClick(f, Qt::Key_Escape);
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // Stubs are registered once for the whole run, before any test function shows a window that
    // hands on to them.
    void initTestCase() { registerStubs(); }

    // Each row pairs the stored whatPrint default with a batch kind and the option expected
    // checked: 1 to 7 select their own option (3 the hidden company one), 0, 8 and -1 fall back to
    // optGroup, and with kind 8 every row falls back to optGroup, everyone included.
    void preselection_data()
    {
        QTest::addColumn<int>("whatPrint");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("selected");
        QTest::newRow("0: none") << 0 << 0 << "optGroup";
        QTest::newRow("1: individual") << 1 << 0 << "optIndividual";
        QTest::newRow("2: group") << 2 << 0 << "optGroup";
        QTest::newRow("3: company, hidden") << 3 << 0 << "optCompany";
        QTest::newRow("4: selected individuals") << 4 << 0 << "optAdHocIndi";
        QTest::newRow("5: everyone") << 5 << 0 << "optEveryone";
        QTest::newRow("6: selected groups") << 6 << 0 << "optAdHocGroup";
        QTest::newRow("7: query") << 7 << 0 << "optQuery";
        QTest::newRow("8: outside") << 8 << 0 << "optGroup";
        QTest::newRow("-1: outside") << -1 << 0 << "optGroup";
        QTest::newRow("kind 8, individual") << 1 << 8 << "optGroup";
        QTest::newRow("kind 8, everyone") << 5 << 8 << "optGroup";
        QTest::newRow("kind 8, query") << 7 << 8 << "optGroup";
    }
    void preselection()
    {
        QFETCH(int, whatPrint);
        QFETCH(int, kind);
        QFETCH(QString, selected);
        World w;
        Global::defaults.gWhatPrint = whatPrint;
        Global::request.gBatchKind = kind;
        // Audience 3 and an old subtitle are planted so the checks below prove that opening the
        // window resets both, while the batch kind keeps its planted value.
        Global::request.gAudience = 3;
        Global::request.gReportSubtitle = "Old subtitle";
        auto* who = shown<frmWhoPrint>("frmWhoPrint");
        QVERIFY(who);
        QCOMPARE(who->windowTitle(), QString("Print this report for..."));
        QCOMPARE(checkedOption(*who), selected);
        // The company option stays hidden even in the row that preselects it, so only the stored
        // default can choose it.
        QVERIFY(!who->optCompany->isVisibleTo(who));
        // Individual and query are disabled for batch kind 8 and enabled for every other kind in
        // the rows.
        QCOMPARE(who->optIndividual->isEnabled(), kind != 8);
        QCOMPARE(who->optQuery->isEnabled(), kind != 8);
        QCOMPARE(Global::request.gAudience, 0);
        QCOMPARE(Global::request.gReportSubtitle, QString());
        QCOMPARE(Global::request.gBatchKind, kind);
    }

    // OK by audience: where the job goes, what it records, one beep.
    void handOn_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer"); // to the everyone question; 0 none asked
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("audience");
        QTest::addColumn<QString>("told");
        // Yes is stored as an int to fit the int column; handOn turns it back into an answer, and
        // 0 means no question is expected.
        const int yes = int(Ui::Answer::Yes);
        QTest::newRow("individual") << "optIndividual" << 0 << 0 << "frmPrintIndividual" << 1 << "";
        QTest::newRow("group") << "optGroup" << 1 << 0 << "frmPrintGroup" << 2 << "";
        QTest::newRow("group, workshop groups") << "optGroup" << 8 << 0 << "frmPrintGroup" << 2 << "";
        QTest::newRow("query") << "optQuery" << 1 << 0 << "frmHowManyPrint" << 8 << "";
        QTest::newRow("everyone") << "optEveryone" << 1 << yes << "frmHowManyPrint" << 4 << "";
        QTest::newRow("everyone, workshop groups") << "optEveryone" << 8 << yes << "frmDragDrop" << 4 << "";
        // The two ad hoc options still record audience 6 or 7 and request their window, but the
        // user is also told the option is not available; handOn expects that notice after any
        // everyone question.
        QTest::newRow("chosen groups") << "optAdHocGroup" << 1 << 0 << "frmAdHocGroup" << 6
                                       << "\"Choose Multiple Groups\" is not available in this version of the "
                                          "program yet.";
        QTest::newRow("chosen people") << "optAdHocIndi" << 1 << 0 << "frmAdHocIndi" << 7
                                       << "\"Choose Multiple Individuals\" is not available in this version of "
                                          "the program yet.";
    }
    void handOn()
    {
        QFETCH(QString, option);
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(QString, next);
        QFETCH(int, audience);
        QFETCH(QString, told);
        World w;
        Global::defaults.gSoundOn = 1;
        // Kind 8 runs without a chooser (id 0) here and every other row uses chooser 1; in both
        // cases the batch kind must come through OK unchanged.
        chooserJob(kind, kind == 8 ? 0 : 1);
        auto* who = shown<frmWhoPrint>("frmWhoPrint");
        who->findChild<QRadioButton*>(option)->setChecked(true);
        // The answer is queued before the click because the everyone question is asked during OK;
        // without it no answer would be waiting for that question.
        if (answer)
            w.env.ui->answers << Ui::Answer(answer);
        who->SSCommand1->click();

        QCOMPARE(lastRequest(), next);
        QVERIFY(!nav().isLoaded("frmWhoPrint"));
        QCOMPARE(Global::request.gAudience, audience);
        QCOMPARE(Global::request.gBatchKind, kind);
        // With sound on, OK beeps exactly once whatever the audience, including the rows that also
        // show messages.
        QCOMPARE(w.env.ui->beeps, 1);
        // Messages are expected in the order shown: the everyone question first, then the
        // not-available notice.
        QStringList expected;
        if (answer)
            expected << kEveryone;
        if (!told.isEmpty())
            expected << told;
        QCOMPARE(w.env.ui->texts(), expected);
        // The everyone question is a Yes/No box without an icon.
        if (answer) {
            QCOMPARE(w.env.ui->boxes[0].buttons, Ui::Buttons::YesNo);
            QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::None);
        }
    }

    // "&Everyone" answered No: the job goes on in a new audience window.
    void everyoneNoOpensAgain()
    {
        World w;
        Global::defaults.gSoundOn = 1;
        // Stored default 1 makes a freshly built window preselect optIndividual, so finding it
        // checked proves the window was rebuilt instead of the old one, with optEveryone, staying
        // up.
        Global::defaults.gWhatPrint = 1;
        chooserJob(1, 1);
        auto* who = shown<frmWhoPrint>("frmWhoPrint");
        who->optEveryone->setChecked(true);
        w.env.ui->answers << Ui::Answer::No;
        who->SSCommand1->click();
        // Answering No unloads the first window and loads a new instance under the same name; the
        // pointer comparison tells the two apart.
        auto* again = qobject_cast<frmWhoPrint*>(nav().loaded("frmWhoPrint"));
        QVERIFY(again && again != who);
        QVERIFY(again->isVisible());
        QCOMPARE(checkedOption(*again), QString("optIndividual"));
        // The new window cleared the audience again, while batch kind and chooser id survive, so
        // the job itself goes on.
        QCOMPARE(Global::request.gAudience, 0);
        QCOMPARE(Global::request.gBatchKind, 1);
        QCOMPARE(Global::request.gChooserId, 1);
        QCOMPARE(w.env.ui->beeps, 1);
    }

    // The hidden company option: the name is asked until a group carries
    // it (letter case ignored); Cancel ends the job.
    void company_data()
    {
        // Each entry is one answer to the company prompt, used in order; the marker string stands
        // for Cancel.
        QTest::addColumn<QStringList>("typed"); // "<cancel>" cancels
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("company"); // empty: the job ended
        const QString empty = "Please type the complete name of a company.";
        const QString none = "No group of the current data file belongs to the company \"%1\". Please type the "
                             "complete name.";
        // Matching ignores letter case but the name is recorded as typed: typing o'brien records
        // o'brien. A part of a name, O'Bri, is refused like an unknown one, and the prompt comes
        // back after each refusal.
        QTest::newRow("exact") << QStringList{"O'Brien"} << QStringList{} << "O'Brien";
        QTest::newRow("case ignored") << QStringList{"o'brien"} << QStringList{} << "o'brien";
        QTest::newRow("cancel") << QStringList{"<cancel>"} << QStringList{} << "";
        QTest::newRow("empty, then cancel") << QStringList{"", "<cancel>"} << QStringList{empty} << "";
        QTest::newRow("unknown, part, then right")
            << QStringList{"Nobody", "O'Bri", "O'BRIEN"} << QStringList{none.arg("Nobody"), none.arg("O'Bri")}
            << "O'BRIEN";
    }
    void company()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, told);
        QFETCH(QString, company);
        World w;
        Global::defaults.gWhatPrint = 3;
        chooserJob(1, 1);
        // An empty optional is queued for Cancel and a string for a typed name; each prompt uses
        // up one entry.
        for (const QString& t : typed)
            w.env.ui->inputs << (t == "<cancel>" ? std::nullopt : std::optional<QString>(t));
        auto* who = shown<frmWhoPrint>("frmWhoPrint");
        // Stored default 3 preselects the hidden company option, the only way it gets chosen.
        QCOMPARE(who->selectedAudience(), AudienceCode::Company);
        who->SSCommand1->click();

        QStringList messages;
        int prompts = 0;
        // Input prompts and messages share one list of boxes: prompts are counted and checked for
        // their fixed text and title, and every other box is collected as a message.
        for (const ShownBox& b : w.env.ui->boxes) {
            if (b.isInput) {
                ++prompts;
                QCOMPARE(b.text, QString("Remember to type the complete name!"));
                QCOMPARE(b.title, QString("Which company?"));
            } else {
                messages << b.text;
            }
        }
        // One prompt per queued entry shows the asking stops exactly at the accepted name or at
        // Cancel.
        QCOMPARE(prompts, typed.size());
        QCOMPARE(messages, told);
        QVERIFY(!nav().isLoaded("frmWhoPrint"));
        // An empty expected company means Cancel ended the job: the request is at rest and the
        // last request is the audience window's own, so nothing was handed on.
        if (company.isEmpty()) {
            QVERIFY(PrintRequestRest::atRest());
            QCOMPARE(lastRequest(), QString("frmWhoPrint"));
        } else {
            QCOMPARE(Global::request.gPrintCompany, company);
            QCOMPARE(Global::request.gAudience, 3);
            QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        }
    }

    // Every way out of each window that is not OK ends the job at rest.
    void waysOut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        // Three windows times three ways give nine rows, each named like "frmPrintGroup, Escape".
        for (const char* w : {"frmWhoPrint", "frmPrintIndividual", "frmPrintGroup"})
            for (const char* way : {"Cancel", "close box", "Escape"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(w, way))) << QString(w) << QString(way);
    }
    void waysOut()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        World w;
        chooserJob(1, 1);
        // Audience 2 is planted so reaching rest proves that each way out cleared it.
        Global::request.gAudience = 2;
        nav().showModal(window);
        Form* f = nav().loaded(window);
        QVERIFY(f);
        if (way == "Cancel")
            f->findChild<QToolButton*>(window == "frmWhoPrint" ? "SSCommand2" : "SSCommand1")->click();
        else if (way == "close box")
            closeBox(f);
        else
            escape(f);
        QVERIFY(!nav().isLoaded(window));
        QVERIFY(PrintRequestRest::atRest());
        // The window's own showing stays the last request, so no way out hands the job on, and
        // none of them shows a message.
        QCOMPARE(lastRequest(), window);
        QCOMPARE(w.env.ui->boxes.size(), 0);
    }

    void personPicker_data()
    {
        // Each id selects one sample person; formM is the flag the picker must record for that
        // person, so ids beyond 16 bits must reach the global whole, and the rows named "m is not
        // M" and "no form" expect the flag cleared.
        QTest::addColumn<int>("partId");
        QTest::addColumn<bool>("formM");
        QTest::newRow("G") << 12 << false;
        QTest::newRow("M") << 13 << true;
        QTest::newRow("M, id above 32767") << 40000 << true;
        QTest::newRow("m is not M") << 40001 << false;
        QTest::newRow("no form, negative id") << -7 << false;
    }
    void personPicker()
    {
        QFETCH(int, partId);
        QFETCH(bool, formM);
        World w;
        Global::defaults.gSoundOn = 1;
        // The flag is planted opposite to the expected value, so the comparison after OK proves
        // the picker wrote it.
        Global::group.gFormMPeople = !formM;
        auto* p = shown<frmPrintIndividual>("frmPrintIndividual");
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QString("Choose an individual"));
        // The default world lists six people, and the grid's first two columns carry these
        // captions.
        QCOMPARE(p->adoIndividuals().count(), 6);
        QCOMPARE(p->adoIndividuals().headerData(0, Qt::Horizontal).toString(), QString("Full Name"));
        QCOMPARE(p->adoIndividuals().headerData(1, Qt::Horizontal).toString(),
                 QString("Company/Organization and Group"));
        // The list opens on its first row (by last name).
        QCOMPARE(p->adoIndividuals().currentRow(), 0);
        QCOMPARE(p->adoIndividuals().field("FullName").toString(), QString("Adams, Ann"));
        // findRow gives the row holding the id and setCurrentRow moves there; SSCommand3 is the
        // person picker's OK.
        p->adoIndividuals().setCurrentRow(p->adoIndividuals().findRow("PartID", partId));
        p->SSCommand3->click();
        QCOMPARE(Global::request.gPartId, partId);
        QCOMPARE(Global::group.gFormMPeople, formM);
        QCOMPARE(lastRequest(), QString("frmHowManyPrint"));
        QVERIFY(!nav().isLoaded("frmPrintIndividual"));
        // One beep for OK, as in the audience window.
        QCOMPARE(w.env.ui->beeps, 1);
    }

    void groupPicker_data()
    {
        // formM and third are the flags the chosen group's form sets: the G row clears both, the M
        // row sets formM alone, every other row sets both; kind 8 hands the job to frmDragDrop
        // instead of frmHowManyPrint.
        QTest::addColumn<int>("groupId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("formM");
        QTest::addColumn<bool>("third");
        QTest::addColumn<QString>("next");
        QTest::newRow("G") << 2 << 0 << false << false << "frmHowManyPrint";
        QTest::newRow("M, id above 32767") << 40000 << 1 << true << false << "frmHowManyPrint";
        QTest::newRow("C, negative id") << -3 << 0 << true << true << "frmHowManyPrint";
        QTest::newRow("m is neither") << 5 << 0 << true << true << "frmHowManyPrint";
        QTest::newRow("no form") << 6 << 0 << true << true << "frmHowManyPrint";
        QTest::newRow("workshop groups: the board") << 2 << 8 << false << false << "frmDragDrop";
    }
    void groupPicker()
    {
        QFETCH(int, groupId);
        QFETCH(int, kind);
        QFETCH(bool, formM);
        QFETCH(bool, third);
        QFETCH(QString, next);
        World w;
        Global::request.gBatchKind = kind;
        // Both flags are planted opposite to what the row expects, so each comparison proves the
        // picker wrote it.
        Global::group.gFormMPeople = !formM;
        Global::group.gThirdFormGroup = !third;
        auto* p = shown<frmPrintGroup>("frmPrintGroup");
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QString("Choose a group"));
        QCOMPARE(p->adoGroups().count(), 5);
        QCOMPARE(p->adoGroups().headerData(1, Qt::Horizontal).toString(), QString("Form"));
        // SSCommand2 is the group picker's OK.
        p->adoGroups().setCurrentRow(p->adoGroups().findRow("GroupID", groupId));
        p->SSCommand2->click();
        QCOMPARE(Global::group.gGroupId, groupId);
        QCOMPARE(Global::group.gFormMPeople, formM);
        QCOMPARE(Global::group.gThirdFormGroup, third);
        QCOMPARE(lastRequest(), next);
        QCOMPARE(Global::request.gBatchKind, kind);
    }

    // OK on an empty list does nothing; the job is still there.
    void emptyPickerOk()
    {
        // A world with no groups and no people, so both pickers open on empty lists.
        World w({}, {});
        chooserJob(1, 1);
        for (const char* name : {"frmPrintIndividual", "frmPrintGroup"}) {
            nav().showModal(name);
            Form* f = nav().loaded(name);
            QVERIFY(f);
            // OK is SSCommand2 on the group picker and SSCommand3 on the person picker; on an
            // empty list it neither hands on nor closes.
            f->findChild<QToolButton*>(QString(name) == "frmPrintGroup" ? "SSCommand2" : "SSCommand3")->click();
            QCOMPARE(lastRequest(), QString(name));
            QVERIFY(nav().isLoaded(name));
            // OK left the picker loaded, so it is unloaded by hand and each loop starts with no
            // picker open.
            nav().unload(f);
        }
        // The batch kind survives both clicks and no message was shown: the job is untouched.
        QCOMPARE(Global::request.gBatchKind, 1);
        QCOMPARE(w.env.ui->boxes.size(), 0);
    }

    // A data file that can't be read: the picker says why and the job ends.
    void unreadableDataFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("what");
        QTest::newRow("people") << "frmPrintIndividual" << "people";
        QTest::newRow("groups") << "frmPrintGroup" << "groups";
    }
    void unreadableDataFile()
    {
        QFETCH(QString, window);
        QFETCH(QString, what);
        World w;
        {
            // The data file is overwritten with plain text before the picker opens, so reading it
            // fails as the window loads.
            QFile f(w.file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("This is no database at all, only a few words of text in a file.");
        }
        chooserJob(1, 1);
        nav().showModal(window);
        // The picker does not stay loaded; it shows one critical message naming what it could not
        // read and ends the job.
        QVERIFY(!nav().isLoaded(window));
        QVERIFY(PrintRequestRest::atRest());
        QCOMPARE(w.env.ui->boxes.size(), 1);
        QVERIFY2(w.env.ui->boxes[0].text.startsWith(QString("The %1 could not be read: ").arg(what)),
                 qPrintable(w.env.ui->boxes[0].text));
        QCOMPARE(w.env.ui->boxes[0].icon, Ui::Icon::Critical);
    }

    // A long person list is read as it scrolls, page by page from either
    // end, in the same order as read whole; Find still searches it all.
    void longPersonList()
    {
        QList<PrintFixture::Person> people;
        // 450 people whose names come from (i*7) mod 450: 7 and 450 share no factor, so every
        // number 000 to 449 appears once, in an order unlike the ids; i = 1 gives Name007, i = 65
        // gives Name005. Two in three get a second name part, and forms alternate M and G.
        for (int i = 0; i < 450; ++i)
            people << PrintFixture::Person{1000 + i, 2, QString("Name%1").arg((i * 7) % 450, 3, 10, QChar('0')),
                                           i % 3 ? "Al" : "", i % 2 ? "M" : "G"};
        // Zed sorts after every NameNNN and the nameless person before them, so both ends of the
        // 452 rows are fixed.
        people << PrintFixture::Person{7, 2, "Zed", "Last", "M"} << PrintFixture::Person{8, 2, "", "", "G"};
        World w(PrintFixture::sampleGroups(), people);
        // A recordset read whole from the same query is the reference order for the picker's list.
        Recordset whole;
        whole.setRecordSource("qryNames");
        QVERIFY(whole.requery());
        QCOMPARE(whole.count(), 452);

        auto* p = shown<frmPrintIndividual>("frmPrintIndividual");
        Recordset& list = p->adoIndividuals();
        QCOMPARE(list.count(), 452);
        // Probes jump between both ends and the middle, so the list has to fetch from either end,
        // and each probed row must match the whole read.
        for (int row : {451, 0, 300, 201, 199, 226, 225, 450, 1, 399, 400})
            QCOMPARE(list.value(row, "FullName").toString() + list.value(row, "PartID").toString(),
                     whole.value(row, "FullName").toString() + whole.value(row, "PartID").toString());
        QCOMPARE(list.value(451, "FullName").toString(), QString("Zed, Last"));
        QCOMPARE(list.value(0, "PartID").toInt(), 8); // no name sorts first
        // The grid's model reports every row, not only those fetched so far.
        QCOMPARE(p->TDBGridIndividuals->view()->model()->rowCount(), 452);

        // Find (SSCommand2) opens frmFind3; "ze" matches only Zed on the last row, so finding it
        // shows the search covers rows not yet scrolled to.
        p->SSCommand2->click();
        auto* find = qobject_cast<frmFind3*>(nav().loaded("frmFind3"));
        find->txtField1->setText("ze");
        find->SSCommand1->click();
        QCOMPARE(list.currentRow(), 451);
        // Searching must neither reorder nor lose rows.
        for (int row = 0; row < list.count(); ++row)
            QCOMPARE(list.value(row, "PartID"), whole.value(row, "PartID"));
        // OK records id 7 and, since that person's form is M, sets the form-M flag.
        p->SSCommand3->click();
        QCOMPARE(Global::request.gPartId, 7);
        QVERIFY(Global::group.gFormMPeople);
    }

    // Find searches the whole list; a miss keeps the find dialog open.
    void findInPickers()
    {
        // A miss shows one message and the find dialog stays open for another try.
        World w;
        auto* p = shown<frmPrintIndividual>("frmPrintIndividual");
        p->SSCommand2->click();
        auto* find = qobject_cast<frmFind3*>(nav().loaded("frmFind3"));
        QVERIFY(find);
        find->txtField1->setText("Zz");
        find->SSCommand1->click();
        QCOMPARE(w.env.ui->texts(), QStringList{"No Records Found!"});
        QVERIFY(nav().isLoaded("frmFind3"));
        // "du" finds id 40001; the dialog closes and the grid's current row follows the
        // recordset's.
        find->txtField1->setText("du");
        find->SSCommand1->click();
        QVERIFY(!nav().isLoaded("frmFind3"));
        QCOMPARE(p->adoIndividuals().field("PartID").toInt(), 40001);
        QCOMPARE(p->TDBGridIndividuals->view()->currentIndex().row(), p->adoIndividuals().currentRow());
        nav().unload(p);

        auto* g = shown<frmPrintGroup>("frmPrintGroup");
        // The group picker's Find loads a frmFind3 under the name frmFindGroup; "o'b" finds group
        // 40000 and OK records it.
        g->cmdFind->click();
        auto* findGroup = qobject_cast<frmFind3*>(nav().loaded("frmFindGroup"));
        QVERIFY(findGroup);
        findGroup->txtField1->setText("o'b");
        findGroup->SSCommand1->click();
        QCOMPARE(g->adoGroups().field("GroupID").toInt(), 40000);
        g->SSCommand2->click();
        QCOMPARE(Global::group.gGroupId, 40000);
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"

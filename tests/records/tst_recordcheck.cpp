// The record check of the data entry window: every rule in its order, with
// its message, title, icon, buttons, focus and emptying, for Form G, Form M
// and the third form kind.
#include "RecordsFixture.h"

#include "records/frmDataEntry.h"
#include "shared/Global.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using Changes = QMap<QString, QString>;

// Builds the box texts that pass every rule for the given form kind, which each row then
// overrides. Names, gender F and the letters E, S, T, J are the same for all kinds; the
// inconsistency boxes are left empty, so those rules are skipped. Only the scores differ: G gets
// 21, 15, 9, 11, all odd and under the E, S, T, J highs of 51, 67, 65 and 55; M gets 15, 16, 15,
// 15; any other kind gets 10 on each scale.
Changes validRow(const QString& form)
{
    Changes c{{"txtFirstName", "Ann"}, {"txtLastName", "Lee"}, {"txtGender", "F"},  {"txtEI", "E"},
              {"txtSN", "S"},          {"txtTF", "T"},         {"txtJP", "J"},      {"txtEIDiscrep", ""},
              {"txtSNDiscrep", ""},    {"txtTFDiscrep", ""},   {"txtJPDiscrep", ""}};
    // Only the exact strings "G" and "M" select their scores; "PCI" or any other text falls
    // through to the 10s.
    const bool g = form == "G", m = form == "M";
    c["txtEIScore"] = g ? "21" : m ? "15" : "10";
    c["txtSNScore"] = g ? "15" : m ? "16" : "10";
    c["txtTFScore"] = g ? "9" : m ? "15" : "10";
    c["txtJPScore"] = g ? "11" : m ? "15" : "10";
    return c;
}

// Expected boxes in the same text|title|icon|buttons form that rules() builds. The numbers are
// compared with int(icon) and int(buttons) of each ShownBox. A refusal and a notice differ in
// title and icon; a question adds " Continue anyway?" to its text and its own buttons value.
QString refusal(const QString& t) { return t + "|Data Entry Problem|16|0"; }
QString notice(const QString& t) { return t + "|Data Entry Problem.|0|0"; }
QString question(const QString& t) { return t + " Continue anyway?|Data Entry Problem. Proceed Anyway?|0|4"; }

} // namespace

// A single data-driven test, so every rule of the check runs through the same setup and
// comparisons.
class TestRecordCheck : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
};

// One row per rule and edge. Rows use the fewest box changes over validRow that reach one rule, so
// the rule that fires shows the order in which the check runs.
void TestRecordCheck::rules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QString>("sharedGender"); // gGender; "=" keeps what the gender box gave it
    // The answers are queued in order and taken one per question box, so "Y" on a row with one
    // question lets the check go on to the later rules.
    QTest::addColumn<QString>("answers");      // Y / N per question
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("boxes");    // text|title|icon|buttons
    // An empty focus or after skips that comparison in rules(). An after of "box=" expects the box
    // to have been emptied.
    QTest::addColumn<QString>("focus");        // the box that gets the focus
    QTest::addColumn<QString>("after");        // box=text after the check

    // focus and after default to empty, so rows that don't care about them leave them out.
    auto row = [](const char* name, const QString& form, Changes changes, const QString& shared,
                  const QString& answers, bool passes, const QStringList& boxes, const QString& focus = {},
                  const QString& after = {}) {
        // The stream order must match the addColumn order above, or QFETCH reads the wrong column.
        QTest::newRow(name) << form << changes << shared << answers << passes << boxes << focus << after;
    };

    // Every form kind accepts its valid row without a word.
    row("G valid", "G", {}, "=", "", true, {});
    // M's S/N 16 is even and still passes, since no parity rule applies to Form M.
    row("M valid", "M", {}, "=", "", true, {});
    row("PCI valid", "PCI", {}, "=", "", true, {});

    // Names and gender, in that order.
    row("no first name", "G", {{"txtFirstName", ""}, {"txtLastName", ""}}, "=", "", false,
        {refusal("No first name entered!")}, "txtFirstName", "txtFirstName=");
    // With both names empty (the row above), only the first-name refusal shows: the check stops at
    // its first refusal.
    row("no last name", "M", {{"txtLastName", ""}}, "=", "", false, {refusal("No last name entered!")}, "txtLastName");
    // A single space counts as a name, unlike a letter box, where a single blank is refused.
    row("blank names pass", "G", {{"txtFirstName", " "}, {"txtLastName", " "}}, "=", "", true, {});
    // Only upper-case F or M pass; the refused "m" stays in the box rather than being emptied.
    row("gender lower case", "G", {{"txtGender", "m"}}, "=", "", false, {refusal("Gender (F/M) is required!")},
        "txtGender", "txtGender=m");
    row("gender empty", "PCI", {{"txtGender", ""}}, "=", "", false, {refusal("Gender (F/M) is required!")},
        "txtGender");

    // Letters and scores present; a single blank is no letter.
    row("blank E/I letter", "G", {{"txtEI", " "}}, "=", "", false, {refusal("No E/I preference entered!")}, "txtEI");
    row("no E/I score", "M", {{"txtEIScore", ""}}, "=", "", false, {refusal("No E/I preference strength entered!")},
        "txtEIScore");
    row("no S/N letter", "G", {{"txtSN", ""}}, "=", "", false, {refusal("No S/N preference entered!")}, "txtSN");
    row("no S/N score", "G", {{"txtSNScore", ""}}, "=", "", false, {refusal("No S/N preference strength entered!")});
    row("no T/F letter", "G", {{"txtTF", ""}}, "=", "", false, {refusal("No T/F preference entered!")});
    row("no T/F score", "G", {{"txtTFScore", ""}}, "=", "", false, {refusal("No T/F preference strength entered!")});
    row("no J/P letter", "PCI", {{"txtJP", ""}}, "=", "", false, {refusal("No J/P preference entered!")});
    row("no J/P score", "G", {{"txtJPScore", ""}}, "=", "", false, {refusal("No J/P preference strength entered!")},
        "txtJPScore");
    // An even E/I score is refused before the empty S/N letter, so every E/I rule runs before any
    // S/N rule.
    row("scales in order", "G", {{"txtSN", ""}, {"txtEIScore", "4"}}, "=", "", false,
        {refusal("E/I preference strength must be odd!")});

    // Form G scores: parity before bounds on E/I and S/N, after on T/F and J/P.
    row("G E/I 0 is even", "G", {{"txtEIScore", "0"}}, "=", "", false, {refusal("E/I preference strength must be odd!")},
        "txtEIScore", "txtEIScore=");
    row("G E/I 1 passes", "G", {{"txtEIScore", "1"}}, "=", "", true, {});
    // 52 is both even and above the E high of 51; parity is reported because E/I checks parity
    // first. 53 below is odd, so bounds fire.
    row("G E 52 parity first", "G", {{"txtEIScore", "52"}}, "=", "", false,
        {refusal("E/I preference strength must be odd!")});
    row("G E 53", "G", {{"txtEIScore", "53"}}, "=", "", false,
        {refusal("E/I preference strength out of bounds! (Highest E=51, I=57)!")}, "txtEIScore", "txtEIScore=");
    // Lower-case "i" is taken as I, whose high is 57.
    row("G I 57 passes", "G", {{"txtEI", "i"}, {"txtEIScore", "57"}}, "=", "", true, {});
    row("G S/N even", "G", {{"txtSNScore", "14"}}, "=", "", false, {refusal("S/N preference strength must be odd!")});
    row("G N 53", "G", {{"txtSN", "N"}, {"txtSNScore", "53"}}, "=", "", false,
        {refusal("S/N preference strength out of bounds! (Highest S=67, N=51)!")}, "txtSNScore");
    row("G S 67 passes", "G", {{"txtSNScore", "67"}}, "=", "", true, {});
    // 66 is even and above T's high of 65; bounds are reported, because T/F checks bounds first.
    row("G woman T 66 bounds first", "G", {{"txtTFScore", "66"}}, "=", "", false,
        {refusal("T/F preference strength out of bounds! (Highest T=65, F=43)")}, "txtTFScore", "txtTFScore=");
    row("G woman F 43 passes", "G", {{"txtTF", "F"}, {"txtTFScore", "43"}}, "=", "", true, {});
    // The T/F high follows the gender box here: M lowers F's high from 43 to 37, so 39 is refused.
    row("G man F 39", "G", {{"txtGender", "M"}, {"txtTF", "f"}, {"txtTFScore", "39"}}, "=", "", false,
        {refusal("T/F preference strength out of bounds! (Highest T=65, F=37)")}, "txtTFScore");
    row("G T/F even", "G", {{"txtTFScore", "10"}}, "=", "", false, {refusal("T/F preference strength must be odd!")});
    row("G J 56 bounds first", "G", {{"txtJPScore", "56"}}, "=", "", false,
        {refusal("J/P preference strength out of bounds! (Highest J=55, P=61)")});
    row("G J/P even", "G", {{"txtJPScore", "12"}}, "=", "", false, {refusal("J/P preference strength must be odd!")},
        "txtJPScore", "txtJPScore=");
    row("G p 61 passes", "G", {{"txtJP", "p"}, {"txtJPScore", "61"}}, "=", "", true, {});
    row("G p 63", "G", {{"txtJP", "p"}, {"txtJPScore", "63"}}, "=", "", false,
        {refusal("J/P preference strength out of bounds! (Highest J=55, P=61)")});

    // Form G inconsistency values: bounds by the upper-case letter, then
    // parity; empty and "0" are skipped, "00" reads 0 and passes.
    row("G E incons 15", "G", {{"txtEIDiscrep", "15"}}, "=", "", false,
        {refusal("E/I word pair inconsistency out of bounds!")}, "txtEIDiscrep", "txtEIDiscrep=");
    // With lower-case "e" the inconsistency bound is not applied and 15 passes; with "E" it is
    // refused.
    row("G e incons 15 passes", "G", {{"txtEI", "e"}, {"txtEIDiscrep", "15"}}, "=", "", true, {});
    row("G E incons 4", "G", {{"txtEIDiscrep", "4"}}, "=", "", false,
        {refusal("E/I word pair inconsistency must be odd!")});
    row("G incons 00 passes", "G", {{"txtEIDiscrep", "00"}, {"txtSNDiscrep", "0"}}, "=", "", true, {});
    row("G N incons 41", "G", {{"txtSN", "N"}, {"txtSNScore", "13"}, {"txtSNDiscrep", "41"}}, "=", "", false,
        {refusal("S/N word pair inconsistency out of bounds!")});
    row("G S/N incons even", "G", {{"txtSNDiscrep", "6"}}, "=", "", false,
        {refusal("S/N word pair inconsistency must be odd!")});
    // The T/F inconsistency bound follows the shared gGender, not the gender box: 27 passes with M
    // and is refused with F, even when the box says M.
    row("G T incons 27 man", "G", {{"txtTFDiscrep", "27"}}, "M", "", true, {});
    row("G T incons 27 woman", "G", {{"txtTFDiscrep", "27"}}, "F", "", false,
        {refusal("T/F word pair inconsistency out of bounds!")}, "txtTFDiscrep");
    row("G T incons 27, gender box M but shared F", "G", {{"txtGender", "M"}, {"txtTFDiscrep", "27"}}, "F", "", false,
        {refusal("T/F word pair inconsistency out of bounds!")});
    row("G T/F incons even man", "G", {{"txtTFDiscrep", "8"}}, "M", "", false,
        {refusal("T/F word pair inconsistency must be odd!")});
    row("G T/F incons even woman", "G", {{"txtTFDiscrep", "8"}}, "F", "", false,
        {refusal("T/F word pair inconsistency must be odd")});
    row("G P incons 23", "G", {{"txtJP", "P"}, {"txtJPDiscrep", "23"}}, "=", "", false,
        {refusal("J/P word pair inconsistency out of bounds!")});
    row("G J/P incons even", "G", {{"txtJPDiscrep", "2"}}, "=", "", false,
        {refusal("J/P word pair inconsistency must be odd!")});

    // Form M: range notices, and questions that let the user go on.
    row("M E/I 22 notice", "M", {{"txtEIScore", "22"}}, "=", "", false,
        {notice("E/I preference clarity out of bounds! (Highest=21)!")}, "txtEIScore", "txtEIScore=");
    // Answering No refuses the record and leaves "0" in the box; S/N 12 with No below empties its
    // box instead.
    row("M E/I 10 No", "M", {{"txtEIScore", "10"}}, "=", "N", false,
        {question("E/I preference clarity out of bounds! (Lowest=11)")}, "txtEIScore", "txtEIScore=0");
    // Yes keeps the 10 and goes on; the later E/I inconsistency of 7 is then refused, and the
    // focus moves to that box.
    row("M E/I 10 Yes goes on", "M", {{"txtEIScore", "10"}, {"txtEIDiscrep", "7"}}, "=", "Y", false,
        {question("E/I preference clarity out of bounds! (Lowest=11)"),
         refusal("E/I word pair inconsistency out of bounds!")},
        "txtEIDiscrep", "txtEIScore=10");
    // Form M has no parity rule on inconsistencies, so 6 passes.
    row("M E/I incons 6 passes", "M", {{"txtEIDiscrep", "6"}}, "=", "", true, {});
    row("M S/N 27 notice", "M", {{"txtSNScore", "27"}}, "=", "", false,
        {notice("S/N preference clarity out of bounds! (Highest=26)!")});
    row("M S/N 12 No", "M", {{"txtSNScore", "12"}}, "=", "N", false,
        {question("S/N preference clarity out of bounds! (Lowest=13)!")}, "txtSNScore", "txtSNScore=");
    // When no later rule fails, Yes lets the whole check pass.
    row("M S/N incons 18 Yes", "M", {{"txtSNDiscrep", "18"}}, "=", "Y", true,
        {question("S/N word pair inconsistency out of bounds!")});
    row("M S/N incons 18 No", "M", {{"txtSNDiscrep", "18"}}, "=", "N", false,
        {question("S/N word pair inconsistency out of bounds!")}, "txtSNDiscrep", "txtSNDiscrep=");
    // For a man both sides of 12..24 are questions. For a woman, 25 is a notice and 11 a question.
    row("M man T/F 25 question", "M", {{"txtGender", "M"}, {"txtTFScore", "25"}}, "=", "Y", true,
        {question("T/F preference clarity out of bounds! (Lowest=12; Highest=24)")});
    row("M man T/F 11 No", "M", {{"txtGender", "M"}, {"txtTFScore", "11"}}, "=", "N", false,
        {question("T/F preference clarity out of bounds! (Lowest=12; Highest=24)")}, "txtTFScore", "txtTFScore=");
    row("M woman T/F 25 notice", "M", {{"txtTFScore", "25"}}, "=", "", false,
        {notice("T/F preference clarity out of bounds! (Highest=24)")});
    row("M woman T/F 24 passes", "M", {{"txtTFScore", "24"}}, "=", "", true, {});
    row("M woman T/F 11 Yes", "M", {{"txtTFScore", "11"}}, "=", "Y", true,
        {question("T/F preference clarity out of bounds! (Lowest=12)")});
    row("M T/F incons 19", "M", {{"txtTFDiscrep", "19"}}, "=", "N", false,
        {question("T/F word pair inconsistency out of bounds!")});
    row("M J/P 23 notice", "M", {{"txtJPScore", "23"}}, "=", "", false,
        {notice("J/P preference clarity out of bounds! (Highest=22)")}, "txtJPScore");
    row("M J/P 10 Yes", "M", {{"txtJPScore", "10"}}, "=", "Y", true,
        {question("J/P preference clarity out of bounds! (Lowest=11)")});
    row("M J/P incons 7", "M", {{"txtJPDiscrep", "7"}}, "=", "N", false,
        {question("J/P word pair inconsistency out of bounds!")});
    row("M even scores pass", "M", {{"txtEIScore", "16"}, {"txtTFScore", "20"}}, "=", "", true, {});

    // The third form kind: scores 1 to 30 only; the hidden inconsistency
    // boxes are still checked (no focus on a hidden box).
    row("PCI E/I incons 7", "PCI", {{"txtEIDiscrep", "7"}}, "=", "", false,
        {refusal("E/I word pair inconsistency out of bounds!")}, "", "txtEIDiscrep=");
    row("PCI E/I 0", "PCI", {{"txtEIScore", "0"}}, "=", "", false,
        {notice("E/I preference clarity out of bounds! (Must be 1-30)!")}, "txtEIScore", "txtEIScore=");
    row("PCI T/F 31", "PCI", {{"txtTFScore", "31"}}, "=", "", false,
        {notice("T/F preference clarity out of bounds! (Must be 1-30)!")}, "txtTFScore");
    row("PCI J/P 31", "PCI", {{"txtJPScore", "31"}}, "=", "", false,
        {notice("J/P preference clarity out of bounds! (Must be 1-30)!")});
    row("PCI S/N 31", "PCI", {{"txtSNScore", "31"}}, "=", "", false,
        {notice("S/N preference clarity out of bounds! (Must be 1-30)!")});
    // Both ends of 1..30 are inclusive.
    row("PCI 1 and 30 pass", "PCI", {{"txtEIScore", "1"}, {"txtSNScore", "30"}}, "=", "", true, {});
}

// Opens the window in edit mode on a group of the row's form kind, types the row's texts and runs
// the check once. It then compares the result, the boxes shown, the focus and one box text.
void TestRecordCheck::rules()
{
    QFETCH(QString, form);
    QFETCH(Changes, changes);
    QFETCH(QString, sharedGender);
    QFETCH(QString, answers);
    QFETCH(bool, passes);
    QFETCH(QStringList, boxes);
    QFETCH(QString, focus);
    QFETCH(QString, after);

    RecordsFixture f;
    // The third kind is stored and picked as form "C".
    const int g = f.addGroup("Acme", "Team", form == "PCI" ? "C" : form);
    // A stored person lets the window open on a row. The count of 1 at the end shows the check
    // added nobody.
    f.addValidPerson(g, "Old", "Row");
    f.pick(g, form == "PCI" ? "C" : form);
    Global::defaults.gUseWP = 1; // the inconsistency boxes shown, so they can take the focus
    frmDataEntry* w = f.open();
    QVERIFY(w);
    // Edit mode is needed for the boxes to be typed into; its label turns to "&Save".
    w->cmdEdit_Click();
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));

    // Each row change overrides the valid text of the same box, and boxes not named keep their
    // valid texts.
    Changes all = validRow(form);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        all[it.key()] = it.value();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        auto* b = w->findChild<QLineEdit*>(it.key());
        // A misspelt box name in a row fails here, naming the box.
        QVERIFY2(b, qPrintable(it.key()));
        b->setText(it.value());
    }
    // Set after the gender box is typed, so the row's value replaces whatever typing that box left
    // in gGender.
    if (sharedGender != "=")
        Global::gGender = sharedGender;
    for (const QChar a : answers)
        f.env.ui->answers.enqueue(a == u'Y' ? Ui::Answer::Yes : Ui::Answer::No);
    w->setFocus(); // somewhere neutral
    // Boxes shown while opening or editing are dropped, so only the check's own boxes are
    // compared.
    f.env.ui->boxes.clear();

    QCOMPARE(w->ValidateParticipant(), passes);

    QStringList shown;
    // Each box is rendered as text|title|icon|buttons, the numbers as int, to match refusal(),
    // notice() and question().
    for (const ShownBox& b : f.env.ui->boxes)
        shown << QStringLiteral("%1|%2|%3|%4").arg(b.text, b.title).arg(int(b.icon)).arg(int(b.buttons));
    QCOMPARE(shown, boxes);
    if (!focus.isEmpty())
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
    if (!after.isEmpty()) {
        // "box=" splits into the name and an empty string, which expects an emptied box.
        const QStringList kv = after.split('=');
        QCOMPARE(w->findChild<QLineEdit*>(kv[0])->text(), kv[1]);
    }
    // The check never changes the mode or writes the row.
    QCOMPARE(w->cmdEdit->text(), QString("&Save"));
    QCOMPARE(f.peopleIn(g), 1);
}

QTEST_MAIN(TestRecordCheck)
#include "tst_recordcheck.moc"

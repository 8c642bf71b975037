// The keying of an answer sheet without windows: the sheet table, and the
// keying's outcomes (stored answers, texts, beeps, focus, Enter's button)
// for the same scripts run on the Form M and the Form G sheet.
#include "scoring/AnswerKeying.h"
#include "shared/Global.h"

#include <QtTest>

using namespace AnswerKeying;

namespace {

// Turns an outcome's focus into the words the keying table compares. Unchanged breaks out of the
// switch, so it ends at the final return "unchanged", as would any value the switch does not list.
QString focusText(const Outcome& o)
{
    switch (o.focus) {
    case Focus::Box: return QStringLiteral("box %1").arg(o.focusBox);
    case Focus::Female: return QStringLiteral("Female");
    case Focus::ScoreIt: return QStringLiteral("Score It!");
    case Focus::Unchanged: break;
    }
    return QStringLiteral("unchanged");
}

// Names the button Enter now presses. Unchanged, like any unlisted value, gives an empty string,
// which the table writes as "".
QString defaultText(const Outcome& o)
{
    switch (o.defaultButton) {
    case DefaultButton::NextPass: return QStringLiteral("Next Pass");
    case DefaultButton::ScoreIt: return QStringLiteral("Score It!");
    case DefaultButton::Unchanged: break;
    }
    return QString();
}

// "5:a 6: " style: the texts put into boxes.
QString textsText(const Outcome& o)
{
    // Each box written becomes "box:text", so an emptied box reads "6:" with nothing after the
    // colon. The entries keep the outcome's own order, joined by single spaces.
    QStringList l;
    for (const BoxText& t : o.texts)
        l << QStringLiteral("%1:%2").arg(t.box).arg(t.text);
    return l.join(QLatin1Char(' '));
}

// A keying script: "@N" focuses box N, ">" is Next Pass, any other step
// is the text the current box now reads ("_" stands for a blank). Steps
// are separated by "|". The outcome of the last step is returned; beeps
// are counted over the whole script.
struct Run {
    // Only the final step's outcome is kept; a focus step resets it, so an earlier step's outcome
    // never shows through.
    Outcome last;
    // Summed over every typing and Next Pass step; focus steps add nothing.
    int beeps = 0;
};

// The steps work on the shared grid in turn, so each step sees what the earlier ones stored and
// where they left the current box.
Run play(const Sheet& s, Global::AnswerGrid& g, const QString& script)
{
    Run r;
    // SkipEmptyParts turns an empty script, or "||", into no steps at all. The step is taken by
    // value so the "_" and "{}" rewrites below can change it.
    for (QString step : script.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('@'))) {
            // Only gotFocus is called, so the box becomes current without any text being typed; a
            // number that does not parse gives box 0.
            gotFocus(g, step.mid(1).toInt());
            // Resets the outcome to a default one, so a script ending in "@N" does not report the
            // outcome of the step before.
            r.last = {};
            continue;
        }
        if (step == QLatin1String(">")) {
            r.last = nextPass(s, g);
        } else {
            // "_" turns into one blank before the "{}" test, so "_" types a single space while
            // "{}" empties the box; the table shows the two giving different outcomes.
            step.replace(QLatin1Char('_'), QLatin1Char(' '));
            if (step == QLatin1String("{}"))
                step.clear();
            r.last = typed(s, g, step);
        }
        // Beeps are added after every typing or Next Pass step, so "x in 17" counts the beeps of
        // its one refused step.
        r.beeps += r.last.beeps;
    }
    return r;
}

} // namespace

class TestAnswerKeying : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so every case starts from a
    // reset Global::answers.
    void init() { Global::reset(); }
    void keyingOrder_data();
    void keyingOrder();
    void everyBoxHasAPlace_data();
    void everyBoxHasAPlace();
    void loading_data();
    void loading();
    void keying_data();
    void keying();
    void colours();
    void unkeyedBoxesTouchNothing();
};

// around17 is the walk from box 16 to box 18. Form M goes straight through 17, while both Form G
// windows key 97 between 17 and 18. That is why Form G's last box is 96 although it has 97 boxes.
void TestAnswerKeying::keyingOrder_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("around17"); // boxes after 16, 17, ... up to 18
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("acceptsC");
    QTest::newRow("Form M") << int(SheetId::FormM) << 93 << "17 18" << 93 << "";
    QTest::newRow("Form G") << int(SheetId::FormG) << 97 << "17 97 18" << 96 << "14 17 97 78 81 93";
    QTest::newRow("wide Form G") << int(SheetId::FormGWide) << 97 << "17 97 18" << 96 << "14 17 97 78 81 93";
}

void TestAnswerKeying::keyingOrder()
{
    QFETCH(int, id);
    QFETCH(int, boxes);
    QFETCH(QString, around17);
    QFETCH(int, last);
    QFETCH(QString, acceptsC);
    const Sheet& s = sheet(SheetId(id));
    QCOMPARE(s.order.size(), boxes);
    QCOMPARE(s.order.front(), 1);
    QStringList walk;
    // Walks from the box after 16 until it reaches 18 or the end (0). On Form G: nextBox(16)=17,
    // nextBox(17)=97, then nextBox(97)=18 stops the loop, leaving "17 97".
    for (int b = nextBox(s, 16); b != 18 && b != 0; b = nextBox(s, b))
        walk << QString::number(b);
    // Appends the box that stopped the walk, so Form G gives "17 97 18". If the walk is empty it
    // starts again from 16.
    walk << QString::number(nextBox(s, walk.isEmpty() ? 16 : walk.last().toInt()));
    QCOMPARE(walk.join(' '), around17);
    QCOMPARE(lastBox(s), last);
    // The box after the last one is 0, which marks the end of a pass.
    QCOMPARE(nextBox(s, last), 0);
    QStringList c;
    for (int b : allBoxes(s)) {
        // Every box takes lower-case a, b and one blank, and refuses capitals, other letters,
        // empty text and two letters. Only some boxes also take "c", and acceptsC lists them in
        // keying order.
        QVERIFY(accepts(s, b, "a") && accepts(s, b, "b") && accepts(s, b, " "));
        QVERIFY(!accepts(s, b, "A") && !accepts(s, b, "x") && !accepts(s, b, "") && !accepts(s, b, "ab"));
        if (accepts(s, b, "c"))
            c << QString::number(b);
    }
    QCOMPARE(c.join(' '), acceptsC);
}

void TestAnswerKeying::everyBoxHasAPlace_data()
{
    QTest::addColumn<int>("id");
    // One row per sheet that sheets() lists, named by its formName, so a sheet added there is
    // checked without a new row.
    for (const Sheet& s : sheets())
        QTest::newRow(qPrintable(s.formName)) << int(s.id);
}

// Each box stands in exactly one column; no two boxes share a place; all
// stand inside the window, in the rows 0 to 9.
void TestAnswerKeying::everyBoxHasAPlace()
{
    QFETCH(int, id);
    const Sheet& s = sheet(SheetId(id));
    // Two boxes clash only if they share both the column's left edge and the row.
    QSet<QPair<int, int>> places; // left edge of the column's box, row
    for (int box : allBoxes(s)) {
        int found = 0;
        for (const Column& c : s.columns) {
            // A column covers the boxes first to last, both included.
            if (box < c.first || box > c.last)
                continue;
            ++found;
            // The row is counted down from the column's top row. For example, first 11 with topRow
            // 0 puts box 14 in row 3.
            const int row = c.topRow + box - c.first;
            QVERIFY2(row >= 0 && row < 10, qPrintable(QString::number(box)));
            QVERIFY(c.left >= 0 && c.left + 645 <= s.width);
            const QPair<int, int> place(int(c.left), row);
            QVERIFY2(!places.contains(place), qPrintable(QString::number(box)));
            places.insert(place);
        }
        QVERIFY2(found == 1, qPrintable(QString::number(box)));
    }
    QCOMPARE(places.size(), allBoxes(s).size());
}

void TestAnswerKeying::loading_data()
{
    // Only Form M takes a gender from the handed-over text, and only an exact "M" gives Male. "F",
    // empty text and lower-case "m" all give Female, while both Form G windows give None whatever
    // is handed over.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<int>("gender");
    QTest::newRow("Form M, M") << int(SheetId::FormM) << "M" << int(Gender::Male);
    QTest::newRow("Form M, F") << int(SheetId::FormM) << "F" << int(Gender::Female);
    QTest::newRow("Form M, empty") << int(SheetId::FormM) << "" << int(Gender::Female);
    QTest::newRow("Form M, m") << int(SheetId::FormM) << "m" << int(Gender::Female);
    QTest::newRow("Form G, M") << int(SheetId::FormG) << "M" << int(Gender::None);
    QTest::newRow("wide Form G, F") << int(SheetId::FormGWide) << "F" << int(Gender::None);
}

// Loading empties the grid and starts pass 1 at box 1, whatever another
// user (the slide chooser's counter, an earlier sheet) left behind.
void TestAnswerKeying::loading()
{
    QFETCH(int, id);
    QFETCH(QString, handedOver);
    QFETCH(int, gender);
    Global::AnswerGrid& g = Global::answers;
    // Fills every item 0 to 126 and slot 0 to 3, and sets item 57 on pass 2, so that load must
    // clear all of them. The checks below cover only items 1 to 126 and slots 1 to 3.
    for (int item = 0; item <= 126; ++item)
        for (int slot = 0; slot <= 3; ++slot)
            g.gAnswerSheet[item][slot] = "a";
    g.gCurrentItem = 57;
    g.gCurrentPass = 2;
    const Loaded l = load(sheet(SheetId(id)), g, handedOver);
    QCOMPARE(int(l.gender), gender);
    for (int item = 1; item <= 126; ++item)
        for (int slot = 1; slot <= 3; ++slot)
            QVERIFY(g.gAnswerSheet[item][slot].isEmpty());
    QCOMPARE(g.gCurrentItem, 1);
    QCOMPARE(g.gCurrentPass, 1);
    QCOMPARE(focusText(l.outcome), QString("box 1"));
    QCOMPARE(defaultText(l.outcome), QString("Next Pass"));
}

void TestAnswerKeying::keying_data()
{
    // "LAST" in a row is replaced by the sheet's last box: 93 on Form M and 96 on Form G. The slot
    // in "item.slot" is the pass, and keyStep is compared with g.gKeyStep after the script.
    QTest::addColumn<QString>("sheets"); // M, G or MG: the sheets the case runs on
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("texts");  // of the last step
    QTest::addColumn<int>("beeps");      // of the whole script
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<int>("keyStep");
    QTest::addColumn<QString>("stored"); // "item.slot=answer" checked after the script

    // "5:a 6:" means box 5 now shows lower-case "a" and box 6 is emptied for the next answer.
    QTest::newRow("capital A") << "MG" << "@5|A" << "5:a 6:" << 0 << "box 6" << "" << 1 << "5.1=a 6.1=";
    // A refused letter costs two beeps, empties the box, keeps the focus there and stores nothing;
    // the rows expect keyStep 9 after such a refusal.
    QTest::newRow("x refused") << "MG" << "@5|x" << "5:" << 2 << "box 5" << "" << 9 << "5.1=";
    QTest::newRow("x over an answer") << "MG" << "@5|b|@5|x" << "5:" << 2 << "box 5" << "" << 9 << "5.1=";
    QTest::newRow("blank is an answer") << "MG" << "@5|_" << "6:" << 0 << "box 6" << "" << 1 << "5.1=_";
    QTest::newRow("emptied box: no sound") << "MG" << "@5|{}" << "" << 0 << "box 5" << "" << 9 << "5.1=";
    QTest::newRow("pasted text refused") << "MG" << "@5|ab" << "5:" << 2 << "box 5" << "" << 9 << "5.1=";
    QTest::newRow("c in 14, Form G") << "G" << "@14|c" << "15:" << 0 << "box 15" << "" << 1 << "14.1=c";
    QTest::newRow("C in 93, Form G") << "G" << "@93|C" << "93:c 94:" << 0 << "box 94" << "" << 1 << "93.1=c";
    QTest::newRow("c in 15, Form G") << "G" << "@15|c" << "15:" << 2 << "box 15" << "" << 9 << "15.1=";
    QTest::newRow("c in 14, Form M") << "M" << "@14|c" << "14:" << 2 << "box 14" << "" << 9 << "14.1=";
    // On Form G an answer in 17 leads to 97 with one beep, while the same script on Form M goes to
    // 18 silently.
    QTest::newRow("17 leads to 97") << "G" << "@17|a" << "97:" << 1 << "box 97" << "" << 1 << "17.1=a";
    QTest::newRow("97 leads to 18") << "G" << "@17|a|c" << "18:" << 1 << "box 18" << "" << 1 << "97.1=c";
    QTest::newRow("x in 17: one beep more") << "G" << "@17|x" << "17:" << 3 << "box 17" << "" << 9 << "17.1=";
    QTest::newRow("17 on Form M") << "M" << "@17|a" << "18:" << 0 << "box 18" << "" << 1 << "17.1=a";
    QTest::newRow("click into 40") << "MG" << "@1|a|@40|b" << "41:" << 0 << "box 41" << "" << 1
                                   << "1.1=a 40.1=b 2.1=";
    QTest::newRow("going back shows the answer") << "MG" << "@3|a|b|@3|b" << "4:b" << 0 << "box 4" << "" << 1
                                                 << "3.1=b 4.1=b";
    // Answering the last box of pass 1 beeps once, hands the focus to Female and makes Next Pass
    // the default.
    QTest::newRow("end of pass 1") << "MG" << "@LAST|b" << "" << 1 << "Female" << "Next Pass" << 1 << "LAST.1=b";
    QTest::newRow("x in the last box") << "MG" << "@LAST|x" << "LAST:" << 2 << "box LAST" << "" << 9 << "LAST.1=";
    QTest::newRow("Next Pass") << "MG" << "@1|a|b|>" << "1:" << 0 << "box 1" << "Score It!" << 1
                               << "1.1=a 2.1=b 1.2=";
    QTest::newRow("second pass empties the next box") << "MG" << "@1|a|b|>|b" << "2:" << 0 << "box 2" << "" << 1
                                                      << "1.1=a 2.1=b 1.2=b 2.2=";
    // The script starts with Next Pass straight after load, so it is already on pass 2. There a
    // blank in the last box beeps and keeps the focus, while "a" moves on to Score It!.
    QTest::newRow("end of pass 2, blank") << "MG" << ">|@LAST|_" << "" << 1 << "box LAST" << "" << 1 << "LAST.2=_";
    QTest::newRow("end of pass 2, a") << "MG" << ">|@LAST|a" << "" << 1 << "Score It!" << "Score It!" << 1
                                      << "LAST.2=a LAST.1=";
}

void TestAnswerKeying::keying()
{
    QFETCH(QString, sheets);
    QFETCH(QString, script);
    QFETCH(QString, texts);
    QFETCH(int, beeps);
    QFETCH(QString, focus);
    QFETCH(QString, defaultButton);
    QFETCH(int, keyStep);
    QFETCH(QString, stored);
    for (const QChar f : sheets) {
        // 'G' runs Form G only; the wide window is not covered by these rows.
        const Sheet& s = sheet(f == 'M' ? SheetId::FormM : SheetId::FormG);
        const QString last = QString::number(lastBox(s));
        // Takes a copy, so each column's text gets the sheet's own last box without changing the
        // fetched value.
        auto forSheet = [&](QString t) { return t.replace("LAST", last); };
        // Resets and reloads for each sheet, so the Form M run leaves nothing behind for the Form
        // G run.
        Global::reset();
        Global::AnswerGrid& g = Global::answers;
        load(s, g, QString());
        const Run r = play(s, g, forSheet(script));
        // The form name prefixes both sides, so a failing compare says which sheet failed.
        const QString where = s.formName + ": ";
        QCOMPARE(where + textsText(r.last), where + forSheet(texts));
        QCOMPARE(where + QString::number(r.beeps), where + QString::number(beeps));
        QCOMPARE(where + focusText(r.last), where + forSheet(focus));
        QCOMPARE(where + defaultText(r.last), where + defaultButton);
        QCOMPARE(g.gKeyStep, keyStep);
        // Whenever the focus lands on a box, that box must also be the grid's current item.
        if (r.last.focus == Focus::Box)
            QCOMPARE(g.gCurrentItem, r.last.focusBox);
        for (const QString& e : forSheet(stored).split(' ', Qt::SkipEmptyParts)) {
            const int item = e.section('.', 0, 0).toInt();
            const int slot = e.section('.', 1).section('=', 0, 0).toInt();
            // "_" stands for a blank here too: "5.1=_" expects gAnswerSheet[5][1] to be one space.
            const QString answer = e.section('=', 1).replace('_', ' ');
            QCOMPARE(where + e + " -> " + g.gAnswerSheet[item][slot], where + e + " -> " + answer);
        }
    }
}

// The box typed into is coloured by its number, accepted or not.
void TestAnswerKeying::colours()
{
    const Sheet& s = sheet(SheetId::FormG);
    Global::AnswerGrid& g = Global::answers;
    load(s, g, QString());
    gotFocus(g, 5);
    // After "a" in box 5 the focus moves to 6, so the refused "x" is typed into box 6 and colours
    // 6, not 5.
    QCOMPARE(typed(s, g, "a").colours, (QList<QPair<int, Colour>>{{5, Colour::Red}}));
    QCOMPARE(typed(s, g, "x").colours, (QList<QPair<int, Colour>>{{6, Colour::Blue}}));
    gotFocus(g, 97);
    QCOMPARE(typed(s, g, "c").colours, (QList<QPair<int, Colour>>{{97, Colour::Red}}));
}

// The wide window's boxes 197 to 226 become current when focused, but
// typing into one stores nothing and touches no other box.
void TestAnswerKeying::unkeyedBoxesTouchNothing()
{
    const Sheet& s = sheet(SheetId::FormGWide);
    Global::AnswerGrid& g = Global::answers;
    load(s, g, QString());
    // An answer is stored first, so the snapshot below holds something that a stray write could
    // change.
    gotFocus(g, 96);
    typed(s, g, "b");
    // A copy of the whole grid, taken before box 210 is touched, so any change it makes shows in
    // the compare.
    const Global::AnswerGrid before = g;
    gotFocus(g, 210);
    QCOMPARE(g.gCurrentItem, 210);
    const Outcome o = typed(s, g, "a");
    QVERIFY(o.texts.isEmpty() && o.colours.isEmpty());
    QCOMPARE(o.beeps, 0);
    QCOMPARE(o.focus, Focus::Unchanged);
    QCOMPARE(g.gAnswerSheet, before.gAnswerSheet);
    QCOMPARE(g.gCurrentItem, 210);
}

// Runs the test with a core application and no GUI, since the keying needs no windows.
QTEST_GUILESS_MAIN(TestAnswerKeying)
#include "tst_answerkeying.moc"

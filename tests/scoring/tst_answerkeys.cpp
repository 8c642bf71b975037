// The answer-key files: the made-up pair reads, a missing file is named with
// its folder, mutated copies are refused with the line or pole at fault;
// and the counting with small keys built in code.
#include "scoring/AnswerKeys.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include "scoring/KeyFixture.h"

#include <QtTest>

using namespace Scoring;
using KeyFixture::countsText;

namespace {

// Items and their answers, as "5=a 17=a 97=c" ("_" stands for a blank).
SheetAnswers sheet(const QString& pairs)
{
    // Each pair is split at "="; a later pair for the same item replaces the earlier one, and "_"
    // stands for one blank.
    SheetAnswers a;
    for (const QString& pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(QLatin1Char('='));
        a[kv[0].toInt()] = kv[1] == QLatin1String("_") ? QStringLiteral(" ") : kv[1];
    }
    return a;
}

// The number of the line (1-based) whose fields are `fields`, or 0.
int lineOf(const QByteArray& text, const QString& fields)
{
    // Compares simplified text, so a line still matches when its fields are spaced by runs of
    // spaces or tabs or it ends in "\r". The first match wins.
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (QString::fromUtf8(lines[i]).simplified() == fields)
            return static_cast<int>(i + 1);
    return 0;
}

// Applies "old => new" edits to a key's text: a line is found by its
// fields; an empty new text deletes it, an empty old text appends the new
// line. Returns the number of the first line edited or appended.
int mutate(QByteArray& text, const QStringList& edits)
{
    // Edits apply one after another to the updated text, so a later edit finds lines, and gets
    // line numbers, as earlier edits left them.
    int first = 0;
    for (const QString& edit : edits) {
        const QString from = edit.section(QStringLiteral("=>"), 0, 0).simplified();
        const QString to = edit.section(QStringLiteral("=>"), 1).simplified();
        QList<QByteArray> lines = text.split('\n');
        int at = 0;
        // Appending drops the empty piece after the final newline, adds the line, then adds an
        // empty piece again so the text still ends in a newline. For "x\ny\n": ["x","y",""]
        // becomes ["x","y","new",""], so at = 3, the line's 1-based number.
        if (from.isEmpty()) {
            if (lines.last().isEmpty())
                lines.removeLast();
            lines.append(to.toUtf8());
            lines.append(QByteArray());
            at = static_cast<int>(lines.size() - 1);
        } else {
            // Searches the current text, so a line that an earlier edit rewrote is found by its
            // new fields.
            at = lineOf(text, from);
            // A row that names a line the fixture lacks aborts the whole run rather than failing
            // one case.
            if (!at)
                qFatal("no line \"%s\" in the key", qPrintable(from));
            // After a deletion, at names the removed line's number, which the next line now holds.
            if (to.isEmpty())
                lines.removeAt(at - 1);
            else
                lines[at - 1] = to.toUtf8();
        }
        // Only the first edit sets the number. In "M word pairs per scale", %L is the line that
        // held "4 EI I".
        if (!first)
            first = at;
        text = lines.join('\n');
    }
    return first;
}

// A small Form M key: item i on scale (i mod 4), "a" scoring the first pole
// on odd items and the second pole on even ones.
FormMKey smallFormMKey()
{
    // Index 0 is never set; items 1 to 93 use their own index.
    std::array<Pole, 94> aPole{};
    for (int i = 1; i <= 93; ++i)
        aPole[i] = static_cast<Pole>(2 * (i % 4) + (i % 2 ? 0 : 1));
    return makeFormMKey(aPole);
}

// A small Form G key: both poles of one item with weight 2 on one of them,
// "bc", the pair 17+97, a word-pair item, a T/F item that differs by gender,
// item 93.
FormGKey smallFormGKey()
{
    using E = FormGEntry;
    // The formGCounting rows trace each entry. Item 5 gives E2 for "a" and I1 for "b", and item 14
    // gives N2 for "b" or "c". Item 17 gives J1 for "a" and P2 for "c", item 30 gives T1, and item
    // 40 gives F2 under the male key but T1 under the female key.
    return makeFormGKey({
        {E::Common, 5, 1, PoleE, 2, 0},
        {E::Common, 5, 2, PoleI, 1, 0},
        {E::Common, 14, 1, PoleS, 1, 0},
        {E::Common, 14, 6, PoleN, 2, 0},
        {E::Common, 17, 1, PoleJ, 1, 0},
        {E::Common, 17, 4, PoleP, 2, 0},
        {E::Common, 30, 1, PoleT, 1, 0},
        {E::Male, 40, 2, PoleF, 2, 0},
        {E::Female, 40, 2, PoleT, 1, 0},
        {E::Common, 93, 6, PoleN, 1, 0},
    });
}

} // namespace

class TestAnswerKeys : public QObject {
    Q_OBJECT
private slots:
    void madeUpKeysAreComplete();
    void readFromTheFolder_data();
    void readFromTheFolder();
    void missingKeyFiles();
    void refusals_data();
    void refusals();
    void formMCounting_data();
    void formMCounting();
    void formGCounting_data();
    void formGCounting();
    void itemsThatScoreNothing();
    void blankSheetResult_data();
    void blankSheetResult();
};

// The made-up keys have the whole structure, so every check passes.
void TestAnswerKeys::madeUpKeysAreComplete()
{
    // Reuses one fault string; it is printed only when a parse fails, and an empty optional fails
    // the check.
    QString fault;
    QVERIFY2(parseFormMKey(KeyFixture::text(kFormMKeyFile), &fault), qPrintable(fault));
    QVERIFY2(parseFormGKey(KeyFixture::text(kFormGKeyFile), &fault), qPrintable(fault));
}

void TestAnswerKeys::readFromTheFolder_data()
{
    QTest::addColumn<QString>("mName");
    QTest::addColumn<QString>("gName");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("bom");
    // Names in any case, CR LF or bare CR line ends and a leading byte-order mark must all read
    // like the plain files.
    QTest::newRow("as named") << "FormMKey.txt" << "FormGKey.txt" << QByteArray("\n") << false;
    QTest::newRow("any case") << "formmkey.TXT" << "FORMGKEY.txt" << QByteArray("\n") << false;
    QTest::newRow("CR LF line ends") << "FormMKey.txt" << "FormGKey.txt" << QByteArray("\r\n") << false;
    QTest::newRow("CR line ends") << "FormMKey.txt" << "FormGKey.txt" << QByteArray("\r") << false;
    QTest::newRow("byte-order mark") << "FormMKey.txt" << "FormGKey.txt" << QByteArray("\n") << true;
}

void TestAnswerKeys::readFromTheFolder()
{
    QFETCH(QString, mName);
    QFETCH(QString, gName);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, bom);
    TestEnv env;
    // Every "\n" becomes the row's line end, so the "\r" rows hold no LF at all. The UTF-8
    // byte-order mark bytes go in front when bom is set.
    auto text = [lineEnd, bom](const QString& f) {
        QByteArray t = KeyFixture::text(f);
        t.replace("\n", lineEnd);
        return bom ? "\xEF\xBB\xBF" + t : t;
    };
    QVERIFY(KeyFixture::write(env.programFolder(), mName, text(kFormMKeyFile)));
    QVERIFY(KeyFixture::write(env.programFolder(), gName, text(kFormGKeyFile)));
    const KeyFile<FormMKey> m = readFormMKey(env.programFolder());
    const KeyFile<FormGKey> g = readFormGKey(env.programFolder());
    QVERIFY2(m.key, qPrintable(m.message));
    QVERIFY2(g.key, qPrintable(g.message));
    // A key that reads must come with an empty message, so the same message cannot also warn.
    QVERIFY(m.message.isEmpty() && g.message.isEmpty());
}

// The message names the key, the file and the folder looked in.
void TestAnswerKeys::missingKeyFiles()
{
    TestEnv env;
    // No key file has been written to this folder, so both reads must fail and name it.
    const QString folder = env.programFolder();
    const KeyFile<FormMKey> m = readFormMKey(folder);
    QVERIFY(!m.key);
    QCOMPARE(m.message, QString("The Form M answer key \"FormMKey.txt\" is not installed. The program looked for it in "
                                "the folder \"%1\". The answer sheet cannot be scored without it.")
                            .arg(folder));
    const KeyFile<FormGKey> g = readFormGKey(folder);
    QVERIFY(!g.key);
    QCOMPARE(g.message, QString("The Form G answer key \"FormGKey.txt\" is not installed. The program looked for it in "
                                "the folder \"%1\". The answer sheet cannot be scored without it.")
                            .arg(folder));
}

void TestAnswerKeys::refusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("edits");
    // %L becomes the number of the first line mutate edited or appended. %F becomes the number of
    // otherLine in the text before any edit.
    QTest::addColumn<QString>("otherLine"); // fields of the line %F names
    QTest::addColumn<QString>("fault");     // %L: the edited line
    const QString m = "FormMKey.txt";
    const QString g = "FormGKey.txt";
    using L = QStringList;

    // Form M: faults of form.
    QTest::newRow("M two fields") << m << L{"5 JP J => 5 JP"} << ""
                                  << "Line %L: three fields are needed (item, scale, pole scored by \"a\"), not 2.";
    // Form faults name the edited line and quote the field exactly as written, so "5a" and
    // lower-case "j" show in the message.
    QTest::newRow("M item 94") << m << L{"5 JP J => 94 JP J"} << ""
                               << "Line %L: the item must be a number from 1 to 93, not \"94\".";
    QTest::newRow("M item not a number") << m << L{"5 JP J => 5a JP J"} << ""
                                         << "Line %L: the item must be a number from 1 to 93, not \"5a\".";
    QTest::newRow("M scale") << m << L{"5 JP J => 5 J/P J"} << ""
                             << "Line %L: the scale must be EI, SN, TF or JP, not \"J/P\".";
    QTest::newRow("M pole off its scale") << m << L{"5 JP J => 5 JP E"} << ""
                                          << "Line %L: the pole scored by \"a\" must be J or P, not \"E\".";
    QTest::newRow("M lower-case pole") << m << L{"5 JP J => 5 JP j"} << ""
                                       << "Line %L: the pole scored by \"a\" must be J or P, not \"j\".";
    // Form M: structure.
    QTest::newRow("M doubled item") << m << L{" => 5 JP P"} << "5 JP J"
                                    << "Line %L: item 5 is already keyed on line %F.";
    // Deleting item 7 leaves a key that only the structure check refuses, so the message names the
    // item and no line.
    QTest::newRow("M missing item") << m << L{"7 JP P => "} << "" << "Item 7 is missing.";
    // Moving item 5 from JP to EI adds one to E/I, and the fault is a count (22 against 21) and
    // not a missing item.
    QTest::newRow("M items per scale") << m << L{"5 JP J => 5 EI E"} << ""
                                       << "Scale E/I: 22 items; the key needs 21.";
    QTest::newRow("M word pairs per scale") << m << L{"4 EI I => 4 SN S", "28 SN S => 28 EI E"} << ""
                                            << "Scale E/I: 7 items in the word-pair section (27 to 73); the key needs 6.";

    // Form G: faults of form.
    QTest::newRow("G four fields") << g << L{"common 3 a E 1 => common 3 a E"} << ""
                                   << "Line %L: five fields are needed (part, item, answers, pole, weight), not 4.";
    QTest::newRow("G part") << g << L{"common 3 a E 1 => both 3 a E 1"} << ""
                            << "Line %L: the part must be common, male or female, not \"both\".";
    QTest::newRow("G item 97") << g << L{"common 3 a E 1 => common 97 a E 1"} << ""
                               << "Line %L: the item must be a number from 1 to 96 (item 17 as 17+97), not \"97\".";
    // "017" is refused by its text even though it reads as 17, and a plain "17" is refused as
    // well: item 17 must be written 17+97.
    QTest::newRow("G item 017") << g << L{"common 17+97 a P 1 => common 017 a P 1"} << ""
                                << "Line %L: the item must be a number from 1 to 96 (item 17 as 17+97), not \"017\".";
    QTest::newRow("G item 17 alone") << g << L{"common 17+97 a P 1 => common 17 a P 1"} << ""
                                     << "Line %L: the item must be a number from 1 to 96 (item 17 as 17+97), not \"17\".";
    QTest::newRow("G answers") << g << L{"common 3 a E 1 => common 3 ab E 1"} << ""
                               << "Line %L: the answers must be a, b, c or bc, not \"ab\".";
    QTest::newRow("G pole") << g << L{"common 3 a E 1 => common 3 a X 1"} << ""
                            << "Line %L: the pole must be one of E, I, S, N, T, F, J, P, not \"X\".";
    QTest::newRow("G weight 3") << g << L{"common 3 a E 1 => common 3 a E 3"} << ""
                                << "Line %L: the weight must be 1 or 2, not \"3\".";
    // Form G: lines the structure forbids.
    QTest::newRow("G gender part off T/F") << g << L{"common 3 a E 1 => male 3 a E 1"} << ""
                                           << "Line %L: only the T/F scale has male and female entries.";
    QTest::newRow("G item 94") << g << L{" => common 94 a E 1"} << "" << "Line %L: item 94 scores nothing.";
    // Making female item 70 common gives it a male entry, and item 70 may not score under the male
    // key.
    QTest::newRow("G item 70 common") << g << L{"female 70 a F 1 => common 70 a F 1"} << ""
                                      << "Line %L: item 70 scores nothing under the male key.";
    QTest::newRow("G c elsewhere") << g << L{"common 3 a E 1 => common 3 c E 1"} << ""
                                   << "Line %L: \"c\" scores only on the items 14, 17+97, 81 and 93.";
    // The appended line is last, so %L is the new final line and %F is the line of the existing
    // "common 3 a E 1".
    QTest::newRow("G doubled answer") << g << L{" => common 3 a I 2"} << "common 3 a E 1"
                                      << "Line %L: item 3, answer \"a\" is already keyed on line %F.";
    QTest::newRow("G item on two scales") << g << L{"common 3 b I 2 => common 3 b S 2"} << "common 3 a E 1"
                                          << "Line %L: item 3 scores the scale S/N here and E/I on line %F.";
    QTest::newRow("G one pole for a and b") << g << L{"common 3 b I 2 => common 3 b E 2"} << ""
                                            << "Line %L: item 3 scores the pole E for both \"a\" and \"b\".";
    // The shape fault is reported against the untouched "a" line (%F) and not against the edited
    // line.
    QTest::newRow("G item 14 shape")
        << g << L{"common 14 bc E 1 => common 14 b E 1"} << "common 14 a I 2"
        << "Item 14 of the male key (line %F): the key needs \"a\" scoring one pole and \"bc\" the other pole of its scale.";
    QTest::newRow("G item 17+97 shape")
        << g << L{"common 17+97 c J 1 => common 17+97 c P 1"} << "common 17+97 a P 1"
        << "Item 17+97 of the male key (line %F): the key needs \"a\" scoring one pole and \"c\" the other pole of its scale.";
    QTest::newRow("G item 93 missing") << g << L{"common 93 bc P 1 => "} << ""
                                       << "Item 93 of the male key: the key needs one entry, \"bc\", scoring one pole.";
    // Form G: the per-scale and per-pole tables.
    QTest::newRow("G missing item") << g << L{"common 8 b E 1 => "} << ""
                                    << "Scale E/I of the male key: 20 items; the key needs 21.";
    // One more weight-2 entry on pole E puts that pole at 8 against 7, and this row expects the
    // per-pole message.
    QTest::newRow("G weight 1 to 2") << g << L{"common 8 b E 1 => common 8 b E 2"} << ""
                                     << "Pole E of the male key: 8 entries of weight 2; the key needs 7.";
    QTest::newRow("G pole of a female entry")
        << g << L{"female 70 a F 1 => female 70 a T 1"} << ""
        << "Pole T of the female key: 8 entries of weight 1; the key needs 7.";
    // Item 8's E entry gains weight 2 and item 12's loses it, so pole E's totals still match and
    // only the tally of items catches the swap. Item 12 moves from "12 of weight 2 on both" to
    // mixed, giving 12 and 28 against 13 and 27.
    QTest::newRow("G weights swapped between items")
        << g << L{"common 8 b E 1 => common 8 b E 2", "common 12 a E 2 => common 12 a E 1"} << ""
        << "Items of the male key: 58 where \"a\" and \"b\" score the two poles (12 of weight 2 on both, 18 of weight 1 "
           "on both, 28 mixed), 16 where only \"a\" scores, 15 where only \"b\" scores; the key needs 58 (13, 18, 27), 16 "
           "and 15.";
}

void TestAnswerKeys::refusals()
{
    QFETCH(QString, file);
    QFETCH(QStringList, edits);
    QFETCH(QString, otherLine);
    QFETCH(QString, fault);
    QByteArray text = KeyFixture::text(file);
    // Looked up before mutate, so an appended or rewritten line cannot shift or hide the line %F
    // names.
    const int other = otherLine.isEmpty() ? 0 : lineOf(text, otherLine);
    const int edited = mutate(text, edits);
    fault.replace("%L", QString::number(edited)).replace("%F", QString::number(other));

    QString why;
    // The rows' file names must equal kFormMKeyFile and kFormGKeyFile, since these choose the
    // parser and KeyFixture reads by them.
    const bool read = file == kFormMKeyFile ? parseFormMKey(text, &why).has_value() : parseFormGKey(text, &why).has_value();
    QVERIFY(!read);
    QCOMPARE(why, fault);

    // The user is told which key and file in which folder, and why.
    TestEnv env;
    // Writes the mutated key under its usual name. The message must name the form, the file and
    // the folder, then give the same fault after a blank line.
    QVERIFY(KeyFixture::write(env.programFolder(), file, text));
    const QString message = file == kFormMKeyFile ? readFormMKey(env.programFolder()).message
                                                  : readFormGKey(env.programFolder()).message;
    QCOMPARE(message, QString("The Form %1 answer key \"%2\" in the folder \"%3\" is refused.\n\n%4")
                          .arg(file == kFormMKeyFile ? "M" : "G", file, env.programFolder(), fault));
}

void TestAnswerKeys::formMCounting_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("counts");
    QTest::newRow("nothing typed") << "" << "";
    // With the small key, item 1 maps to pole index 2, so "a" gives S1 and "b" gives the other
    // pole, N1.
    QTest::newRow("a scores its pole") << "1=a" << "S1";
    QTest::newRow("b scores the other") << "1=b" << "N1";
    // Item 30's "a" scores F and item 73's "b" scores N. Both sit in the word-pair section, 27 to
    // 73, so each count repeats after "wp".
    QTest::newRow("word-pair item counts twice") << "30=a 73=b" << "N1 F1 wp N1 F1";
    // Items 26 and 74 both score F through "a" but fall outside 27 to 73, so nothing repeats after
    // "wp".
    QTest::newRow("26 and 74 are no word pairs") << "26=a 74=a" << "F2";
    QTest::newRow("blank, capital, c, longer text score nothing") << "1=_ 2=A 3=c 4=ab" << "";
    // Items 94 and 97 lie beyond the Form M key's 93 items and count nothing.
    QTest::newRow("item 97 is not Form M") << "97=a 94=a" << "";
}

void TestAnswerKeys::formMCounting()
{
    QFETCH(QString, answers);
    QFETCH(QString, counts);
    QCOMPARE(countsText(ApplyFormMKey(smallFormMKey(), sheet(answers))), counts);
}

void TestAnswerKeys::formGCounting_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("counts");
    QTest::newRow("blank sheet, female") << "" << false << "";
    // Under the male key a blank sheet already has T1, and the word-pair T too; the female key
    // starts from nothing.
    QTest::newRow("blank sheet, male: T starts at 1") << "" << true << "T1 wp T1";
    QTest::newRow("a weight 2") << "5=a" << false << "E2";
    QTest::newRow("b the other pole") << "5=b" << false << "I1";
    QTest::newRow("capital A scores nothing") << "5=A" << false << "";
    QTest::newRow("x scores nothing") << "5=x 6=a" << false << "";
    QTest::newRow("14 b") << "14=b" << false << "N2";
    QTest::newRow("14 c") << "14=c" << false << "N2";
    QTest::newRow("93 b and 93 c alike") << "93=c" << false << "N1";
    QTest::newRow("17 a") << "17=a" << false << "J1";
    QTest::newRow("97 a") << "97=a" << false << "J1";
    // The same "a" in box 17 and box 97 counts J only once.
    QTest::newRow("a in both boxes scores once") << "17=a 97=a" << false << "J1";
    // "a" scores J through its weight-1 entry and "c" scores P through its weight-2 entry, in
    // either box.
    QTest::newRow("17 a with 97 c: both poles") << "17=a 97=c" << false << "J1 P2";
    QTest::newRow("17 c with 97 a: both poles") << "17=c 97=a" << false << "J1 P2";
    // The small key has no "b" entry for item 17, so "b" in both boxes scores nothing.
    QTest::newRow("17 b scores nothing") << "17=b 97=b" << false << "";
    QTest::newRow("word-pair item") << "30=a" << false << "T1 wp T1";
    QTest::newRow("word-pair item, male") << "30=a" << true << "T2 wp T2";
    // Under the male key, "b" on 40 adds F2 to the starting T1. Under the female key the same "b"
    // scores T1 from the female entry instead.
    QTest::newRow("gender item, male key") << "40=b" << true << "T1 F2 wp T1 F2";
    QTest::newRow("gender item, female key") << "40=b" << false << "T1 wp T1";
}

void TestAnswerKeys::formGCounting()
{
    QFETCH(QString, answers);
    QFETCH(bool, male);
    QFETCH(QString, counts);
    // The male column picks KeyPart::Male and false picks KeyPart::Female; no row runs another
    // part.
    QCOMPARE(countsText(ApplyFormGKey(smallFormGKey(), male ? KeyPart::Male : KeyPart::Female, sheet(answers))), counts);
}

// With the made-up key: "c" on 78, anything on 94 and 96, and item 70 under
// the male key change no count; item 70 scores under the female key.
void TestAnswerKeys::itemsThatScoreNothing()
{
    const FormGKey key = KeyFixture::formG();
    const SheetAnswers blank;
    const SheetAnswers s = sheet("78=c 94=a 96=b 70=a");
    // Compares whole counts with those of a blank sheet under the male key, so the male key's
    // starting T count is on both sides.
    QCOMPARE(ApplyFormGKey(key, KeyPart::Male, s), ApplyFormGKey(key, KeyPart::Male, blank));
    QCOMPARE(countsText(ApplyFormGKey(key, KeyPart::Female, sheet("78=c 94=a 96=b"))), QString());
    // Item 70 "a" under the female key gives F1, and the F repeats after "wp".
    QCOMPARE(countsText(ApplyFormGKey(key, KeyPart::Female, sheet("70=a"))), QString("F1 wp F1"));
}

void TestAnswerKeys::blankSheetResult_data()
{
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("type");
    QTest::newRow("male key") << true << "INTP";
    QTest::newRow("female key") << false << "INFP";
}

// Nothing scores: every scale ties and goes to its second pole with score
// 1 and no inconsistency; the male key's T start shows in both T counts.
void TestAnswerKeys::blankSheetResult()
{
    QFETCH(bool, male);
    QFETCH(QString, type);
    Global::ScoringResult r;
    // Preset to 7, so the zero expected below shows that storeResult overwrites the field.
    r.gEIDiscrep = 7;
    storeResult(r, Form::G, ApplyFormGKey(KeyFixture::formG(), male ? KeyPart::Male : KeyPart::Female, SheetAnswers{}));
    // The four letters joined: the male key gives INTP and the female key INFP. They differ only
    // in T/F, the scale where the male key's T count starts at 1.
    QCOMPARE(r.gEI + r.gSN + r.gTF + r.gJP, type);
    QCOMPARE(QList<int>({r.gEIScore, r.gSNScore, r.gTFScore, r.gJPScore}), QList<int>({1, 1, 1, 1}));
    QCOMPARE(QList<int>({r.gEIDiscrep, r.gSNDiscrep, r.gTFDiscrep, r.gJPDiscrep}), QList<int>({0, 0, 0, 0}));
    // Both T raw counts follow the male key's start of 1 and are 0 under the female key.
    QCOMPARE(r.gTRaw, male ? 1 : 0);
    QCOMPARE(r.gTRawDiscrep, male ? 1 : 0);
    QCOMPARE(r.gFRaw + r.gIRaw + r.gERaw + r.gPRawDiscrep, 0);
}

// Runs the test with a full application object, unlike the GUI-less main of the keying test.
QTEST_MAIN(TestAnswerKeys)
#include "tst_answerkeys.moc"

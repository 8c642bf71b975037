/*
 * Reads, checks and applies the answer keys of Form M and Form G. A key file is split into field
 * lines and parsed entry by entry. It is then checked as a whole against fixed counts of items,
 * entries, weights and maxima per scale and pole, so a key that parses but breaks that structure
 * is refused with a text naming the fault. A checked key becomes a table indexed by item and
 * answer code, which ApplyFormMKey and ApplyFormGKey walk to total raw and word-pair points per
 * pole. storeResult turns those totals into a letter, score and inconsistency per scale in the
 * hand-back record.
 */
#include "scoring/AnswerKeys.h"

#include "platform/Paths.h"
#include "scoring/SheetFiles.h"
#include "shared/Global.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <map>

namespace Scoring {

namespace {

// ---- What every sheet's answers look like ----------------------------

// 0 scores nothing, 1 "a", 2 "b", 3 "c". Answers are compared exactly: a
// blank, an upper-case letter or a longer text is no answer of the key.
// (Without branches: the answers of a sheet are unpredictable.)
inline int answerCode(const QString& s)
{
    // The subtraction is unsigned, so any character below 'a' wraps to a huge value. Example: "b"
    // gives 2; "A" wraps and "d" gives 4, so both fail the test below and become 0, as does any
    // text not one character long.
    const unsigned ch = s.size() == 1 ? static_cast<unsigned>(s.front().unicode()) - u'a' + 1u : 0u;
    return ch <= 3u ? static_cast<int>(ch) : 0;
}

// Poles come in pairs 2s and 2s+1 on scale s, so flipping the low bit gives the partner pole: pole
// 4 gives 5, and 5 gives 4.
inline Pole otherPole(Pole p) { return static_cast<Pole>(p ^ 1); }
// Example: poles 4 and 5 both give scale 2, the scale that the male and female key parts may
// differ on.
inline int scaleOf(Pole p) { return p / 2; }

QString scaleName(int scale)
{
    // Used in fault texts only, built from the two pole letters of the scale.
    return QStringLiteral("%1/%2").arg(QChar::fromLatin1(kScales[scale].first), QChar::fromLatin1(kScales[scale].second));
}
QString poleName(Pole p) { return QString(QChar::fromLatin1(kPoleLetters[p])); }

// ---- Lines of a key file --------------------------------------------------

struct Line {
    int number = 0;
    QList<QByteArray> fields;
};

// The lines that carry fields: "#" starts a comment, blank lines are
// skipped; a line ends at CR, LF or CRLF.
QList<Line> fieldLines(const QByteArray& text)
{
    // Only the line number and the space-separated fields survive; the line text itself is not
    // kept.
    QList<Line> out;
    // A byte-order mark, as some editors write one, is no field.
    const QByteArrayView body = text.startsWith("\xEF\xBB\xBF") ? QByteArrayView(text).sliced(3) : QByteArrayView(text);
    // simplified() below turns tabs and runs of spaces into single spaces, so split(' ') never
    // yields an empty field. Comments are cut off before that, so a line holding only a comment or
    // white space adds nothing.
    SheetFiles::forEachLine(body, [&out](int number, QByteArrayView line) {
        QByteArray l = line.toByteArray();
        const qsizetype hash = l.indexOf('#');
        if (hash >= 0)
            l.truncate(hash);
        l = l.simplified();
        if (!l.isEmpty())
            out.append({number, l.split(' ')});
    });
    return out;
}

// Prefixes a fault with the key file's line number, as kept in Line::number.
QString lineFault(int line, const QString& text) { return QStringLiteral("Line %1: %2").arg(line).arg(text); }
QString quoted(const QByteArray& b) { return QLatin1Char('"') + QString::fromUtf8(b) + QLatin1Char('"'); }

// A whole number in [lo, hi] written as plain digits, or -1.
int number(const QByteArray& b, int lo, int hi)
{
    // At most three digits are read, so toInt cannot overflow; leading zeros pass, so "007" reads
    // as 7. Callers pass lo of at least 1, so -1 never clashes with a real result.
    if (b.isEmpty() || b.size() > 3)
        return -1;
    for (char ch : b)
        if (ch < '0' || ch > '9')
            return -1;
    const int n = b.toInt();
    return n >= lo && n <= hi ? n : -1;
}

int poleFromText(const QByteArray& b)
{
    // A pole is exactly one byte; its result is its index 0 to 7 in kPoleLetters, the same index
    // the Pole values use.
    if (b.size() != 1)
        return -1;
    for (int p = 0; p < 8; ++p)
        if (b[0] == kPoleLetters[p])
            return p;
    return -1;
}

// ---- The structure of the Form M key ---------------------------------------

constexpr int kFormMItems = 93;
constexpr int kFormMWordPairFirst = 27, kFormMWordPairLast = 73;
// Items per scale on Form M; 21 + 26 + 24 + 22 makes all 93 items.
constexpr std::array<int, 4> kFormMScaleItems = {21, 26, 24, 22};
// Items 27 to 73 are 47 items, and 6 + 17 + 18 + 6 makes 47, so every word-pair item belongs to
// exactly one scale.
constexpr std::array<int, 4> kFormMScaleWordPairs = {6, 17, 18, 6};

// ---- The structure of the Form G key ---------------------------------------

constexpr int kFormGWordPairFirst = 27, kFormGWordPairLast = 71;
inline bool formGWordPair(int item) { return item >= kFormGWordPairFirst && item <= kFormGWordPairLast; }

struct PoleShape {
    // Counts of a pole's entries of weight 2 and 1, overall and in the word-pair section, and the
    // most points the pole can collect on one sheet. Example: the male key's first pole has 7
    // entries of weight 2 and 12 of weight 1, so at most 7 * 2 + 12 = 26 points.
    int weight2, weight1, maximum, wordPair2, wordPair1, wordPairMaximum;
};
// Per key part (male, female), per pole. T's maxima under the male key
// include its start value 1.
constexpr PoleShape kPoleShapes[2][8] = {
    {{7, 12, 26, 1, 4, 6}, {9, 10, 28, 1, 4, 6}, {10, 14, 34, 6, 7, 19}, {9, 7, 25, 4, 5, 13},
     {12, 8, 33, 9, 6, 25}, {5, 9, 19, 4, 5, 13}, {8, 12, 28, 4, 3, 11}, {8, 14, 30, 4, 3, 11}},
    {{7, 12, 26, 1, 4, 6}, {9, 10, 28, 1, 4, 6}, {10, 14, 34, 6, 7, 19}, {9, 7, 25, 4, 5, 13},
     {13, 7, 33, 10, 5, 25}, {7, 7, 21, 3, 6, 12}, {8, 12, 28, 4, 3, 11}, {8, 14, 30, 4, 3, 11}},
};
// Items per scale (item 17 with box 97 is one item), and those of them in
// the word-pair section.
constexpr int kScaleItems[2][4] = {{21, 26, 22, 24}, {21, 26, 23, 24}};
// Items 1 to 96 less 94 and 96 (which never score) are 94 items, the female total 21 + 26 + 23 +
// 24. The male key also leaves 70 unscored, giving 93. Item 70 lies in the word-pair section 27 to
// 71, which is why the female T/F count there is 16 against the male 15.
constexpr int kScaleWordPairs[2][4] = {{6, 15, 15, 8}, {6, 15, 16, 8}};

// Items of plain shape: both answers scoring (all, weight 2 on both, weight
// 1 on both, mixed), only "a", only "b".
struct ItemShapes {
    // both = both2 + both1 + mixed; with the four special items the fields add up to the key
    // part's item count, for the male part 58 + 16 + 15 + 4 = 93.
    int both = 0, both2 = 0, both1 = 0, mixed = 0, onlyA = 0, onlyB = 0;
    bool operator==(const ItemShapes&) const = default;
};
constexpr ItemShapes kItemShapes[2] = {{58, 13, 18, 27, 16, 15}, {57, 13, 16, 28, 17, 16}};

// How the male and female keys compare on the T/F items.
struct GenderDifference {
    int alike = 0, weightOnly = 0, poleOrAnswer = 0, femaleOnly = 0, maleOnly = 0;
    bool operator==(const GenderDifference&) const = default;
};
// 13 + 8 + 1 + 1 items are the 23 female T/F items; the male 22 are the same less the female-only
// one.
constexpr GenderDifference kGenderDifference = {13, 8, 1, 1, 0};

// Bits of FormGEntry::answers; "bc" is kB | kC = 6. makeFormGKey maps answer code n to bit 1 << (n
// - 1).
constexpr unsigned kA = 1, kB = 2, kC = 4;
// Added to T's raw and word-pair points before any item is scored under the male key, and so
// counted in kPoleShapes' male T maxima.
constexpr int kMaleStartT = 1;

// Item 17 is written "17+97" in key files and fault texts because its entries also cover box 97.
QString itemName(int item) { return item == 17 ? QStringLiteral("17+97") : QString::number(item); }
QString answersName(unsigned a)
{
    QString s;
    if (a & kA)
        s += QLatin1Char('a');
    if (a & kB)
        s += QLatin1Char('b');
    if (a & kC)
        s += QLatin1Char('c');
    return s;
}
QString keyName(int part) { return part == 0 ? QStringLiteral("male key") : QStringLiteral("female key"); }

// The special items and the one shape each must have: the answers of its
// one or two entries (the second scoring the other pole of the scale).
struct SpecialItem {
    int item;
    unsigned first, second; // second 0: one entry only
};
// Example: item 14 needs "a" scoring one pole and "bc" the partner pole; item 93 needs one entry,
// "bc", and no "a".
constexpr SpecialItem kSpecialItems[] = {{14, kA, kB | kC}, {17, kA, kC}, {81, kB, kC}, {93, kB | kC, 0}};

// Returns a pointer into kSpecialItems, or null for a plain item.
const SpecialItem* special(int item)
{
    for (const SpecialItem& s : kSpecialItems)
        if (s.item == item)
            return &s;
    return nullptr;
}

QString specialRule(const SpecialItem& s)
{
    if (!s.second)
        return QStringLiteral("one entry, \"%1\", scoring one pole").arg(answersName(s.first));
    return QStringLiteral("\"%1\" scoring one pole and \"%2\" the other pole of its scale")
        .arg(answersName(s.first), answersName(s.second));
}

// Checks one key part (common entries plus the part's own) and fills its
// table. Returns the fault, or an empty text.
QString checkKeyPart(const FormGKey& key, int part)
{
    // Common entries go into both key parts, so each part is checked as the entries that scoring
    // with it would use.
    const FormGEntry::Part own = part == 0 ? FormGEntry::Male : FormGEntry::Female;
    // std::map walks items in ascending order; each item's entries keep file order, so faults
    // below name the later line and quote the earlier.
    std::map<int, std::vector<const FormGEntry*>> byItem;
    for (const FormGEntry& e : key.entries)
        if (e.part == FormGEntry::Common || e.part == own)
            byItem[e.item].push_back(&e);

    // Each answer keyed once, each item on one scale.
    for (const auto& [item, entries] : byItem)
        for (std::size_t i = 1; i < entries.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                const FormGEntry& a = *entries[j];
                const FormGEntry& b = *entries[i];
                // Overlapping answer bits mean one answer is keyed twice. Example: "b" on one line
                // and "bc" on another share kB.
                if (a.answers & b.answers)
                    return lineFault(b.line, QStringLiteral("item %1, answer \"%2\" is already keyed on line %3.")
                                                 .arg(itemName(item), answersName(a.answers & b.answers))
                                                 .arg(a.line));
                if (scaleOf(a.pole) != scaleOf(b.pole))
                    return lineFault(b.line, QStringLiteral("item %1 scores the scale %2 here and %3 on line %4.")
                                                 .arg(itemName(item), scaleName(scaleOf(b.pole)),
                                                      scaleName(scaleOf(a.pole)))
                                                 .arg(a.line));
            }

    // The special items' shapes; every other item keys "a" and "b" to
    // different poles.
    for (const SpecialItem& s : kSpecialItems) {
        const auto it = byItem.find(s.item);
        const std::vector<const FormGEntry*> none;
        const std::vector<const FormGEntry*>& entries = it == byItem.end() ? none : it->second;
        // A special item needs exactly two entries, or one where second is 0, before the shape is
        // compared.
        bool ok = entries.size() == (s.second ? 2u : 1u);
        if (ok) {
            // The entry whose answers equal the wanted first answers is taken as first, whatever
            // the file order. When neither matches, the last one is taken and the test below
            // fails.
            const FormGEntry* first = entries[0]->answers == s.first ? entries[0] : entries.back();
            const FormGEntry* second = first == entries[0] ? entries.back() : entries[0];
            ok = first->answers == s.first && (!s.second || (second->answers == s.second && second->pole == otherPole(first->pole)));
        }
        if (!ok) {
            const QString where = entries.empty() ? QString() : QStringLiteral(" (line %1)").arg(entries[0]->line);
            return QStringLiteral("Item %1 of the %2%3: the key needs %4.")
                .arg(itemName(s.item), keyName(part), where, specialRule(s));
        }
    }
    // Plain items with two entries must score partner poles; single-entry plain items are counted
    // later as only "a" or only "b".
    for (const auto& [item, entries] : byItem)
        if (!special(item) && entries.size() == 2 && entries[0]->pole == entries[1]->pole)
            return lineFault(entries[1]->line, QStringLiteral("item %1 scores the pole %2 for both \"a\" and \"b\".")
                                                   .arg(item)
                                                   .arg(poleName(entries[1]->pole)));

    // Items per scale.
    int items[4] = {}, wordPairItems[4] = {};
    for (const auto& [item, entries] : byItem) {
        // All entries of an item are on one scale by the check above, so the first entry's pole
        // decides the item's scale.
        const int scale = scaleOf(entries[0]->pole);
        ++items[scale];
        if (formGWordPair(item))
            ++wordPairItems[scale];
    }
    for (int s = 0; s < 4; ++s) {
        if (items[s] != kScaleItems[part][s])
            return QStringLiteral("Scale %1 of the %2: %3 items; the key needs %4.")
                .arg(scaleName(s), keyName(part))
                .arg(items[s])
                .arg(kScaleItems[part][s]);
        if (wordPairItems[s] != kScaleWordPairs[part][s])
            return QStringLiteral("Scale %1 of the %2: %3 items in the word-pair section (27 to 71); the key needs %4.")
                .arg(scaleName(s), keyName(part))
                .arg(wordPairItems[s])
                .arg(kScaleWordPairs[part][s]);
    }

    const auto& table = key.table[part];

    // Per pole: entries by weight, inside and outside the word-pair
    // section, and the most a pole can reach on one sheet.
    for (int p = 0; p < 8; ++p) {
        int n2 = 0, n1 = 0, wp2 = 0, wp1 = 0;
        for (const auto& [item, entries] : byItem)
            for (const FormGEntry* e : entries)
                if (e->pole == p) {
                    (e->weight == 2 ? n2 : n1) += 1;
                    if (formGWordPair(item))
                        (e->weight == 2 ? wp2 : wp1) += 1;
                }
        // Both maxima start from the male T start value, so they compare directly with
        // kPoleShapes. Example: male T's 12 entries of weight 2 and 8 of weight 1 give 24 + 8 + 1
        // = 33.
        const int start = part == 0 && p == PoleT ? kMaleStartT : 0;
        int maximum = start, wordPairMaximum = start;
        for (int item = 1; item <= 96; ++item) {
            int best = 0;
            // Item 17 mirrors ApplyFormGKey: box 17's answer scores, and box 97's answer scores as
            // well when it differs. Code 0 is included so an empty box is tried too.
            if (item == 17) {
                for (int c17 = 0; c17 <= 3; ++c17)
                    for (int c97 = 0; c97 <= 3; ++c97) {
                        int points = table[17][c17].pole == p ? table[17][c17].weight : 0;
                        if (c97 != c17 && table[17][c97].pole == p)
                            points += table[17][c97].weight;
                        best = std::max(best, points);
                    }
            } else {
                // Other items score one answer at most, so the best weight any answer gives the
                // pole is its contribution.
                for (int code = 1; code <= 3; ++code)
                    if (table[item][code].pole == p)
                        best = std::max(best, table[item][code].weight);
            }
            maximum += best;
            if (formGWordPair(item))
                wordPairMaximum += best;
        }
        const PoleShape& want = kPoleShapes[part][p];
        const QString pole = QStringLiteral("Pole %1 of the %2: ").arg(poleName(static_cast<Pole>(p)), keyName(part));
        auto need = [&pole](const QString& what, int has, int needs) {
            return pole + QStringLiteral("%1 %2; the key needs %3.").arg(has).arg(what).arg(needs);
        };
        if (n2 != want.weight2)
            return need(QStringLiteral("entries of weight 2"), n2, want.weight2);
        if (n1 != want.weight1)
            return need(QStringLiteral("entries of weight 1"), n1, want.weight1);
        if (wp2 != want.wordPair2)
            return need(QStringLiteral("word-pair entries of weight 2"), wp2, want.wordPair2);
        if (wp1 != want.wordPair1)
            return need(QStringLiteral("word-pair entries of weight 1"), wp1, want.wordPair1);
        if (maximum != want.maximum)
            return need(QStringLiteral("points at most on one sheet"), maximum, want.maximum);
        if (wordPairMaximum != want.wordPairMaximum)
            return need(QStringLiteral("word-pair points at most on one sheet"), wordPairMaximum, want.wordPairMaximum);
    }

    // Shapes of the plain items.
    ItemShapes shapes;
    for (const auto& [item, entries] : byItem) {
        if (special(item))
            continue;
        if (entries.size() == 2) {
            ++shapes.both;
            // Two weights of 1 or 2 sum to 4 (both weight 2), 2 (both weight 1) or 3 (mixed).
            const int w = entries[0]->weight + entries[1]->weight;
            (w == 4 ? shapes.both2 : w == 2 ? shapes.both1 : shapes.mixed) += 1;
        } else {
            (entries[0]->answers == kA ? shapes.onlyA : shapes.onlyB) += 1;
        }
    }
    const ItemShapes& want = kItemShapes[part];
    // All six counts are compared at once, and the fault text reports every count found against
    // every count needed.
    if (shapes != want)
        return QStringLiteral("Items of the %1: %2 where \"a\" and \"b\" score the two poles (%3 of weight 2 on both, "
                              "%4 of weight 1 on both, %5 mixed), %6 where only \"a\" scores, %7 where only \"b\" "
                              "scores; the key needs %8 (%9, %10, %11), %12 and %13.")
            .arg(keyName(part))
            .arg(shapes.both)
            .arg(shapes.both2)
            .arg(shapes.both1)
            .arg(shapes.mixed)
            .arg(shapes.onlyA)
            .arg(shapes.onlyB)
            .arg(want.both)
            .arg(want.both2)
            .arg(want.both1)
            .arg(want.mixed)
            .arg(want.onlyA)
            .arg(want.onlyB);
    return {};
}

// How the male and female keys differ on the T/F items.
QString checkGenderDifference(const FormGKey& key)
{
    GenderDifference d;
    for (int item = 1; item <= 96; ++item) {
        const auto& m = key.table[0][item];
        const auto& f = key.table[1][item];
        // An entry counts for T/F when it scores (weight not 0) a pole of scale 2.
        auto tf = [](const KeyPoints& p) { return p.weight && scaleOf(p.pole) == 2; };
        bool any = false, mAny = false, fAny = false, samePoles = true, sameWeights = true;
        for (int code = 1; code <= 3; ++code) {
            any = any || tf(m[code]) || tf(f[code]);
            mAny = mAny || m[code].weight;
            fAny = fAny || f[code].weight;
            // A code scored by one key and not the other, or scored to different poles, marks the
            // poles as differing. Weights are compared only on codes where the poles agree.
            if ((m[code].weight != 0) != (f[code].weight != 0) || (m[code].weight && m[code].pole != f[code].pole))
                samePoles = false;
            else if (m[code].weight != f[code].weight)
                sameWeights = false;
        }
        // Items with no T/F entry under either key are left out of every count.
        if (!any)
            continue;
        // The first test that matches classifies the item, so an item scored only by the female
        // key counts there even if other differences exist.
        if (!mAny)
            ++d.femaleOnly;
        else if (!fAny)
            ++d.maleOnly;
        else if (!samePoles)
            ++d.poleOrAnswer;
        else if (!sameWeights)
            ++d.weightOnly;
        else
            ++d.alike;
    }
    if (d == kGenderDifference)
        return {};
    const GenderDifference& w = kGenderDifference;
    return QStringLiteral("The T/F items of the male and female keys: %1 alike, %2 differing only by weight, %3 by the "
                          "pole or the answer that scores, %4 scored only by the female key, %5 only by the male key; "
                          "the key needs %6, %7, %8, %9 and %10.")
        .arg(d.alike)
        .arg(d.weightOnly)
        .arg(d.poleOrAnswer)
        .arg(d.femaleOnly)
        .arg(d.maleOnly)
        .arg(w.alike)
        .arg(w.weightOnly)
        .arg(w.poleOrAnswer)
        .arg(w.femaleOnly)
        .arg(w.maleOnly);
}

template <class Key>
KeyFile<Key> readKey(const QString& folder, const QString& fileName, const QString& what,
                     std::optional<Key> (*parse)(const QByteArray&, QString*))
{
    KeyFile<Key> out;
    const QString path = Paths::resolve(folder, fileName);
    const QFileInfo info(path);
    // Nothing is read or parsed when the file is missing; the caller gets only the message.
    if (!info.isFile()) {
        out.message = QStringLiteral("The %1 \"%2\" is not installed. The program looked for it in the folder \"%3\". "
                                     "The answer sheet cannot be scored without it.")
                          .arg(what, fileName, folder);
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.message = QStringLiteral("The %1 \"%2\" in the folder \"%3\" cannot be read: %4.")
                          .arg(what, info.fileName(), folder, f.errorString());
        return out;
    }
    QString fault;
    // parse writes the fault text only when it refuses the key; the message below then puts it
    // after a blank line.
    out.key = parse(f.readAll(), &fault);
    if (!out.key)
        out.message = QStringLiteral("The %1 \"%2\" in the folder \"%3\" is refused.\n\n%4")
                          .arg(what, info.fileName(), folder, fault);
    return out;
}

} // namespace

SheetAnswers firstPassAnswers()
{
    SheetAnswers a;
    // Slot 1 is the first keying pass. Items run to 97 so that Form G's second box for item 17 is
    // included.
    for (int item = 1; item <= 97; ++item)
        a[item] = Global::answers.gAnswerSheet[item][1];
    return a;
}

// ---- Form M -----------------------------------------------------------------

std::optional<FormMKey> parseFormMKey(const QByteArray& text, QString* fault)
{
    // Records why the key is refused, when the caller asked for a reason, and yields an empty
    // result so each fault returns at once.
    auto refuse = [fault](const QString& why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    // Indexed by item 1 to 93; element 0 is unused.
    std::array<Pole, 94> aPole{};
    // A line number of 0 marks an item not yet keyed; it catches both duplicates here and missing
    // items after the loop.
    std::array<int, kFormMItems + 1> lineOf{};
    for (const Line& l : fieldLines(text)) {
        if (l.fields.size() != 3)
            return refuse(lineFault(l.number, QStringLiteral("three fields are needed (item, scale, pole scored by "
                                                             "\"a\"), not %1.")
                                                  .arg(l.fields.size())));
        const int item = number(l.fields[0], 1, kFormMItems);
        if (item < 0)
            return refuse(lineFault(l.number, QStringLiteral("the item must be a number from 1 to 93, not %1.")
                                                  .arg(quoted(l.fields[0]))));
        int scale = -1;
        for (int s = 0; s < 4; ++s)
            if (l.fields[1].size() == 2 && l.fields[1][0] == kScales[s].first && l.fields[1][1] == kScales[s].second)
                scale = s;
        if (scale < 0)
            return refuse(lineFault(l.number, QStringLiteral("the scale must be EI, SN, TF or JP, not %1.")
                                                  .arg(quoted(l.fields[1]))));
        const int pole = poleFromText(l.fields[2]);
        // The pole must belong to the scale named on the same line.
        if (pole < 0 || scaleOf(static_cast<Pole>(pole)) != scale)
            return refuse(lineFault(l.number, QStringLiteral("the pole scored by \"a\" must be %1 or %2, not %3.")
                                                  .arg(QChar::fromLatin1(kScales[scale].first))
                                                  .arg(QChar::fromLatin1(kScales[scale].second))
                                                  .arg(quoted(l.fields[2]))));
        if (lineOf[item])
            return refuse(lineFault(l.number, QStringLiteral("item %1 is already keyed on line %2.").arg(item).arg(lineOf[item])));
        lineOf[item] = l.number;
        aPole[item] = static_cast<Pole>(pole);
    }
    // The counts run only after every line is read, so a duplicate or malformed line is reported
    // before a missing item.
    int items[4] = {}, wordPairs[4] = {};
    for (int item = 1; item <= kFormMItems; ++item) {
        if (!lineOf[item])
            return refuse(QStringLiteral("Item %1 is missing.").arg(item));
        const int s = scaleOf(aPole[item]);
        ++items[s];
        if (item >= kFormMWordPairFirst && item <= kFormMWordPairLast)
            ++wordPairs[s];
    }
    for (int s = 0; s < 4; ++s) {
        if (items[s] != kFormMScaleItems[s])
            return refuse(QStringLiteral("Scale %1: %2 items; the key needs %3.").arg(scaleName(s)).arg(items[s]).arg(kFormMScaleItems[s]));
        if (wordPairs[s] != kFormMScaleWordPairs[s])
            return refuse(QStringLiteral("Scale %1: %2 items in the word-pair section (27 to 73); the key needs %3.")
                              .arg(scaleName(s))
                              .arg(wordPairs[s])
                              .arg(kFormMScaleWordPairs[s]));
    }
    // The key is built only from a file that passed every check above.
    return makeFormMKey(aPole);
}

FormMKey makeFormMKey(const std::array<Pole, 94>& aPole)
{
    FormMKey key;
    key.aPole = aPole;
    for (int item = 1; item <= kFormMItems; ++item) {
        // Form M scores weight 1 for "a" on its pole and for "b" on the partner pole. Codes 0 and
        // 3 keep the table's default entries.
        key.table[item][1] = {aPole[item], 1};
        key.table[item][2] = {otherPole(aPole[item]), 1};
    }
    return key;
}

Counts ApplyFormMKey(const FormMKey& key, const SheetAnswers& answers)
{
    // Table lookups without branches: the answers of a sheet are
    // unpredictable.
    Counts c;
    for (int item = 1; item <= kFormMItems; ++item) {
        // Example: an item whose "a" pole is p, answered "b", looks up code 2 and adds 1 to raw[p
        // ^ 1].
        const KeyPoints& p = key.table[item][answerCode(answers[item])];
        c.raw[p.pole] += p.weight;
        if (item >= kFormMWordPairFirst && item <= kFormMWordPairLast)
            c.wordPair[p.pole] += p.weight;
    }
    return c;
}

// ---- Form G -----------------------------------------------------------------

std::optional<FormGKey> parseFormGKey(const QByteArray& text, QString* fault)
{
    auto refuse = [fault](const QString& why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    FormGKey key;
    for (const Line& l : fieldLines(text)) {
        if (l.fields.size() != 5)
            return refuse(lineFault(l.number, QStringLiteral("five fields are needed (part, item, answers, pole, "
                                                             "weight), not %1.")
                                                  .arg(l.fields.size())));
        FormGEntry e;
        e.line = l.number;
        const QByteArray& part = l.fields[0];
        if (part == "common")
            e.part = FormGEntry::Common;
        else if (part == "male")
            e.part = FormGEntry::Male;
        else if (part == "female")
            e.part = FormGEntry::Female;
        else
            return refuse(lineFault(l.number, QStringLiteral("the part must be common, male or female, not %1.").arg(quoted(part))));
        const QByteArray& item = l.fields[1];
        // Plain "17" is refused below: item 17 must be written "17+97", since its entries also key
        // box 97.
        e.item = item == "17+97" ? 17 : number(item, 1, 96);
        if (e.item < 0 || (e.item == 17 && item != "17+97"))
            return refuse(lineFault(l.number, QStringLiteral("the item must be a number from 1 to 96 (item 17 as "
                                                             "17+97), not %1.")
                                                  .arg(quoted(item))));
        const QByteArray& answers = l.fields[2];
        // Only the four texts a, b, c and bc are accepted; anything else leaves 0 and is refused.
        e.answers = answers == "a" ? kA : answers == "b" ? kB : answers == "c" ? kC : answers == "bc" ? kB | kC : 0;
        if (!e.answers)
            return refuse(lineFault(l.number, QStringLiteral("the answers must be a, b, c or bc, not %1.").arg(quoted(answers))));
        const int pole = poleFromText(l.fields[3]);
        if (pole < 0)
            return refuse(lineFault(l.number, QStringLiteral("the pole must be one of E, I, S, N, T, F, J, P, not %1.")
                                                  .arg(quoted(l.fields[3]))));
        e.pole = static_cast<Pole>(pole);
        e.weight = number(l.fields[4], 1, 2);
        if (e.weight < 0)
            return refuse(lineFault(l.number, QStringLiteral("the weight must be 1 or 2, not %1.").arg(quoted(l.fields[4]))));

        // Male and female entries exist only on the T/F scale; every other scale is common to both
        // keys.
        if (e.part != FormGEntry::Common && scaleOf(e.pole) != 2)
            return refuse(lineFault(l.number, QStringLiteral("only the T/F scale has male and female entries.")));
        // Items 94 and 96 score nothing, and item 70 scores only under the female key; together
        // these give the item totals in kScaleItems.
        if (e.item == 94 || e.item == 96)
            return refuse(lineFault(l.number, QStringLiteral("item %1 scores nothing.").arg(e.item)));
        if (e.item == 70 && e.part != FormGEntry::Female)
            return refuse(lineFault(l.number, QStringLiteral("item 70 scores nothing under the male key.")));
        // "c" may appear only on the special items; that is why single-entry plain items can be
        // only "a" or only "b".
        if ((e.answers & kC) && !special(e.item))
            return refuse(lineFault(l.number, QStringLiteral("\"c\" scores only on the items 14, 17+97, 81 and 93.")));
        key.entries.push_back(e);
    }
    // Builds both tables first, since checkKeyPart's maxima are read from key.table.
    key = makeFormGKey(std::move(key.entries));
    for (int part = 0; part < 2; ++part) {
        const QString why = checkKeyPart(key, part);
        if (!why.isEmpty())
            return refuse(why);
    }
    // The gender comparison runs only after both parts pass their own checks.
    const QString why = checkGenderDifference(key);
    if (!why.isEmpty())
        return refuse(why);
    return key;
}

FormGKey makeFormGKey(std::vector<FormGEntry> entries)
{
    FormGKey key;
    key.entries = std::move(entries);
    for (int part = 0; part < 2; ++part) {
        const FormGEntry::Part own = part == 0 ? FormGEntry::Male : FormGEntry::Female;
        // makeFormGKey does not check for duplicates; a later entry for the same code overwrites
        // an earlier one. parseFormGKey refuses such keys before this.
        for (const FormGEntry& e : key.entries)
            if (e.part == FormGEntry::Common || e.part == own)
                for (int code = 1; code <= 3; ++code)
                    if (e.answers & (1u << (code - 1)))
                        key.table[part][e.item][code] = {e.pole, e.weight};
    }
    return key;
}

Counts ApplyFormGKey(const FormGKey& key, KeyPart part, const SheetAnswers& answers)
{
    Counts c;
    if (part == KeyPart::Male) {
        // The start value is set before the items, so it is part of both totals.
        c.raw[PoleT] = kMaleStartT;
        c.wordPair[PoleT] = kMaleStartT;
    }
    const auto& table = key.table[part == KeyPart::Male ? 0 : 1];
    for (int item = 1; item <= 96; ++item) {
        const KeyPoints& p = table[item][answerCode(answers[item])];
        c.raw[p.pole] += p.weight;
        if (formGWordPair(item))
            c.wordPair[p.pole] += p.weight;
    }
    // Box 97 is item 17's second box: a different answer there scores too.
    const int c17 = answerCode(answers[17]);
    const int c97 = answerCode(answers[97]);
    // An equal answer in both boxes scores once. Example: "a" in 17 and "c" in 97 add both
    // entries' points. Box 97's points go into raw only, as item 17 is outside the word-pair
    // section.
    if (c97 != c17) {
        const KeyPoints& p = table[17][c97];
        c.raw[p.pole] += p.weight;
    }
    return c;
}

// ---- Reading the files ------------------------------------------------------

KeyFile<FormMKey> readFormMKey(const QString& folder)
{
    return readKey<FormMKey>(folder, kFormMKeyFile, QStringLiteral("Form M answer key"), parseFormMKey);
}

KeyFile<FormGKey> readFormGKey(const QString& folder)
{
    return readKey<FormGKey>(folder, kFormGKeyFile, QStringLiteral("Form G answer key"), parseFormGKey);
}

// ---- Into the hand-back record ----------------------------------------------

void storeResult(Global::ScoringResult& r, Form form, const Counts& c)
{
    // Pole index p goes to the p-th field: E, I, S, N, T, F, J and P raw points in that order, and
    // the same for the word-pair points.
    int* raw[8] = {&r.gERaw, &r.gIRaw, &r.gSRaw, &r.gNRaw, &r.gTRaw, &r.gFRaw, &r.gJRaw, &r.gPRaw};
    int* wordPair[8] = {&r.gERawDiscrep, &r.gIRawDiscrep, &r.gSRawDiscrep, &r.gNRawDiscrep,
                        &r.gTRawDiscrep, &r.gFRawDiscrep, &r.gJRawDiscrep, &r.gPRawDiscrep};
    for (int p = 0; p < 8; ++p) {
        *raw[p] = c.raw[p];
        *wordPair[p] = c.wordPair[p];
    }
    QString* letter[4] = {&r.gEI, &r.gSN, &r.gTF, &r.gJP};
    int* score[4] = {&r.gEIScore, &r.gSNScore, &r.gTFScore, &r.gJPScore};
    int* inconsistency[4] = {&r.gEIDiscrep, &r.gSNDiscrep, &r.gTFDiscrep, &r.gJPDiscrep};
    // Scale s is read from poles 2s and 2s + 1; ComputePreference's letter, score and
    // inconsistency go straight into the record.
    for (int s = 0; s < 4; ++s) {
        const Preference pref =
            ComputePreference(form, kScales[s], c.raw[2 * s], c.raw[2 * s + 1], c.wordPair[2 * s], c.wordPair[2 * s + 1]);
        *letter[s] = QString(pref.letter);
        *score[s] = pref.score;
        *inconsistency[s] = pref.inconsistency;
    }
}

} // namespace Scoring

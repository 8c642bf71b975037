/*
 * Maps a row's four scale letters to the keys a report shows and sorts by. A letter set holds each
 * scale's pole as letterSet / kScaleWeight[scale] % 3: 0 or 1 for the two letters, 2 when the
 * letter is missing. poleOf turns a row's value into that pole. typeBySet, built once, links
 * complete sets to CodeTables type indices for typeOfLetters and lettersOfType. derivedKey and
 * derivedOrder give the keys and their display order, and derivedOrderSql lets SQL sort rows in
 * that same order.
 */
#include "output/ReportKeys.h"

#include "shared/CodeTables.h"

namespace Report {
namespace {

const char kPoles[4][2] = {{'E', 'I'}, {'S', 'N'}, {'T', 'F'}, {'J', 'P'}};

// Only ASCII A-Z is folded, so comparisons here ignore case for Latin letters and are ordinal for
// everything else.
char16_t folded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

int poleAt(int letterSet, int scale)
{
    return letterSet / kScaleWeight[size_t(scale)] % 3;
}

// The TypeIndex of each letter set, -1 where a letter is missing.
const std::array<int, kLetterSets>& typeBySet()
{
    static const std::array<int, kLetterSets> table = [] {
        std::array<int, kLetterSets> t{};
        for (int set = 0; set < kLetterSets; ++set) {
            QString name;
            // The loop stops at the first missing letter, so any set lacking a letter gives a name
            // shorter than four and gets -1.
            for (int i = 0; i < 4 && poleAt(set, i) < 2; ++i)
                name += QLatin1Char(kPoles[i][poleAt(set, i)]);
            const auto ti = name.size() == 4 ? CodeTables::typeIndexOf(name) : std::nullopt;
            t[size_t(set)] = ti ? int(*ti) : -1;
        }
        return t;
    }();
    return table;
}

} // namespace

int poleOf(int scale, const QVariant& value)
{
    // Only a one-character string counts; a number, a null value or longer text such as "EI" is
    // pole 2, while "e" and "E" both give pole 0 on scale 0.
    if (value.typeId() != QMetaType::QString)
        return 2;
    const QString s = value.toString();
    if (s.size() != 1)
        return 2;
    const char16_t c = folded(s[0].unicode());
    for (int pole = 0; pole < 2; ++pole)
        if (c == folded(char16_t(kPoles[scale][pole])))
            return pole;
    return 2;
}

QString scaleLetters(int scale)
{
    return QString(QLatin1Char(kPoles[scale][0])) + QLatin1Char(kPoles[scale][1]);
}

int scaleNamed(QStringView column)
{
    for (int scale = 0; scale < 4; ++scale)
        if (compareText(column, scaleLetters(scale)) == 0)
            return scale;
    return -1;
}

bool isLetterColumn(QStringView column)
{
    // "YEI" or "pei" lose their first character and are read as "EI"; any other name must itself
    // be a scale's two letters.
    if (column.size() == 3 && (folded(column[0].unicode()) == u'y' || folded(column[0].unicode()) == u'p'))
        column = column.mid(1);
    return scaleNamed(column) >= 0;
}

int typeOfLetters(int letterSet)
{
    // A set out of range has no type and gives -1.
    return letterSet >= 0 && letterSet < kLetterSets ? typeBySet()[size_t(letterSet)] : -1;
}

int lettersOfType(int typeIndex)
{
    // A negative index matches nothing and gives kNoLetters; a valid one finds the single complete
    // set typeBySet gave that index.
    for (int set = 0; set < kLetterSets; ++set)
        if (typeIndex >= 0 && typeBySet()[size_t(set)] == typeIndex)
            return set;
    return kNoLetters;
}

const std::array<int, 16>& typeTableOrder()
{
    // ISTJ ISFJ INFJ INTJ / ISTP ISFP INFP INTP / ESTP ESFP ENFP ENTP / ESTJ ESFJ ENFJ ENTJ
    static const std::array<int, 16> order = {14, 12, 8, 10, 15, 13, 9, 11, 7, 5, 1, 3, 6, 4, 0, 2};
    return order;
}

QString derivedKey(Derived d, int letterSet)
{
    if (letterSet < 0 || letterSet >= kLetterSets)
        return {};
    const auto has = [&](int scale) { return poleAt(letterSet, scale) < 2; };
    const auto letter = [&](int scale) { return QLatin1Char(kPoles[scale][poleAt(letterSet, scale)]); };
    switch (d) {
    case Derived::None:
        return {};
    case Derived::Type:
        if (!(has(0) && has(1) && has(2) && has(3)))
            return {};
        return QString(letter(0)) + letter(1) + letter(2) + letter(3);
    case Derived::Temperament: {
        // S with J or P, N with T or F.
        if (!has(1))
            return {};
        // S (pole 0) pairs with the J/P scale and N with the T/F scale: S with J gives "SJ", N
        // with T gives "NT", and a missing partner letter gives an empty key.
        const int second = poleAt(letterSet, 1) == 0 ? 3 : 2;
        return has(second) ? QString(letter(1)) + letter(second) : QString();
    }
    case Derived::Pair:
        return has(1) && has(2) ? QString(letter(1)) + letter(2) : QString();
    case Derived::Dominant: {
        // E..J and I..P lead with T or F, E..P and I..J with S or N.
        if (!has(0) || !has(3))
            return {};
        const bool judging = (poleAt(letterSet, 0) == 0) == (poleAt(letterSet, 3) == 0);
        const int function = judging ? 2 : 1;
        return has(function) ? QString(letter(0)) + letter(function) : QString();
    }
    }
    return {};
}

QString typeShown(int letterSet)
{
    if (letterSet < 0 || letterSet >= kLetterSets)
        letterSet = kNoLetters;
    // Missing letters show as "_": E, T and J with no S/N letter gives "E_TJ".
    QString t(4, u'_');
    for (int scale = 0; scale < 4; ++scale)
        if (const int pole = poleAt(letterSet, scale); pole < 2)
            t[scale] = QLatin1Char(kPoles[scale][pole]);
    return t;
}

const QStringList& derivedOrder(Derived d)
{
    static const QStringList types = [] {
        QStringList t;
        for (int ti : typeTableOrder())
            t << derivedKey(Derived::Type, lettersOfType(ti));
        return t;
    }();
    static const QStringList temperaments = {QStringLiteral("SJ"), QStringLiteral("SP"), QStringLiteral("NF"), QStringLiteral("NT")};
    static const QStringList pairs = {QStringLiteral("ST"), QStringLiteral("SF"), QStringLiteral("NF"), QStringLiteral("NT")};
    static const QStringList dominants = {QStringLiteral("ES"), QStringLiteral("IS"), QStringLiteral("EN"), QStringLiteral("IN"),
                                          QStringLiteral("ET"), QStringLiteral("IT"), QStringLiteral("EF"), QStringLiteral("IF")};
    static const QStringList none;
    switch (d) {
    case Derived::Type: return types;
    case Derived::Temperament: return temperaments;
    case Derived::Pair: return pairs;
    case Derived::Dominant: return dominants;
    case Derived::None: break;
    }
    return none;
}

QString derivedOrderSql(Derived d, const std::array<QString, 4>& letters)
{
    // The row's letter set, worked out by SQL as poleOf does, picks its
    // place from a table of all 81 sets, one character each ('A' first).
    QStringList set;
    // Each term is the SQL counterpart of poleOf: UPPER ignores case, and anything but the scale's
    // two letters, NULL and longer text included, counts as pole 2.
    for (int i = 0; i < 4; ++i)
        set << QStringLiteral("%1 * (CASE UPPER(%2) WHEN '%3' THEN 0 WHEN '%4' THEN 1 ELSE 2 END)")
                   .arg(kScaleWeight[size_t(i)])
                   .arg(letters[size_t(i)], QString(QLatin1Char(kPoles[i][0])), QString(QLatin1Char(kPoles[i][1])));
    const QStringList& order = derivedOrder(d);
    QString places;
    for (int s = 0; s < kLetterSets; ++s) {
        // A key not in the order, such as the empty key of an incomplete set, gets the character
        // after the last place, so those rows sort after every listed key; for types that is 'A' +
        // 16.
        const qsizetype at = order.indexOf(derivedKey(d, s));
        places += QLatin1Char(char('A' + (at < 0 ? order.size() : at)));
    }
    // substr counts from 1, hence 1 plus the set's number.
    return QStringLiteral("substr('%1', 1 + %2, 1)").arg(places, set.join(QStringLiteral(" + ")));
}

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a[i].unicode()), y = folded(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "E" comes before "EI", and
    // "ei" equals "EI".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace Report

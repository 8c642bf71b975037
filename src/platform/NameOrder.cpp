#include "platform/NameOrder.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>

namespace NameOrder {
namespace {

// Letters read as Latin letters that carry no accent to take off: they do
// not decompose, so they are named here.
struct Letter {
    char32_t from;
    const char* to;
};
constexpr Letter kLetters[] = {
    {0x00C6, "ae"}, {0x00E6, "ae"}, // Æ æ
    {0x00D0, "d"},  {0x00F0, "d"},  // Ð ð
    {0x00D8, "o"},  {0x00F8, "o"},  // Ø ø
    {0x00DE, "th"}, {0x00FE, "th"}, // Þ þ
    {0x00DF, "ss"}, {0x1E9E, "ss"}, // ß ẞ
    {0x0110, "d"},  {0x0111, "d"},  // Đ đ
    {0x0126, "h"},  {0x0127, "h"},  // Ħ ħ
    {0x0131, "i"},                  // ı
    {0x0141, "l"},  {0x0142, "l"},  // Ł ł
    {0x014A, "n"},  {0x014B, "n"},  // Ŋ ŋ
    {0x0152, "oe"}, {0x0153, "oe"}, // Œ œ
    {0x0166, "t"},  {0x0167, "t"},  // Ŧ ŧ
};

using Folded = QVarLengthArray<char32_t, 4>;

constexpr char32_t smallAscii(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool appendLetter(char32_t c, Folded& out)
{
    for (const Letter& l : kLetters)
        if (l.from == c) {
            for (const char* t = l.to; *t; ++t)
                out.append(char32_t(*t));
            return true;
        }
    return false;
}

class Utf16Reader {
public:
    explicit Utf16Reader(QStringView s) : m_s(s) {}
    bool next(char32_t& c)
    {
        if (m_at == m_s.size())
            return false;
        const char16_t u = m_s[m_at++].unicode();
        if (QChar::isHighSurrogate(u) && m_at < m_s.size() && QChar::isLowSurrogate(m_s[m_at].unicode()))
            c = QChar::surrogateToUcs4(u, m_s[m_at++].unicode());
        else
            c = u;
        return true;
    }

private:
    QStringView m_s;
    qsizetype m_at = 0;
};

// The rule for one character: its compatibility decomposition without the
// marks that sit on a letter, each part in small letters, the letters of
// kLetters spelled out.
void foldSlowly(char32_t c, Folded& out)
{
    if (c < 0x80) {
        out.append(smallAscii(c));
        return;
    }
    if (appendLetter(c, out))
        return;
    const QString parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    Utf16Reader read(parts);
    for (char32_t p = 0; read.next(p);) {
        if (QChar::category(p) == QChar::Mark_NonSpacing)
            continue;
        const char32_t small = p < 0x80 ? smallAscii(p) : QChar::toCaseFolded(p);
        if (!appendLetter(small, out))
            out.append(small);
    }
}

// The rule's answers for the characters of the Basic Multilingual Plane,
// worked out once for each block of 128 when one of them is first met.
struct Entry {
    std::array<char32_t, 3> folded{};
    qint8 size = -1; // -1: longer than three, worked out each time
};
constexpr int kBlock = 128;
using Block = std::array<Entry, kBlock>;
constexpr int kBlocks = 0x10000 / kBlock;

const Entry& entryOf(char32_t c)
{
    static std::array<std::once_flag, kBlocks> made;
    static std::array<std::unique_ptr<Block>, kBlocks> blocks;
    const size_t b = c / kBlock;
    std::call_once(made[b], [b] {
        auto block = std::make_unique<Block>();
        for (int i = 0; i < kBlock; ++i) {
            Folded f;
            foldSlowly(char32_t(b * kBlock + size_t(i)), f);
            Entry& e = (*block)[size_t(i)];
            if (f.size() <= qsizetype(e.folded.size())) {
                std::copy(f.cbegin(), f.cend(), e.folded.begin());
                e.size = qint8(f.size());
            }
        }
        blocks[b] = std::move(block);
    });
    return (*blocks[b])[c % kBlock];
}

void fold(char32_t c, Folded& out)
{
    if (c < 0x80) {
        out.append(smallAscii(c));
        return;
    }
    if (c < 0x10000) {
        const Entry& e = entryOf(c);
        if (e.size >= 0) {
            out.append(e.folded.data(), e.size);
            return;
        }
    }
    foldSlowly(c, out);
}

class Utf8Reader {
public:
    Utf8Reader(const char* s, qsizetype n) : m_p(reinterpret_cast<const uchar*>(s)), m_end(m_p + n) {}
    bool next(char32_t& c)
    {
        if (m_p == m_end)
            return false;
        const uchar lead = *m_p++;
        if (lead < 0x80) {
            c = lead;
            return true;
        }
        int more = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0)
            more = 1, least = 0x80, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            more = 2, least = 0x800, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            more = 3, least = 0x10000, c = lead & 0x07;
        c = more ? c : 0xFFFD;
        const uchar* p = m_p;
        for (int i = 0; i < more; ++i) {
            if (p == m_end || (*p & 0xC0) != 0x80)
                return c = 0xFFFD, true;
            c = (c << 6) | (*p++ & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return c = 0xFFFD, true;
        m_p = p;
        return true;
    }

private:
    const uchar* m_p;
    const uchar* m_end;
};

// The folded characters of a text, one at a time.
template <typename Reader>
class Folding {
public:
    explicit Folding(Reader r) : m_reader(r) {}
    bool next(char32_t& c)
    {
        while (m_at == m_folded.size()) {
            char32_t raw;
            if (!m_reader.next(raw))
                return false;
            m_folded.clear();
            m_at = 0;
            fold(raw, m_folded);
        }
        c = m_folded[m_at++];
        return true;
    }

private:
    Reader m_reader;
    Folded m_folded;
    qsizetype m_at = 0;
};

template <typename A, typename B>
int compareFolded(A a, B b)
{
    Folding<A> x(a);
    Folding<B> y(b);
    for (;;) {
        char32_t cx = 0, cy = 0;
        const bool hx = x.next(cx), hy = y.next(cy);
        if (!hx || !hy)
            return hx == hy ? 0 : hx ? 1 : -1;
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
}

// Whether a code unit continues a character begun before it (a UTF-8
// continuation byte, the low half of a UTF-16 surrogate pair).
bool continues(uchar c)
{
    return (c & 0xC0) == 0x80;
}
bool continues(char16_t c)
{
    return QChar::isLowSurrogate(c);
}

// The answer when the texts' leading characters decide it: characters
// alike (folded alike, whatever they are) up to plain ASCII letters that
// differ, or up to the end of one text while the other goes on with plain
// ASCII. Otherwise nothing, and *same says how many leading code units
// fold alike, up to the start of a character; the rest compares on its
// own, each character folding by itself.
template <typename Char>
std::optional<int> leadingAnswer(const Char* a, qsizetype na, const Char* b, qsizetype nb, qsizetype* same)
{
    const qsizetype n = std::min(na, nb);
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char32_t x = char32_t(a[i]), y = char32_t(b[i]);
        if (x == y)
            continue;
        if ((x | y) >= 0x80)
            break;
        const char32_t fx = smallAscii(x), fy = smallAscii(y);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    if (i == n && na == nb)
        return 0;
    if (i == n && char32_t(na > nb ? a[n] : b[n]) < 0x80)
        return na < nb ? -1 : 1;
    // A character that may fold to more, or to nothing (a mark): compared
    // whole, from where it begins.
    while (i > 0 && ((i < na && continues(a[i])) || (i < nb && continues(b[i]))))
        --i;
    *same = i;
    return std::nullopt;
}

} // namespace

QString key(QStringView name)
{
    QString out;
    out.reserve(name.size());
    Folding<Utf16Reader> f{Utf16Reader(name)};
    char32_t c = 0;
    while (f.next(c))
        out.append(QStringView(QChar::fromUcs4(c)));
    return out;
}

QString caseKey(QStringView name)
{
    return name.toString().toCaseFolded();
}

int compare(QStringView a, QStringView b)
{
    qsizetype same = 0;
    if (const auto answer = leadingAnswer(a.utf16(), a.size(), b.utf16(), b.size(), &same))
        return *answer;
    return compareFolded(Utf16Reader(a.mid(same)), Utf16Reader(b.mid(same)));
}

int compareUtf8(const char* a, qsizetype na, const char* b, qsizetype nb)
{
    qsizetype same = 0;
    if (const auto answer = leadingAnswer(reinterpret_cast<const uchar*>(a), na, reinterpret_cast<const uchar*>(b), nb,
                                          &same))
        return *answer;
    return compareFolded(Utf8Reader(a + same, na - same), Utf8Reader(b + same, nb - same));
}

} // namespace NameOrder

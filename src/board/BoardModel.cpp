#include "board/BoardModel.h"

#include "data/Database.h"
#include "platform/Vb.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace Board {
namespace {

static_assert(kBoxCount == BoxMarks::kBoxCount);
constexpr const char* kLetters = BoxMarks::kBoxLetters;
constexpr double kFirstColumnX = 9200;
constexpr double kSecondColumnX = 12300;
constexpr double kLabelStep = 260;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A score as a whole number; an empty one is 0.
int scoreValue(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return static_cast<int>(v.toLongLong());
    case QMetaType::Double: return static_cast<int>(Vb::roundHalfEven(v.toDouble()));
    default: return static_cast<int>(Vb::roundHalfEven(Vb::Val(v.toString())));
    }
}

bool shown(const Person& p, int box, const LetterFlags& show)
{
    return show[static_cast<size_t>(box)] && hasLetter(p, box);
}

// Appends the letter and its score (" 23", "-5"; nothing for 0), when the
// person has the letter and it is shown. Made for tens of thousands of
// captions at a time: no text is made on the way.
void appendPart(QString& out, const Person& p, int box, const LetterFlags& show)
{
    if (!shown(p, box, show))
        return;
    out += boxLetter(box);
    const int score = p.score[static_cast<size_t>(dichotomyOf(box))];
    if (score == 0)
        return;
    char digits[16];
    int n = 0;
    for (long long v = score < 0 ? -static_cast<long long>(score) : score; v > 0; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    out += QLatin1Char(score < 0 ? '-' : ' ');
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

} // namespace

QChar boxLetter(int box)
{
    return QLatin1Char(kLetters[box]);
}

QString dichotomyColumn(int dichotomy)
{
    static const char* const names[4] = {"EI", "SN", "TF", "JP"};
    return QString::fromLatin1(names[dichotomy]);
}

QString scoreColumn(int dichotomy)
{
    return dichotomyColumn(dichotomy) + QStringLiteral("SCORE");
}

int RowTop(int row)
{
    static constexpr int tops[4] = {1000, 3100, 5200, 7300};
    return tops[row - 1];
}

double boxLeft(int box)
{
    return box < 4 ? kLeftColumnX : kRightColumnX;
}

double boxTop(int box)
{
    return RowTop(dichotomyOf(box) + 1);
}

std::optional<int> BoxAt(double left, double top)
{
    for (int b = 0; b < kBoxCount; ++b) {
        const double l = boxLeft(b);
        const double t = boxTop(b);
        if (left >= l && left <= l + kBoxWidth && top >= t && top <= t + kBoxTestHeight)
            return b;
    }
    return std::nullopt;
}

std::optional<QPointF> DropPlace(const QPointF& corner)
{
    if (const auto b = BoxAt(corner.x(), corner.y())) {
        // The corner stays in the box: the label is smaller than the box.
        return QPointF(std::min(corner.x(), boxLeft(*b) + kBoxWidth - kLabelWidth),
                       std::min(corner.y(), boxTop(*b) + kBoxHeight - kLabelHeight));
    }
    // A label touching a box's outline is over it.
    const QRectF label(corner, QSizeF(kLabelWidth, kLabelHeight));
    for (int b = 0; b < kBoxCount; ++b) {
        const QRectF box(boxLeft(b), boxTop(b), kBoxWidth, kBoxHeight);
        if (label.left() <= box.right() && label.right() >= box.left() && label.top() <= box.bottom()
            && label.bottom() >= box.top())
            return std::nullopt;
    }
    return corner;
}

QPointF LabelPlace(int k)
{
    if (k <= kLabelsInFirstColumn)
        return {kFirstColumnX, k * kLabelStep};
    return {kSecondColumnX, (k - kLabelsInFirstColumn) * kLabelStep};
}

std::vector<std::pair<int, int>> LabelsInList(const QRectF& area, int count)
{
    std::vector<std::pair<int, int>> runs;
    // Column c holds labels base + 1 to base + size, label base + j from
    // j steps down.
    const auto column = [&](double x, int base, int size) {
        if (size <= 0 || x > area.right() || x + kLabelWidth < area.left())
            return;
        const int first = std::max(1, static_cast<int>(std::ceil((area.top() - kLabelHeight) / kLabelStep)));
        const int last = std::min(size, static_cast<int>(std::floor(area.bottom() / kLabelStep)));
        if (first <= last)
            runs.emplace_back(base + first, base + last);
    };
    column(kFirstColumnX, 0, std::min(count, kLabelsInFirstColumn));
    column(kSecondColumnX, kLabelsInFirstColumn, count - kLabelsInFirstColumn);
    return runs;
}

bool ShownOnBoard(int audience, const QVariant& printGroup, const QVariant& printIndividual)
{
    switch (audience) {
    case 2: // one group
    case 4: // everyone
        return true;
    case 6: return Database::yes(printGroup);      // chosen groups
    case 7: return Database::yes(printIndividual); // chosen people
    default: return false;
    }
}

bool ShownByTicks(int audience)
{
    return audience == 6 || audience == 7;
}

Person makePerson(qint64 partId, const std::array<QVariant, 4>& dichotomies, const std::array<QVariant, 4>& scores,
                  const QVariant& lastName, const QVariant& gender)
{
    Person p;
    p.partId = partId;
    for (size_t d = 0; d < 4; ++d) {
        const QString v = text(dichotomies[d]);
        if (v.size() == 1) {
            if (v[0] == boxLetter(static_cast<int>(d)))
                p.pole[d] = 0;
            else if (v[0] == boxLetter(static_cast<int>(d) + 4))
                p.pole[d] = 1;
        }
        p.score[d] = scoreValue(scores[d]);
    }
    p.lastName = text(lastName);
    p.male = text(gender) == QLatin1String("M");
    return p;
}

QStringList personColumns()
{
    QStringList c{QStringLiteral("PartID")};
    for (int d = 0; d < 4; ++d)
        c << dichotomyColumn(d);
    for (int d = 0; d < 4; ++d)
        c << scoreColumn(d);
    c << QStringLiteral("LAST_NAME") << QStringLiteral("GENDER");
    return c;
}

Person readPerson(const Database::RowCursor& row, int first)
{
    using Kind = Database::RowCursor::Kind;
    // A letter, or the gender, is one exact text: a blob is read as UTF-8
    // text too, and the text of a number or a null is never one letter.
    // The key is a whole number (the file's row number). A score that is
    // not a whole number, and a last name that is not a text, are read
    // through the row's value, as makePerson reads them.
    Person p;
    p.partId = row.integer(first);
    for (size_t d = 0; d < 4; ++d) {
        const QByteArrayView v = row.bytes(first + 1 + static_cast<int>(d));
        if (v.size() == 1 && v[0] == kLetters[d])
            p.pole[d] = 0;
        else if (v.size() == 1 && v[0] == kLetters[d + 4])
            p.pole[d] = 1;
        const int score = first + 5 + static_cast<int>(d);
        switch (row.kind(score)) {
        case Kind::Null: break;
        case Kind::Integer: p.score[d] = static_cast<int>(row.integer(score)); break;
        default: p.score[d] = scoreValue(row.value(score)); break;
        }
    }
    const int last = first + 9;
    p.lastName = row.kind(last) == Kind::Text ? QString::fromUtf8(row.bytes(last)) : text(row.value(last));
    p.male = row.bytes(first + 10) == QByteArrayView("M");
    return p;
}

namespace {

const QLatin1String kSeparator(" - ");

// The E S T J parts and the separator after them.
void appendBefore(QString& s, const Person& p, const LetterFlags& showLetter)
{
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            s += QLatin1Char(' ');
        appendPart(s, p, i, showLetter);
        any = any || shown(p, i, showLetter);
    }
    if (any)
        s += kSeparator;
}

// The separator and the I N F P parts after it.
void appendAfter(QString& s, const Person& p, const LetterFlags& showLetter)
{
    bool any = false;
    for (int i = 4; i < kBoxCount; ++i)
        any = any || shown(p, i, showLetter);
    if (any)
        s += kSeparator;
    for (int i = 4; i < kBoxCount; ++i) {
        if (i > 4)
            s += QLatin1Char(' ');
        appendPart(s, p, i, showLetter);
    }
}

} // namespace

QString LabelCaption(const Person& p, const LetterFlags& showLetter)
{
    QString s;
    s.reserve(p.lastName.size() + 40);
    appendBefore(s, p, showLetter);
    s += p.lastName;
    appendAfter(s, p, showLetter);
    return s;
}

CaptionParts LabelCaptionParts(const Person& p, const LetterFlags& showLetter)
{
    CaptionParts parts;
    appendBefore(parts.before, p, showLetter);
    parts.name = p.lastName;
    appendAfter(parts.after, p, showLetter);
    return parts;
}

FittedCaption FitCaption(const CaptionParts& parts, const QFont& font, qreal width)
{
    const QString ellipsis(QChar(0x2026));
    FittedCaption fitted{parts.before + parts.name + parts.after, font};
    if (QFontMetricsF(font).horizontalAdvance(fitted.text) <= width)
        return fitted;
    // The name is shortened first; it keeps at least its first letter
    // before the ellipsis while a smaller face can give it that room.
    const qreal smallest = std::max<qreal>(1, font.pointSizeF() * kSmallestCaptionFace);
    for (qreal points = font.pointSizeF();; points -= 0.25) {
        const bool last = points - 0.25 < smallest;
        fitted.font.setPointSizeF(last ? smallest : points);
        const QFontMetricsF fm(fitted.font);
        const qreal room = width - fm.horizontalAdvance(parts.before) - fm.horizontalAdvance(parts.after);
        const qreal nameNeeds = parts.name.isEmpty() ? 0 : fm.horizontalAdvance(parts.name.left(1) + ellipsis);
        if (room >= nameNeeds || last) {
            QString name = fm.elidedText(parts.name, Qt::ElideRight, std::max<qreal>(0, room));
            if (name.isEmpty() && !parts.name.isEmpty())
                name = ellipsis;
            fitted.text = parts.before + name + parts.after;
            return fitted;
        }
    }
}

QString CountText(int n)
{
    return Vb::Str(n).right(3);
}

BoardModel::BoardModel()
{
    m_show.fill(true);
    m_drawn = m_show;
}

void BoardModel::addLabel(Person p)
{
    for (int b = 0; b < kBoxCount; ++b)
        if (hasLetter(p, b))
            ++m_letterCount[static_cast<size_t>(b)];
    m_people.push_back(std::move(p));
    m_places.push_back(LabelPlace(labelCount()));
}

void BoardModel::toggleLetter(int box)
{
    m_show[static_cast<size_t>(box)] = !m_show[static_cast<size_t>(box)];
}

void BoardModel::toggleAlignment()
{
    if (!m_people.empty())
        m_leftJustified = !m_leftJustified;
}

void BoardModel::addToBox(int k, int delta)
{
    const QPointF c = place(k);
    if (const auto b = BoxAt(c.x(), c.y()))
        m_boxTotal[static_cast<size_t>(*b)] += delta;
}

void BoardModel::press(int k, double grabX, double grabY)
{
    if (m_dragged != 0 || k < 1 || k > labelCount())
        return;
    m_dragged = k;
    m_grab = QPointF(grabX, std::round(grabY));
    addToBox(k, -1);
}

void BoardModel::drop(double x, double y)
{
    if (m_dragged == 0)
        return;
    const int k = m_dragged;
    m_dragged = 0;
    if (const auto place = DropPlace(QPointF(x - m_grab.x(), y - m_grab.y())))
        m_places[static_cast<size_t>(k - 1)] = *place;
    addToBox(k, 1);
}

void BoardModel::giveBack()
{
    if (m_dragged == 0)
        return;
    const int k = m_dragged;
    m_dragged = 0;
    addToBox(k, 1);
}

std::vector<BoxMarks::Placed> BoardModel::placedMarks() const
{
    std::vector<BoxMarks::Placed> out;
    for (int k = 1; k <= labelCount(); ++k) {
        const QPointF c = place(k);
        if (const auto b = BoxAt(c.x(), c.y()))
            out.push_back({person(k).partId, boxLetter(*b)});
    }
    return out;
}

} // namespace Board

/*
 * Builds a sunken panel holding a row of four tool buttons around a caption label that takes the
 * spare width. A button press only emits moveRequested with that button's Move code, so whoever
 * listens decides and carries out the move. The caption text is set and read from outside, and
 * button() hands the owner each button by its code.
 */
#include "platform/RecordNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

RecordNavigator::RecordNavigator(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    // Each button gets the same set-up: an object name, a tip that doubles as its accessible name,
    // and NoFocus so a click leaves keyboard focus where it was.
    auto make = [this](const char* name, Qt::ArrowType arrow, const QString& tip, Move m) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(arrow);
        // A screen reader says what the arrow does, as its tip does.
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        // Only Previous and Next repeat while held, emitting moveRequested again and again; a
        // repeated First or Last would ask for the same row each time.
        b->setAutoRepeat(m == Previous || m == Next);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        connect(b, &QToolButton::clicked, this, [this, m] { emit moveRequested(m); });
        return b;
    };
    m_first = make("cmdFirst", Qt::LeftArrow, QStringLiteral("First record"), First);
    m_previous = make("cmdPrevious", Qt::LeftArrow, QStringLiteral("Previous record"), Previous);
    m_next = make("cmdNext", Qt::RightArrow, QStringLiteral("Next record"), Next);
    m_last = make("cmdLast", Qt::RightArrow, QStringLiteral("Last record"), Last);
    // First and last carry a bar beside their arrow.
    m_first->setArrowType(Qt::NoArrow);
    m_first->setText(QStringLiteral("|◀"));
    m_last->setArrowType(Qt::NoArrow);
    m_last->setText(QStringLiteral("▶|"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    // Plain text keeps a caption containing "<" or "&" shown as typed rather than read as rich
    // text.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_first);
    row->addWidget(m_previous);
    // Stretch factor 1 gives the caption all spare width, while the buttons keep a fixed width and
    // grow only in height.
    row->addWidget(m_caption, 1);
    row->addWidget(m_next);
    row->addWidget(m_last);
}

QString RecordNavigator::caption() const
{
    return m_caption->text();
}

void RecordNavigator::setCaption(const QString& text)
{
    m_caption->setText(text);
}

QToolButton* RecordNavigator::button(Move m) const
{
    switch (m) {
    case First: return m_first;
    case Previous: return m_previous;
    case Next: return m_next;
    case Last: return m_last;
    }
    // Reached only for an int cast to Move outside the four enumerators.
    return nullptr;
}

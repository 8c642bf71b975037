#include "scoring/AnswerSheets.h"

#include "platform/Controls.h"
#include "platform/Paths.h"
#include "platform/RecordNavigator.h"
#include "platform/Ui.h"
#include "scoring/ScoringRun.h"
#include "shared/Global.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

using namespace AnswerKeying;
using Controls::at;

namespace {

// Where things stand, in twips.
constexpr double kFirstRowTop = 690;
constexpr double kRowPitch = 450;
constexpr double kBoxWidth = 330;
constexpr double kBoxHeight = 420;
constexpr double kLabelWidth = 285;
constexpr double kBoxOffset = 315; // from a column's left edge to its boxes
constexpr double kBelowBoxes = kFirstRowTop + 10 * kRowPitch;
constexpr double kButtonsTop = 5700;
constexpr double kMargin = 165;

QColor colour(Colour c)
{
    return c == Colour::Red ? QColor(192, 0, 0) : QColor(0, 0, 192);
}

const Column* columnOf(const Sheet& s, int box)
{
    for (const Column& c : s.columns)
        if (box >= c.first && box <= c.last)
            return &c;
    return nullptr;
}

QRect boxPlace(const Column& c, int box)
{
    return at(c.left + kBoxOffset, kFirstRowTop + kRowPitch * (c.topRow + box - c.first), kBoxWidth, kBoxHeight);
}

// The caption line under the boxes: one label whose words (split at runs
// of blanks) each stand centred under their section of the sheet.
class SectionCaption : public QLabel {
public:
    SectionCaption(const QString& text, QWidget* parent, QList<QPair<int, int>> spans)
        : QLabel(text, parent), m_spans(std::move(spans))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        const QStringList words = text().split(QStringLiteral("  "), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size() && i < m_spans.size(); ++i)
            p.drawText(QRect(m_spans[i].first, 0, m_spans[i].second - m_spans[i].first, height()), Qt::AlignCenter,
                       words[i].trimmed());
    }

private:
    QList<QPair<int, int>> m_spans; // from-to in pixels of the label
};

} // namespace

KeyedAnswerSheet::KeyedAnswerSheet(SheetId id)
    : AnswerSheetWindow(AnswerKeying::sheet(id).formName)
    , m_sheet(AnswerKeying::sheet(id))
{
    layOut();
    connect(cmdNextPass, &QPushButton::clicked, this, [this] { cmdNextPass_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    setEscapeButton(cmdCancel);
}

// The window from its row of the sheet table.
void KeyedAnswerSheet::layOut()
{
    const Sheet& s = m_sheet;
    setWindowTitle(s.caption);
    Controls::fixedDialog(this);
    setDesignSize(s.width, s.height);

    lblCompany = Controls::make<QLabel>(this, "lblCompany", QString(), at(0, 75, s.width, 255));
    lblFirstName = Controls::make<QLabel>(this, "lblFirstName", QString(), at(0, 345, s.width, 255));
    for (QLabel* l : {lblCompany, lblFirstName}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        l->setEnabled(false);
    }

    QFont boxFont(QStringLiteral("Sans Serif"), 12, QFont::Bold);
    boxFont.setStyleHint(QFont::SansSerif);
    for (int box : allBoxes(s)) {
        const Column* c = columnOf(s, box);
        if (!c)
            continue;
        const QRect place = boxPlace(*c, box);
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("txtQuestion(%1)").arg(box));
        b->setGeometry(place);
        b->setFont(boxFont);
        b->setAlignment(Qt::AlignRight);
        b->installEventFilter(this);
        connect(b, &QLineEdit::textEdited, this, [this, box] { txtQuestion_Change(box); });
        m_boxes.insert(box, b);
        m_boxNumbers.insert(b, box);
        if (c->numbered) {
            auto* l = Controls::make<QLabel>(this, "", QString::number(box + c->labelDelta),
                                             QRect(place.left() - Twips::toPx(kBoxOffset), place.top(),
                                                   Twips::toPx(kLabelWidth), place.height()));
            l->setObjectName(QStringLiteral("Label1(%1)").arg(box));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_labels.insert(box, l);
        }
    }

    // A line between each two sections, half-way between their columns.
    for (qsizetype i = 1; i < s.sections.size(); ++i) {
        const Column* before = columnOf(s, s.sections[i - 1].second);
        const Column* after = columnOf(s, s.sections[i].first);
        if (!before || !after)
            continue;
        const double x = (before->left + kBoxOffset + kBoxWidth + after->left) / 2;
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line%1").arg(i));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(at(x - 15, kFirstRowTop - 60, 30, 10 * kRowPitch + 60));
        lines << line;
    }

    if (s.captionLine) {
        // Each section spans its columns.
        QList<QPair<int, int>> spans;
        for (const auto& [first, last] : s.sections) {
            double from = s.width, to = 0;
            for (const Column& c : s.columns) {
                if (c.first >= first && c.first <= last) {
                    from = std::min(from, c.left);
                    to = std::max(to, c.left + kBoxOffset + kBoxWidth);
                }
            }
            spans << qMakePair(Twips::toPx(from - kMargin), Twips::toPx(to - kMargin));
        }
        const QString form = QStringLiteral("Form M");
        sivbLB1 = new SectionCaption(form + QString(29, QLatin1Char(' ')) + form + QString(27, QLatin1Char(' ')) + form,
                                     this, spans);
        sivbLB1->setObjectName(QStringLiteral("sivbLB1"));
        sivbLB1->setGeometry(at(kMargin, kBelowBoxes + 60, s.width - 2 * kMargin, 255));
    }
    if (s.dataControl) {
        const Column* c = columnOf(s, s.unkeyed.value(0));
        const double left = c ? c->left : kMargin;
        Data1 = new RecordNavigator(this);
        Data1->setObjectName(QStringLiteral("Data1"));
        Data1->setCaption(QStringLiteral("Data1"));
        Data1->setGeometry(at(left, kBelowBoxes + 60, s.width - kMargin - left, 360));
    }

    auto* gender = Controls::make<QLabel>(this, "Label1(0)", QStringLiteral("Gender:"),
                                          at(kMargin, kButtonsTop + 60, 750, 390));
    m_labels.insert(0, gender);
    optFemale = Controls::make<QRadioButton>(this, "optFemale", QStringLiteral("&F"), at(945, kButtonsTop + 60, 630, 390));
    optMale = Controls::make<QRadioButton>(this, "optMale", QStringLiteral("&M"), at(1605, kButtonsTop + 60, 630, 390));
    for (QRadioButton* o : {optFemale, optMale}) {
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        p.setColor(QPalette::ButtonText, QColor(128, 0, 0));
        o->setPalette(p);
    }

    constexpr double buttonWidth = 1455, buttonHeight = 555, buttonPitch = 1575;
    const double doneLeft = s.width - kMargin - buttonWidth;
    cmdNextPass = Controls::make<QPushButton>(this, "cmdNextPass", QStringLiteral("Ne&xt Pass"),
                                              at(doneLeft - 2 * buttonPitch, kButtonsTop, buttonWidth, buttonHeight));
    cmdCancel = Controls::make<QPushButton>(this, "cmdCancel", QStringLiteral("&Cancel"),
                                            at(doneLeft - buttonPitch, kButtonsTop, buttonWidth, buttonHeight));
    cmdDone = Controls::make<QPushButton>(this, "cmdDone", QStringLiteral("&Score It!"),
                                          at(doneLeft, kButtonsTop, buttonWidth, buttonHeight));

    // Tab order: the boxes in keying order, then the options and buttons.
    QList<QWidget*> chain;
    for (int box : allBoxes(s))
        if (QLineEdit* b = m_boxes.value(box))
            chain << b;
    chain << optFemale << optMale << cmdNextPass << cmdCancel << cmdDone;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void KeyedAnswerSheet::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    lblCompany->setText(Global::group.gCompany + QLatin1Char(' ') + Global::group.gGroupName);
    lblFirstName->setText(Global::scoring.gFirstName + QLatin1Char(' ') + Global::scoring.gLastName);
    // The gender handed over stays in Global::gGender: the Form G sheet
    // selects no option, and the scoring run sets the gender it scored.
    const Loaded l = load(m_sheet, Global::answers, Global::gGender);
    if (l.gender == Gender::Male)
        optMale->setChecked(true);
    else if (l.gender == Gender::Female)
        optFemale->setChecked(true);
    cmdNextPass->setEnabled(true);
    apply(l.outcome);
}

void KeyedAnswerSheet::txtQuestion_GotFocus(int n)
{
    gotFocus(Global::answers, n);
    if (QLineEdit* b = txtQuestion(n)) {
        // The next key replaces the box's answer (also after a click, which
        // places the cursor once the focus has arrived).
        b->selectAll();
        QTimer::singleShot(0, b, [b] {
            if (b->hasFocus())
                b->selectAll();
        });
    }
}

void KeyedAnswerSheet::txtQuestion_Change(int)
{
    // The keying works on the current box, whichever box changed.
    const QLineEdit* current = txtQuestion(Global::answers.gCurrentItem);
    apply(typed(m_sheet, Global::answers, current ? current->text() : QString()));
}

void KeyedAnswerSheet::cmdNextPass_Click()
{
    cmdDone->setEnabled(true);
    const Outcome o = nextPass(m_sheet, Global::answers);
    cmdNextPass->setEnabled(false); // once per opening
    apply(o);
}

namespace {

// What the scoring run sees of a window.
class RunSheet : public ScoringRun::AnswerSheet {
public:
    explicit RunSheet(KeyedAnswerSheet& w)
        : m_w(w)
    {
    }
    QString boxText(int box) const override
    {
        const QLineEdit* b = m_w.txtQuestion(box);
        return b ? b->text() : QString();
    }
    void showAnswer(int box, const QString& text) override { m_w.setBoxText(box, text); }
    void focusBox(int box) override { m_w.focusBox(box); }
    bool maleSelected() const override { return m_w.optMale->isChecked(); }
    bool femaleSelected() const override { return m_w.optFemale->isChecked(); }

private:
    KeyedAnswerSheet& m_w;
};

} // namespace

void KeyedAnswerSheet::cmdDone_Click()
{
    // The keys are read from the program folder at every run.
    RunSheet sheet(*this);
    const QString keys = Paths::programFolder();
    const bool scored = m_sheet.form == Scoring::Form::M ? ScoringRun::runFormM(sheet, keys)
                                                         : ScoringRun::runFormG(sheet, keys);
    if (scored)
        handBack();
}

void KeyedAnswerSheet::focusBox(int n)
{
    QLineEdit* b = txtQuestion(n);
    if (!b)
        return;
    b->setEnabled(true);
    b->setFocus(Qt::OtherFocusReason);
    // Current even while the window is not the active one (no focus event).
    txtQuestion_GotFocus(n);
}

void KeyedAnswerSheet::setBoxText(int n, const QString& text)
{
    if (QLineEdit* b = txtQuestion(n)) {
        const QSignalBlocker quiet(b);
        b->setText(text);
    }
}

void KeyedAnswerSheet::apply(const Outcome& o)
{
    for (const BoxText& t : o.texts)
        setBoxText(t.box, t.text);
    for (const auto& [box, c] : o.colours) {
        if (QLineEdit* b = txtQuestion(box)) {
            QPalette p = b->palette();
            p.setColor(QPalette::Text, colour(c));
            b->setPalette(p);
        }
    }
    for (int i = 0; i < o.beeps; ++i)
        Ui::beep();
    switch (o.focus) {
    case Focus::Box: focusBox(o.focusBox); break;
    case Focus::Female: optFemale->setFocus(Qt::OtherFocusReason); break;
    case Focus::ScoreIt: cmdDone->setFocus(Qt::OtherFocusReason); break;
    case Focus::Unchanged: break;
    }
    if (o.defaultButton == DefaultButton::NextPass)
        cmdNextPass->setDefault(true);
    else if (o.defaultButton == DefaultButton::ScoreIt)
        cmdDone->setDefault(true);
}

bool KeyedAnswerSheet::eventFilter(QObject* watched, QEvent* e)
{
    const auto it = m_boxNumbers.constFind(watched);
    if (it != m_boxNumbers.constEnd()) {
        if (e->type() == QEvent::FocusIn) {
            txtQuestion_GotFocus(*it);
        } else if (e->type() == QEvent::KeyPress) {
            // Enter in an answer box presses nothing.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
    }
    return AnswerSheetWindow::eventFilter(watched, e);
}

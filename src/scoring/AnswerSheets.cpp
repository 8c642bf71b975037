/*
 * Builds and drives the keyed answer-sheet windows. AnswerSheetPanel places a line edit for each
 * box that lies in a column of its Sheet, plus number labels, section lines, an optional caption
 * and record navigator, the gender options and three buttons, all in twips from the SheetPlaces.
 * The keying rules live in the AnswerKeying functions (load, typed, nextPass, gotFocus), which
 * work on Global::answers and return an Outcome that apply() turns into box texts, colours, beeps,
 * focus and a default button. KeyedAnswerSheet owns one panel, copies its control pointers, fills
 * in the names on load and hands the panel to ScoringRun when Score It! is pressed.
 */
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

// Where things stand across the sheet, in twips (see SheetPlaces for the
// rows).
constexpr double kBoxWidth = 330;
// A number label ends 30 twips before its box; it is as wide as a
// three-digit number needs (drawn 285 wide from the column's left edge).
constexpr double kLabelWidth = 300;
// A label's right edge stands this far before its box: a box whose left edge is at 1000 twips gets
// a label from 670 to 970 (1000 − 30 − 300).
constexpr double kLabelGap = 30;
// 285 for the drawn label plus the 30-twip gap before the box.
constexpr double kBoxOffset = 315; // from a column's left edge to its boxes
// Inset from the sheet's sides for the caption, the horizontal line, the Gender label, Score It!
// and the navigator's fallback left edge.
constexpr double kMargin = 165;

// Red gives dark red (192, 0, 0); any other colour gives dark blue.
QColor colour(Colour c)
{
    return c == Colour::Red ? QColor(192, 0, 0) : QColor(0, 0, 192);
}

// Returns the first column whose inclusive range first..last holds the box, or null, in which case
// callers skip that box or line.
const Column* columnOf(const Sheet& s, int box)
{
    for (const Column& c : s.columns)
        if (box >= c.first && box <= c.last)
            return &c;
    return nullptr;
}

// The row is the column's top row plus the box's offset in the column: for first 11, topRow 0 and
// box 14, the top is firstRowTop + 3 × rowPitch.
QRect boxPlace(const SheetPlaces& p, const Column& c, int box)
{
    return at(p.left + c.left + kBoxOffset, p.firstRowTop + p.rowPitch * (c.topRow + box - c.first), kBoxWidth,
              p.boxHeight);
}

// The caption line under the boxes: one label whose words (split at runs
// of blanks) each stand centred under their section of the sheet.
class SectionCaption : public QLabel {
public:
    // The spans are pixel ranges within the label, one per word of the text, in order.
    SectionCaption(const QString& text, QWidget* parent, QList<QPair<int, int>> spans)
        : QLabel(text, parent), m_spans(std::move(spans))
    {
    }

protected:
    // Replaces QLabel's own painting, so the text is never drawn as one line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        // Splitting at double blanks keeps "Form M" whole. An odd run of blanks leaves one blank
        // on the next word, which trimmed() removes.
        const QStringList words = text().split(QStringLiteral("  "), Qt::SkipEmptyParts);
        // Words without a span, or spans without a word, are not drawn.
        for (qsizetype i = 0; i < words.size() && i < m_spans.size(); ++i)
            p.drawText(QRect(m_spans[i].first, 0, m_spans[i].second - m_spans[i].first, height()), Qt::AlignCenter,
                       words[i].trimmed());
    }

private:
    QList<QPair<int, int>> m_spans; // from-to in pixels of the label
};

} // namespace

// The layout runs first so that cmdNextPass exists when it is connected.
AnswerSheetPanel::AnswerSheetPanel(QWidget* host, const Sheet& sheet, const SheetPlaces& places)
    : QObject(host)
    , m_sheet(sheet)
    , m_places(places)
{
    layOut(host);
    connect(cmdNextPass, &QPushButton::clicked, this, [this] { cmdNextPass_Click(); });
}

// The controls from the sheet's row of the sheet table.
void AnswerSheetPanel::layOut(QWidget* host)
{
    const Sheet& s = m_sheet;
    const SheetPlaces& p = m_places;
    // Ten rows below the first row's top; the caption and the navigator start 60 twips lower.
    const double belowBoxes = p.firstRowTop + 10 * p.rowPitch;

    lblCompany = Controls::make<QLabel>(host, "lblCompany", QString(), at(p.left, p.companyTop, s.width, 255));
    lblFirstName = Controls::make<QLabel>(host, "lblFirstName", QString(), at(p.left, p.firstNameTop, s.width, 255));
    for (QLabel* l : {lblCompany, lblFirstName}) {
        l->setAlignment(Qt::AlignCenter);
        // Plain text, so a company or person name that contains markup shows as typed.
        l->setTextFormat(Qt::PlainText);
        l->setEnabled(false);
    }

    QFont boxFont(QStringLiteral("Sans Serif"), 12, QFont::Bold);
    boxFont.setStyleHint(QFont::SansSerif);
    for (int box : allBoxes(s)) {
        const Column* c = columnOf(s, box);
        // A box in no column gets no control, no label and no tab stop.
        if (!c)
            continue;
        const QRect place = boxPlace(p, *c, box);
        auto* b = new QLineEdit(host);
        b->setObjectName(QStringLiteral("txtQuestion(%1)").arg(box));
        // The number beside the box is the question's.
        b->setAccessibleName(c->numbered ? QStringLiteral("Question %1").arg(box + c->labelDelta)
                                         : QStringLiteral("Unnumbered box"));
        b->setGeometry(place);
        b->setFont(boxFont);
        b->setAlignment(Qt::AlignRight);
        b->installEventFilter(this);
        // textEdited fires only for the user's edits, so the texts written by apply() do not
        // re-enter the keying.
        connect(b, &QLineEdit::textEdited, this, [this, box] { txtQuestion_Change(box); });
        // Two lookups: box to edit for the keying, and edit to box for eventFilter.
        m_boxes.insert(box, b);
        m_boxNumbers.insert(b, box);
        if (c->numbered) {
            auto* l = Controls::make<QLabel>(host, "", QString::number(box + c->labelDelta),
                                             QRect(place.left() - Twips::toPx(kLabelGap + kLabelWidth), place.top(),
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
        // Midway between the right edge of the earlier section's boxes and the later column's left
        // edge: with lefts 1000 and 2500, (1000 + 315 + 330 + 2500) / 2 = 2072.5.
        const double x = p.left + (before->left + kBoxOffset + kBoxWidth + after->left) / 2;
        auto* line = new QFrame(host);
        line->setObjectName(QStringLiteral("Line%1").arg(i));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        // 30 twips wide and centred on x, running from 60 twips above the first row down through
        // ten rows.
        line->setGeometry(at(x - 15, p.firstRowTop - 60, 30, 10 * p.rowPitch + 60));
        lines << line;
    }

    if (s.captionLine) {
        // Each section spans its columns.
        QList<QPair<int, int>> spans;
        for (const auto& [first, last] : s.sections) {
            // Starting at the sheet width and at 0 lets min and max narrow to the columns whose
            // first box falls in the section.
            double from = s.width, to = 0;
            for (const Column& c : s.columns) {
                if (c.first >= first && c.first <= last) {
                    from = std::min(from, c.left);
                    to = std::max(to, c.left + kBoxOffset + kBoxWidth);
                }
            }
            // kMargin is taken off because the caption label itself starts kMargin in from the
            // sheet's left.
            spans << qMakePair(Twips::toPx(from - kMargin), Twips::toPx(to - kMargin));
        }
        const QString form = QStringLiteral("Form M");
        // Three "Form M" words separated by runs of blanks, one word for each section's span.
        sivbLB1 = new SectionCaption(form + QString(29, QLatin1Char(' ')) + form + QString(27, QLatin1Char(' ')) + form,
                                     host, spans);
        sivbLB1->setObjectName(QStringLiteral("sivbLB1"));
        sivbLB1->setGeometry(at(p.left + kMargin, belowBoxes + 60, s.width - 2 * kMargin, 255));
    }
    if (s.dataControl) {
        // The navigator starts at the column of the first unkeyed box; when that box lies in no
        // column it starts at kMargin.
        const Column* c = columnOf(s, s.unkeyed.value(0));
        const double left = c ? c->left : kMargin;
        Data1 = new RecordNavigator(host);
        Data1->setObjectName(QStringLiteral("Data1"));
        Data1->setCaption(QStringLiteral("Data1"));
        Data1->setGeometry(at(p.left + left, belowBoxes + 60, s.width - kMargin - left, 360));
    }
    if (p.lineAboveButtons) {
        auto* line = new QFrame(host);
        // Numbered after the vertical lines, so the object names do not collide.
        line->setObjectName(QStringLiteral("Line%1").arg(s.sections.size()));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(at(p.left + kMargin, p.buttonsTop - 90, s.width - 2 * kMargin, 30));
        lines << line;
    }

    // Centres the 390-twip options on shorter buttons, otherwise sits 60 below their top: a height
    // of 450 gives +30, and 600 gives min(60, 105) = 60.
    const double optionsTop = p.buttonsTop + std::min(60.0, (p.buttonHeight - 390) / 2);
    auto* gender = Controls::make<QLabel>(host, "Label1(0)", QStringLiteral("Gender:"),
                                          at(p.left + kMargin, optionsTop, 750, 390));
    // Stored under key 0 with the number labels, matching its name Label1(0).
    m_labels.insert(0, gender);
    optFemale = Controls::make<QRadioButton>(host, "optFemale", QStringLiteral("&F"),
                                             at(p.left + 945, optionsTop, 630, 390));
    optMale = Controls::make<QRadioButton>(host, "optMale", QStringLiteral("&M"),
                                           at(p.left + 1605, optionsTop, 630, 390));
    for (QRadioButton* o : {optFemale, optMale}) {
        QPalette pal = o->palette();
        // Both roles are set so that the option text is dark red whatever role the style paints it
        // with.
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        pal.setColor(QPalette::ButtonText, QColor(128, 0, 0));
        o->setPalette(pal);
    }

    constexpr double buttonWidth = 1455, buttonPitch = 1575;
    // Score It! ends kMargin from the right edge; Cancel and Next Pass sit 1575 twips apart to its
    // left, leaving 120 twips between the 1455-wide buttons.
    const double doneLeft = p.left + s.width - kMargin - buttonWidth;
    cmdNextPass = Controls::make<QPushButton>(host, "cmdNextPass", QStringLiteral("Ne&xt Pass"),
                                              at(doneLeft - 2 * buttonPitch, p.buttonsTop, buttonWidth, p.buttonHeight));
    cmdCancel = Controls::make<QPushButton>(host, "cmdCancel", QStringLiteral("&Cancel"),
                                            at(doneLeft - buttonPitch, p.buttonsTop, buttonWidth, p.buttonHeight));
    cmdDone = Controls::make<QPushButton>(host, "cmdDone", QStringLiteral("&Score It!"),
                                          at(doneLeft, p.buttonsTop, buttonWidth, p.buttonHeight));

    // Tab order: the boxes in keying order, then the options and buttons.
    QList<QWidget*> chain;
    for (int box : allBoxes(s))
        if (QLineEdit* b = m_boxes.value(box))
            chain << b;
    chain << optFemale << optMale << cmdNextPass << cmdCancel << cmdDone;
    // Each widget is placed after the one before it in the chain.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Only a male or a female result checks an option. Next Pass is enabled again at each load because
// pressing it disables it.
void AnswerSheetPanel::load(const QString& handedOverGender)
{
    const Loaded l = AnswerKeying::load(m_sheet, Global::answers, handedOverGender);
    if (l.gender == Gender::Male)
        optMale->setChecked(true);
    else if (l.gender == Gender::Female)
        optFemale->setChecked(true);
    cmdNextPass->setEnabled(true);
    apply(l.outcome);
}

// The panel is built on this window, and its pointers are copied so that the window's own handlers
// work on the same controls.
KeyedAnswerSheet::KeyedAnswerSheet(SheetId id)
    : AnswerSheetWindow(AnswerKeying::sheet(id).formName)
{
    const Sheet& s = AnswerKeying::sheet(id);
    setWindowTitle(s.caption);
    Controls::fixedDialog(this);
    setDesignSize(s.width, s.height);
    m_panel = new AnswerSheetPanel(this, s);
    const AnswerSheetPanel& p = *m_panel;
    lblCompany = p.lblCompany;
    lblFirstName = p.lblFirstName;
    sivbLB1 = p.sivbLB1;
    optFemale = p.optFemale;
    optMale = p.optMale;
    cmdNextPass = p.cmdNextPass;
    cmdCancel = p.cmdCancel;
    cmdDone = p.cmdDone;
    Data1 = p.Data1;
    lines = p.lines;
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    // Escape presses Cancel.
    setEscapeButton(cmdCancel);
}

void KeyedAnswerSheet::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    lblCompany->setText(Global::group.gCompany + QLatin1Char(' ') + Global::group.gGroupName);
    lblFirstName->setText(Global::scoring.gFirstName + QLatin1Char(' ') + Global::scoring.gLastName);
    // The gender handed over stays in Global::gGender: the Form G sheet
    // selects no option, and the scoring run sets the gender it scored.
    m_panel->load(Global::gGender);
}

void KeyedAnswerSheet::cmdDone_Click()
{
    // The keys are read from the program folder at every run.
    const QString keys = Paths::programFolder();
    // The sheet's form chooses the run. The window hands back only when the run reports a score,
    // so after a refused key or another failure it stays open.
    const bool scored = sheet().form == Scoring::Form::M ? ScoringRun::runFormM(*m_panel, keys)
                                                         : ScoringRun::runFormG(*m_panel, keys);
    if (scored)
        handBack();
}

// ---------------------------------------------------------------- keying

void AnswerSheetPanel::txtQuestion_GotFocus(int n)
{
    // The keying state is updated for box n before the box's text is selected.
    gotFocus(Global::answers, n);
    if (QLineEdit* b = txtQuestion(n)) {
        // The next key replaces the box's answer (also after a click, which
        // places the cursor once the focus has arrived).
        b->selectAll();
        // A click places the cursor after the focus has arrived, which clears the first selection;
        // selecting again after the event loop, and only while the box still has focus, keeps the
        // box replace-on-type.
        QTimer::singleShot(0, b, [b] {
            if (b->hasFocus())
                b->selectAll();
        });
    }
}

void AnswerSheetPanel::txtQuestion_Change(int)
{
    // The keying works on the current box, whichever box changed.
    const QLineEdit* current = txtQuestion(Global::answers.gCurrentItem);
    apply(typed(m_sheet, Global::answers, current ? current->text() : QString()));
}

void AnswerSheetPanel::cmdNextPass_Click()
{
    // Score It! becomes usable once the next pass has begun, and Next Pass stays off until the
    // next load.
    cmdDone->setEnabled(true);
    const Outcome o = nextPass(m_sheet, Global::answers);
    cmdNextPass->setEnabled(false); // once per opening
    apply(o);
}

void AnswerSheetPanel::focusBox(int n)
{
    QLineEdit* b = txtQuestion(n);
    if (!b)
        return;
    // Enabled first, since a disabled box cannot take the focus.
    b->setEnabled(true);
    b->setFocus(Qt::OtherFocusReason);
    // Current even while the window is not the active one (no focus event).
    txtQuestion_GotFocus(n);
}

void AnswerSheetPanel::setBoxText(int n, const QString& text)
{
    if (QLineEdit* b = txtQuestion(n)) {
        // The box's signals are blocked while the text is written.
        const QSignalBlocker quiet(b);
        b->setText(text);
    }
}

QString AnswerSheetPanel::boxText(int box) const
{
    const QLineEdit* b = txtQuestion(box);
    return b ? b->text() : QString();
}

bool AnswerSheetPanel::maleSelected() const { return optMale->isChecked(); }
bool AnswerSheetPanel::femaleSelected() const { return optFemale->isChecked(); }

void AnswerSheetPanel::apply(const Outcome& o)
{
    // Texts come first, then colours and beeps, and focus comes next to last, so a focused box
    // selects its new text.
    for (const BoxText& t : o.texts)
        setBoxText(t.box, t.text);
    for (const auto& [box, c] : o.colours) {
        if (QLineEdit* b = txtQuestion(box)) {
            QPalette p = b->palette();
            // Only the text colour changes; the rest of the box's palette stays as it was.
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
    // Any other value leaves the default button as it stands.
    if (o.defaultButton == DefaultButton::NextPass)
        cmdNextPass->setDefault(true);
    else if (o.defaultButton == DefaultButton::ScoreIt)
        cmdDone->setDefault(true);
}

bool AnswerSheetPanel::eventFilter(QObject* watched, QEvent* e)
{
    // Only answer boxes are handled here; events for anything else go straight to the base class.
    const auto it = m_boxNumbers.constFind(watched);
    if (it != m_boxNumbers.constEnd()) {
        if (e->type() == QEvent::FocusIn) {
            txtQuestion_GotFocus(*it);
        } else if (e->type() == QEvent::KeyPress) {
            // Enter in an answer box presses nothing.
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Consuming Enter keeps the dialog from pressing its default button from within a box.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

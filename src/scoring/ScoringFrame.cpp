#include "scoring/ScoringFrame.h"

#include "platform/Paths.h"
#include "platform/Twips.h"
#include "records/RecordSet.h"
#include "records/frmDataEntry.h"
#include "scoring/AnswerSheets.h"
#include "scoring/ScoringRun.h"
#include "shared/Global.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kItems = 93;

// The sheet packed below the frame's caption so that it fits the data
// entry window: rows of 405 twips, the buttons a little lower than high.
SheetPlaces framePlaces(const AnswerKeying::Sheet& s, double frameWidth)
{
    SheetPlaces p;
    p.left = (frameWidth - s.width) / 2;
    p.companyTop = 240;
    p.firstNameTop = 240;
    p.firstRowTop = 540;
    p.rowPitch = 405;
    p.boxHeight = 390;
    p.buttonsTop = 5040;
    p.buttonHeight = 480;
    p.lineAboveButtons = true;
    return p;
}

QString answerColumn(int item)
{
    return QStringLiteral("Q%1").arg(item, 2, 10, QLatin1Char('0'));
}

} // namespace

void ScoringFrame::build(frmDataEntry& w)
{
    if (!of(w))
        new ScoringFrame(w);
}

ScoringFrame* ScoringFrame::of(const frmDataEntry& w)
{
    return w.fraScoringM ? w.fraScoringM->findChild<ScoringFrame*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ScoringFrame::ScoringFrame(frmDataEntry& w)
    : QObject(w.fraScoringM)
    , m_window(w)
{
}

AnswerSheetPanel& ScoringFrame::sheet()
{
    if (!m_sheet)
        makeControls();
    return *m_sheet;
}

void ScoringFrame::makeControls()
{
    frmDataEntry& w = m_window;
    QGroupBox* f = w.fraScoringM;
    f->setAutoFillBackground(true);
    const AnswerKeying::Sheet& s = AnswerKeying::sheet(AnswerKeying::SheetId::FormM);
    m_sheet = new AnswerSheetPanel(f, s, framePlaces(s, Twips::fromPx(w.width())));

    // The frame's own names: its labels continue the window's Label1 array
    // ("Company:" and "Group:" are 0 and 1).
    m_sheet->lblFirstName->setObjectName(QStringLiteral("lblFirstName(0)"));
    m_sheet->lblFirstName->setText(QStringLiteral("Name"));
    m_sheet->lblCompany->setText(QStringLiteral("Company"));
    m_sheet->lblCompany->hide();
    for (int n = 1; n <= kItems; ++n)
        m_sheet->Label1(n)->setObjectName(QStringLiteral("Label1(%1)").arg(n + 1));
    m_sheet->Label1(0)->setObjectName(QStringLiteral("Label1(95)"));

    connect(m_sheet->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_sheet->cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

bool ScoringFrame::isShown() const
{
    return !m_window.fraScoringM->isHidden();
}

void ScoringFrame::start()
{
    sheet();
    frmDataEntry& w = m_window;
    Global::scoring.gFirstName = w.txtFirstName->text();
    Global::scoring.gLastName = w.txtLastName->text();
    m_sheet->lblFirstName->setText(Global::scoring.gFirstName + QLatin1Char(' ') + Global::scoring.gLastName);
    // A fresh sheet, as a newly loaded answer window shows it.
    for (int n = 1; n <= kItems; ++n) {
        m_sheet->setBoxText(n, QString());
        m_sheet->txtQuestion(n)->setPalette(QPalette());
    }
    m_sheet->cmdDone->setEnabled(true);
    cover();
    m_sheet->load(w.txtGender->text());
}

void ScoringFrame::cover()
{
    frmDataEntry& w = m_window;
    QGroupBox* f = w.fraScoringM;
    if (!isShown()) {
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c == f || c->isWindow() || !c->isEnabled())
                continue;
            c->setEnabled(false);
            m_disabled << c;
        }
        m_escape = w.escapeButton();
        w.setEscapeButton(sheet().cmdCancel);
    }
    f->setGeometry(w.rect());
    f->raise();
    f->show();
}

void ScoringFrame::uncover()
{
    if (!isShown())
        return;
    m_window.fraScoringM->hide();
    for (const QPointer<QWidget>& c : std::as_const(m_disabled))
        if (c)
            c->setEnabled(true);
    m_disabled.clear();
    m_window.setEscapeButton(m_escape);
}

void ScoringFrame::cmdCancel_Click()
{
    Global::scoring.gResultWaiting = 0;
    uncover();
}

void ScoringFrame::cmdDone_Click()
{
    if (!m_sheet)
        return;
    // The key is read from the program folder at every run; a No, a
    // cancelled correction or a missing key leaves the frame as it is.
    if (!ScoringRun::scoreFormM(*m_sheet, Paths::programFolder()))
        return;
    frmDataEntry& w = m_window;
    uncover();
    // The row is changed and saved the way a user does it.
    if (w.cmdEdit->text() == QLatin1String("&Edit"))
        w.cmdEdit_Click();
    Global::scoring.gResultWaiting = 0;
    Global::gGender = w.txtGender->text();
    w.takeScoringResult();
    for (int n = 1; n <= kItems; ++n) {
        const QString a = m_sheet->txtQuestion(n)->text();
        w.datMBTI->setValue(answerColumn(n), a.isEmpty() ? QVariant() : QVariant(a));
    }
    w.cmdEdit_Click();
}

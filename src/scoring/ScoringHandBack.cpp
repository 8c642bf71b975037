#include "scoring/ScoringHandBack.h"

#include "platform/Navigator.h"
#include "records/frmDataEntry.h"
#include "scoring/RawPointsPanel.h"
#include "shared/Global.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace ScoringHandBack {

namespace {

// Steps run when the data entry window is back from the answer sheet (its
// activation has taken a waiting result over by then).
void afterAnswerSheet(frmDataEntry& w)
{
    if (w.chkFormM->text() == QLatin1String("Form G")) {
        const QString g = w.txtGender->text();
        if (g != QLatin1String("F") && g != QLatin1String("M"))
            RawPoints::askGender(w); // a cancelled question leaves the box as it is
    }
    w.cmdScoreRaw->hide();
}

} // namespace

QString answerWindowFor(const QString& formLabel)
{
    return formLabel == QLatin1String("Form M") ? QStringLiteral("frmScoringM") : QStringLiteral("frmScoring2");
}

void cmdScoring_Click(frmDataEntry& w)
{
    Global::ScoringResult& r = Global::scoring;
    r.gFirstName = w.txtFirstName->text();
    r.gLastName = w.txtLastName->text();
    Global::gGender = w.txtGender->text();
    r.gResultWaiting = 1;

    // The window hides (keeping its row and state) while the answer sheet is
    // open, and is shown again when it closes.
    QPointer<frmDataEntry> window(&w);
    const bool shown = Navigator::instance().showModalInPlaceOf(&w, answerWindowFor(w.chkFormM->text()), [window] {
        if (window)
            afterAnswerSheet(*window);
    });
    if (!shown)
        r.gResultWaiting = 0; // no answer sheet (the user was told): nothing waits
}

} // namespace ScoringHandBack

void AnswerSheetWindow::cmdCancel_Click()
{
    Global::scoring.gResultWaiting = 0;
    Navigator::instance().unload(this);
}

void AnswerSheetWindow::handBack()
{
    Global::scoring.gResultWaiting = 1;
    Navigator::instance().unload(this);
}

void AnswerSheetWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    cmdCancel_Click();
}

void AnswerSheetWindow::reject()
{
    // A window with its own Cancel button lets Escape press it (while it
    // is shown and enabled); otherwise Escape counts as Cancel.
    if (escapeButton())
        Form::reject();
    else
        cmdCancel_Click();
}

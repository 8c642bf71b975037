/*
 * Asks whom the current print job covers, with one radio option for each audience. Form_Load
 * clears the subtitle and the stored audience, lets AudienceRules enable the one-person and query
 * options for the batch kind, and checks the option it preselects. OK turns the checked option
 * into an AudienceCode, asks for a company name or confirms "everyone" where needed, stores the
 * code and hands over to the window that AudienceRules::nextWindow names. Cancel and closing the
 * window both end the job through PrintRequestRest::endJob.
 */
#include "selection/frmWhoPrint.h"

#include "data/CompanyNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "selection/AudienceRules.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

namespace {
const QString kCompanyPrompt = QStringLiteral("Remember to type the complete name!");
const QString kCompanyTitle = QStringLiteral("Which company?");
}

frmWhoPrint::frmWhoPrint()
    : Form(QStringLiteral("frmWhoPrint"))
{
    using Controls::at;
    setWindowTitle(QStringLiteral("Print this report for..."));
    Controls::fixedDialog(this);
    setDesignSize(3450, 2460);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(at(120, 240, 2415, 2115));
    // As wide as the longest caption needs.
    auto option = [this](const char* name, const QString& caption, double left, double top) {
        // Each option is 2130 wide and 285 high. The visible ones are stacked 300 twips apart,
        // from 200 to 1700.
        return Controls::make<QRadioButton>(Frame1, name, caption, at(left, top, 2130, 285));
    };
    optGroup = option("optGroup", QStringLiteral("A &Group"), 240, 200);
    optIndividual = option("optIndividual", QStringLiteral("An &Individual"), 240, 500);
    optAdHocGroup = option("optAdHocGroup", QStringLiteral("&Selected Group(s)"), 240, 800);
    optAdHocIndi = option("optAdHocIndi", QStringLiteral("Se&lected Individual(s)"), 240, 1100);
    optEveryone = option("optEveryone", QStringLiteral("&Everyone"), 240, 1400);
    optQuery = option("optQuery", QStringLiteral("Complex Query Builder"), 240, 1700);
    // Never shown: only the setting WhatPrint 3 selects it.
    optCompany = option("optCompany", QStringLiteral("A &Company"), 1080, 1320);
    optCompany->hide();
    // This is only the starting choice; Form_Load checks the preselected option instead.
    optGroup->setChecked(true);

    // Wide enough for "Cancel" with room on either side.
    SSCommand1 = Controls::pictureButton(this, "SSCommand1", QStringLiteral("&OK"), QStyle::SP_DialogOkButton,
                                         at(2640, 360, 720, 915));
    SSCommand2 = Controls::pictureButton(this, "SSCommand2", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton,
                                         at(2640, 1320, 720, 915));
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
}

// Maps each audience to its option. None and DateRange have no option and give nullptr, so a
// caller that dereferences the result must not pass them.
QRadioButton* frmWhoPrint::optionOf(AudienceCode a) const
{
    switch (a) {
    case AudienceCode::OnePerson: return optIndividual;
    case AudienceCode::OneGroup: return optGroup;
    case AudienceCode::Company: return optCompany;
    case AudienceCode::Everyone: return optEveryone;
    case AudienceCode::ChosenGroups: return optAdHocGroup;
    case AudienceCode::ChosenPeople: return optAdHocIndi;
    case AudienceCode::Query: return optQuery;
    case AudienceCode::None:
    case AudienceCode::DateRange: break;
    }
    return nullptr;
}

// The options share one group box, so at most one is checked. If none is, this returns None.
AudienceCode frmWhoPrint::selectedAudience() const
{
    for (AudienceCode a : {AudienceCode::OnePerson, AudienceCode::OneGroup, AudienceCode::Company,
                           AudienceCode::Everyone, AudienceCode::ChosenGroups, AudienceCode::ChosenPeople,
                           AudienceCode::Query})
        if (optionOf(a)->isChecked())
            return a;
    return AudienceCode::None;
}

void frmWhoPrint::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    Global::request.gReportSubtitle.clear();
    centreOnScreen();
    // Zeroed here so that no audience is stored until OK records the one chosen in this window.
    Global::request.gAudience = 0;

    const int kind = Global::request.gBatchKind;
    // Only these two options depend on the batch kind; the others stay enabled.
    for (AudienceCode a : {AudienceCode::OnePerson, AudienceCode::Query})
        optionOf(a)->setEnabled(AudienceRules::offered(a, kind));
    // The preselected option is looked up through optionOf and checked, which replaces the
    // constructor's default of A Group.
    optionOf(AudienceRules::preselected(Global::defaults.gWhatPrint, kind))->setChecked(true);
}

// Asks again after an empty name or an unknown company, and stops when the input gives no value or
// the groups cannot be read. On success the typed name is stored exactly as entered.
bool frmWhoPrint::askCompany()
{
    for (;;) {
        const std::optional<QString> typed = Ui::input(kCompanyPrompt, kCompanyTitle, QString());
        if (!typed)
            return false;
        if (typed->isEmpty()) {
            Ui::message(QStringLiteral("Please type the complete name of a company."), Ui::Buttons::Ok,
                        Ui::Icon::Exclamation);
            continue;
        }
        QString why;
        // The result has no value when the lookup fails, and then why holds the reason shown to
        // the user.
        const std::optional<bool> known = CompanyNames::exists(*typed, &why);
        if (!known) {
            Ui::message(QStringLiteral("The groups could not be read: %1").arg(why), Ui::Buttons::Ok,
                        Ui::Icon::Critical);
            return false;
        }
        if (!*known) {
            Ui::message(QStringLiteral("No group of the current data file belongs to the company \"%1\". Please type "
                                       "the complete name.")
                            .arg(*typed),
                        Ui::Buttons::Ok, Ui::Icon::Exclamation);
            continue;
        }
        Global::request.gPrintCompany = *typed;
        return true;
    }
}

void frmWhoPrint::SSCommand1_Click()
{
    const AudienceCode a = selectedAudience();
    // With nothing checked, OK does nothing and the window stays open.
    if (a == AudienceCode::None)
        return;
    Navigator& nav = Navigator::instance();
    const int kind = Global::request.gBatchKind;
    // A company prompt that is cancelled or fails ends the whole job, not just the prompt.
    if (a == AudienceCode::Company && !askCompany()) {
        cancelJob();
        return;
    }
    // On a No to the "everyone" question, this stored code is cleared again by the fresh window's
    // Form_Load.
    Global::request.gAudience = static_cast<int>(a);
    if (a == AudienceCode::Everyone
        && Ui::message(AudienceRules::kEveryoneQuestion, Ui::Buttons::YesNo, Ui::Icon::None, Ui::kAppTitle)
               == Ui::Answer::No) {
        // The job goes on (its batch kind and chooser stay) in a new window.
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
        // The new frmWhoPrint reads the same gBatchKind, so it offers and preselects the same
        // options.
        nav.handOver(this, QStringLiteral("frmWhoPrint"));
        return;
    }
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    nav.handOver(this, AudienceRules::nextWindow(a, kind));
}

void frmWhoPrint::SSCommand2_Click()
{
    cancelJob();
}

// The job is ended first and only then is the window unloaded.
void frmWhoPrint::cancelJob()
{
    PrintRequestRest::endJob();
    Navigator::instance().unload(this);
}

// Closing the window from its frame ends the job too, before Form's own close handling runs.
void frmWhoPrint::closeEvent(QCloseEvent* e)
{
    PrintRequestRest::endJob();
    Form::closeEvent(e);
}

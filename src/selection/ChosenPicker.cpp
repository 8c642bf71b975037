/*
 * Ties a picker list's tick column to the data file and carries out Reset and OK for it. Each tick
 * is stored as it is clicked. Reset clears every stored tick of the kind and reads the list again.
 * OK sets the audience, counts the stored ticks by form, sets the Form M flag and hands on. When
 * the data file cannot be opened or written, a message says so and the job goes no further.
 */
#include "selection/ChosenPicker.h"

#include "data/Database.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "selection/AudienceRules.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

ChosenPicker::ChosenPicker(const Design& d, PrintTicks::Kind kind, const char* keyField, const char* tickField)
    : PrintPicker(d)
    , m_kind(kind)
    , m_keyField(QString::fromLatin1(keyField))
{
    // The list calls storeTick for each change of the tick field and gets back whether the tick
    // was stored.
    list().setTickField(QString::fromLatin1(tickField), [this](int row, const QString&, const QVariant& v) { return storeTick(row, v); });
}

bool ChosenPicker::storeTick(int row, const QVariant& value)
{
    QString why;
    Database::Connection c = Database::open();
    // The row's key field names the record, and any nonzero value counts as ticked.
    if (!c.isOpen() || !PrintTicks::store(c.db(), m_kind, list().value(row, m_keyField), value.toInt() != 0, &why)) {
        // The message gives the connection's error when the file could not be opened, and
        // otherwise the reason the store reported.
        Ui::message(QStringLiteral("The tick could not be stored: %1").arg(c.isOpen() ? why : c.error()), Ui::Buttons::Ok,
                    Ui::Icon::Exclamation);
        return false;
    }
    return true;
}

void ChosenPicker::resetTicks()
{
    QString why;
    Database::Connection c = Database::open();
    if (!c.isOpen() || !PrintTicks::clearAll(c.db(), m_kind, &why)) {
        Ui::message(QStringLiteral("The ticks could not be cleared, so they are as they were: %1").arg(c.isOpen() ? why : c.error()),
                    Ui::Buttons::Ok, Ui::Icon::Exclamation);
        return;
    }
    // The connection is closed before the list is read again from its first row, so the list shows
    // the cleared ticks.
    c.close();
    list().requery();
    list().moveFirst();
}

void ChosenPicker::okChosen()
{
    const bool people = m_kind == PrintTicks::Kind::People;
    // The audience is set before the ticks are counted, so it stays set even when the job is
    // cancelled below.
    Global::request.gAudience = static_cast<int>(people ? AudienceCode::ChosenPeople : AudienceCode::ChosenGroups);
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    QString why;
    std::optional<PrintTicks::Counts> counts;
    {
        Database::Connection c = Database::open();
        if (c.isOpen())
            counts = PrintTicks::count(c.db(), m_kind, &why);
        else
            why = c.error();
    }
    if (!counts) {
        Ui::message(QStringLiteral("The ticks could not be read, so nothing is printed: %1").arg(why), Ui::Buttons::Ok,
                    Ui::Icon::Exclamation);
        cancelJob();
        return;
    }
    // Mixed asks first, and any answer but Yes cancels the job. Yes and FormM both set
    // gFormMPeople; only FormG clears it.
    switch (AudienceRules::chosenForms(counts->formG, counts->other)) {
    case AudienceRules::ChosenForms::Mixed:
        if (Ui::message(people ? AudienceRules::kMixedPeople : AudienceRules::kMixedGroups, Ui::Buttons::YesNo, Ui::Icon::None,
                        AudienceRules::kMixedFormsTitle)
            != Ui::Answer::Yes) {
            cancelJob();
            return;
        }
        Global::group.gFormMPeople = true;
        break;
    case AudienceRules::ChosenForms::FormM: Global::group.gFormMPeople = true; break;
    case AudienceRules::ChosenForms::FormG: Global::group.gFormMPeople = false; break;
    }
    // Only the WorkshopGroups batch kind goes to the grouping board; every other kind goes to the
    // print dialog.
    const bool board = Global::request.gBatchKind == static_cast<int>(BatchKind::WorkshopGroups);
    Navigator::instance().handOver(this, board ? QStringLiteral("frmDragDrop") : QStringLiteral("frmHowManyPrint"));
}

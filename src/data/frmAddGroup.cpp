#include "data/frmAddGroup.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/GroupList.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>
#include <utility>

namespace {

const QString kGroupId = QStringLiteral("GroupID");
const QString kCompany = QStringLiteral("Company");
const QString kGroup = QStringLiteral("Group");
const QString kForm = QStringLiteral("Form");

} // namespace

frmAddGroup::frmAddGroup()
    : Form(QStringLiteral("frmAddGroup"))
{
    setWindowTitle(QStringLiteral("Add/Delete/Modify Groups"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setDesignSize(9840, 5460);

    adoGroups.setObjectName(QStringLiteral("adoGroups"));
    adoGroups.setRecordSource(QStringLiteral("qryCompanyGroup"));
    adoGroups.setColumns({{kCompany, QStringLiteral("Company")},
                          {kGroup, QStringLiteral("Group")},
                          {kForm, QStringLiteral("Form")}});
    adoGroups.setEditableByRow({kCompany, kGroup, kForm},
                               [this](int row, const QVariantMap& changes) { return storeEdit(row, changes); });

    TDBGridGroups = new DataGrid(QStringLiteral("TDBGridGroups"), this);
    TDBGridGroups->setGeometry(Twips::rect(120, 120, 9600, 4500));
    TDBGridGroups->setCaption(QStringLiteral("Available Groups"));
    TDBGridGroups->setRecordset(&adoGroups);
    TDBGridGroups->setEditable(true);
    TDBGridGroups->setColumnWidths({4080, 3840, 900});
    connect(&adoGroups, &Recordset::currentRowChanged, this, [this](int row) { currentRowChanged(row); });
    // Escape in a cell of the group being added: the cell editor takes the
    // key (and empties the cell); the group goes too, as on Escape anywhere
    // else in the window.
    connect(TDBGridGroups->view()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::RevertModelCache && m_newRow >= 0)
                    SSCommand4_Click();
            });

    struct ButtonRow {
        QPushButton** button;
        const char* name;
        const char* text;
        double width;
    };
    const ButtonRow buttons[] = {
        {&SSCommand1, "SSCommand1", "&Move/Copy People", 1920},
        {&SSCommand5, "SSCommand5", "&Print This List", 1800},
        {&SSCommand6, "SSCommand6", "&Add", 1320},
        {&SSCommand4, "SSCommand4", "&Restore", 1320},
        {&SSCommand3, "SSCommand3", "&Delete", 1320},
        {&SSCommand2, "SSCommand2", "&OK", 1440},
    };
    double left = 120;
    for (const ButtonRow& s : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(s.text), this);
        b->setObjectName(QString::fromLatin1(s.name));
        b->setGeometry(Twips::rect(left, 4740, s.width, 555));
        b->setAutoDefault(false);
        *s.button = b;
        left += s.width + 96;
    }
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand5, &QPushButton::clicked, this, [this] { SSCommand5_Click(); });
    connect(SSCommand6, &QPushButton::clicked, this, [this] { SSCommand6_Click(); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { SSCommand4_Click(); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    // OK is the window's way out: Escape presses it too.
    setEscapeButton(SSCommand2);
}

void frmAddGroup::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    if (!adoGroups.requery()) {
        Ui::message(QStringLiteral("The groups could not be read: %1").arg(adoGroups.error()), Ui::Buttons::Ok,
                    Ui::Icon::Critical);
        Navigator::instance().unload(this);
        return;
    }
    setBrowsing();
}

void frmAddGroup::Form_Unload()
{
    // However the window goes, what is typed is not lost unseen. It can't
    // stay here, so a row the file refuses is only told.
    giveUpUntouchedNewRow();
    storeTyped();
}

void frmAddGroup::closeEvent(QCloseEvent* e)
{
    // The close box stores what Save stores, and shows no picker; while
    // the file refuses it the window stays.
    giveUpUntouchedNewRow();
    if (!storeAsSave()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

bool frmAddGroup::focusNextPrevChild(bool next)
{
    // While a group is being added, Tab out of the grid goes to Save, the
    // window's way on, so that Enter then stores the group; Restore, the
    // button next in the row, is for the user who goes there.
    QWidget* focus = focusWidget();
    if (next && adding() && SSCommand2->isEnabled() && focus && TDBGridGroups->isAncestorOf(focus)) {
        SSCommand2->setFocus(Qt::TabFocusReason);
        return true;
    }
    return Form::focusNextPrevChild(next);
}

bool frmAddGroup::finishRow()
{
    TDBGridGroups->commitEdit();
    return adoGroups.commitRow();
}

bool frmAddGroup::storeTyped()
{
    if (!finishRow())
        return false;
    if (m_newRow < 0)
        return true;
    const QString form =
        GroupList::normalisedForm(adoGroups.value(m_newRow, kForm).toString(), Global::defaults.gDefaultForm);
    return storeNewRow(&form);
}

void frmAddGroup::giveUpUntouchedNewRow()
{
    if (m_newRow < 0)
        return;
    TDBGridGroups->commitEdit();
    const auto text = [this](const QString& field) { return adoGroups.value(m_newRow, field).toString(); };
    if (text(kCompany).isEmpty() && text(kGroup).isEmpty() && text(kForm) == m_newRowForm)
        giveUpNewRow();
}

void frmAddGroup::giveUpNewRow()
{
    if (m_newRow < 0)
        return;
    const int row = m_newRow;
    m_newRow = -1;
    adoGroups.removeRowAt(row);
}

bool frmAddGroup::adding() const
{
    return SSCommand2->text() == QLatin1String("&Save");
}

void frmAddGroup::setBrowsing()
{
    SSCommand2->setText(QStringLiteral("&OK"));
    for (QPushButton* b : {SSCommand1, SSCommand3, SSCommand5, SSCommand6})
        b->setEnabled(true);
}

bool frmAddGroup::reread()
{
    const QVariant id = adoGroups.field(kGroupId);
    m_newRow = -1;
    if (!adoGroups.requery())
        return false;
    // Stay on the group that was current when it is still there.
    const int row = id.isValid() ? adoGroups.findRow(kGroupId, id) : -1;
    if (row >= 0)
        adoGroups.setCurrentRow(row);
    return true;
}

bool frmAddGroup::storeEdit(int row, const QVariantMap& changes)
{
    // The group being added is stored as a whole when its row is left.
    if (row == m_newRow)
        return true;
    const QVariant id = adoGroups.value(row, kGroupId);
    QVariantMap values;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value().toString());
    QString error;
    bool ok = false;
    {
        // One statement: every change or none, and only while the group is
        // there.
        Database::Connection c = Database::open();
        ok = c.isOpen() && Database::updateByKey(c.db(), QStringLiteral("Groups"), id, values, &error);
        if (!c.isOpen())
            error = c.error();
    }
    if (!ok)
        Ui::message(QStringLiteral("The change could not be stored: %1").arg(error), Ui::Buttons::Ok,
                    Ui::Icon::Critical);
    return ok;
}

bool frmAddGroup::storeNewRow(const QString* form)
{
    if (m_newRow < 0)
        return true;
    // The row shows what was typed until it is stored.
    const QString storedForm = form ? *form : adoGroups.value(m_newRow, kForm).toString();
    QString error;
    std::optional<int> id;
    {
        // The number is settled as the row is stored: another copy of the
        // program may have added or deleted groups since Add.
        Database::Connection c = Database::open();
        if (c.isOpen())
            id = GroupList::addGroup(c.db(), adoGroups.value(m_newRow, kCompany).toString(),
                                     adoGroups.value(m_newRow, kGroup).toString(),
                                     storedForm, &error);
        else
            error = c.error();
    }
    if (!id) {
        Ui::message(QStringLiteral("The new group could not be stored: %1\n\nTo give up the new group, press Restore.")
                        .arg(error),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
        return false;
    }
    adoGroups.setValue(m_newRow, kGroupId, *id);
    adoGroups.setValue(m_newRow, kForm, storedForm);
    m_added << *id;
    m_newRow = -1;
    return true;
}

void frmAddGroup::currentRowChanged(int row)
{
    // Leaving the row of the group being added stores it; while the file
    // refuses it, that row stays current, as typed.
    if (m_newRow >= 0 && row != m_newRow && !storeNewRow())
        adoGroups.setCurrentRow(m_newRow);
}

void frmAddGroup::SSCommand6_Click()
{
    if (m_newRow >= 0)
        return; // one group is added at a time
    if (!finishRow())
        return;
    QString error;
    std::optional<int> id;
    {
        Database::Connection c = Database::open();
        if (c.isOpen())
            id = GroupList::nextGroupId(c.db(), &error);
        else
            error = c.error();
    }
    if (!id) {
        Ui::message(QStringLiteral("No group can be added: %1").arg(error), Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    reread();
    m_newRowForm = Global::defaults.gDefaultForm;
    m_newRow = adoGroups.appendRow({{kGroupId, *id},
                                    {kForm, Global::defaults.gDefaultForm},
                                    {kGroup, QString()},
                                    {kCompany, QString()}});
    adoGroups.setCurrentRow(m_newRow);
    TDBGridGroups->setCurrentColumn(0);
    TDBGridGroups->view()->setFocus();
    // The new row is being typed from here: its company cell open, so that
    // Tab goes on to its group and form.
    TDBGridGroups->view()->edit(TDBGridGroups->view()->currentIndex());
    for (QPushButton* b : {SSCommand1, SSCommand3, SSCommand5, SSCommand6})
        b->setEnabled(false);
    SSCommand2->setText(QStringLiteral("&Save"));
}

void frmAddGroup::reject()
{
    // Escape gives up the group being added, or the changes held for a
    // row, as Restore does, and only then closes the window.
    if (m_newRow >= 0 || adoGroups.editedRow() >= 0)
        SSCommand4_Click();
    else
        Form::reject();
}

void frmAddGroup::SSCommand4_Click()
{
    TDBGridGroups->commitEdit();
    // A group being added and not stored yet is given up, and so are the
    // changes held for a row (reading the list afresh drops them); what is
    // stored stays as stored.
    giveUpNewRow();
    // The list can't be shown while the file can't be read: the user is
    // told why it is empty.
    if (!reread())
        Ui::message(QStringLiteral("The groups could not be read: %1").arg(adoGroups.error()), Ui::Buttons::Ok,
                    Ui::Icon::Critical);
    setBrowsing();
}

void frmAddGroup::SSCommand3_Click()
{
    if (!finishRow())
        return;
    const int row = adoGroups.currentRow();
    if (row < 0 || row == m_newRow)
        return;
    const int id = adoGroups.value(row, kGroupId).toInt();
    QString error;
    GroupList::DeleteResult result = GroupList::DeleteResult::Failed;
    {
        Database::Connection c = Database::open();
        if (c.isOpen())
            result = GroupList::deleteGroup(c.db(), id, &error);
        else
            error = c.error();
    }
    switch (result) {
    case GroupList::DeleteResult::Deleted:
        break;
    case GroupList::DeleteResult::HasMembers:
        Ui::message(GroupList::kHasMembersText, Ui::Buttons::Ok, Ui::Icon::Critical, GroupList::kDeleteProblemTitle);
        return;
    case GroupList::DeleteResult::Failed:
        Ui::message(QStringLiteral("The group could not be deleted: %1").arg(error), Ui::Buttons::Ok,
                    Ui::Icon::Critical, GroupList::kDeleteProblemTitle);
        return;
    }
    m_added.removeAll(id);
    adoGroups.requery();
    // The row that took the deleted group's place, or the new last row.
    adoGroups.setCurrentRow(qMin(row, adoGroups.count() - 1));
}

void frmAddGroup::SSCommand5_Click()
{
    if (!finishRow())
        return;
    Global::request.gChoiceCode = 107;
    Global::request.gAudience = static_cast<int>(AudienceCode::Everyone);
    Navigator::instance().showModal(QStringLiteral("frmHowManyPrint"));
}

void frmAddGroup::SSCommand1_Click()
{
    if (!finishRow())
        return;
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmGroupChange"));
}

void frmAddGroup::SSCommand2_Click()
{
    // Nothing the file refused is lost: the window stays with it.
    if (!storeAsSave())
        return;
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmChooseGroup"));
}

bool frmAddGroup::storeAsSave()
{
    if (!storeTyped())
        return false;
    // The groups added here get their form letter in upper case (the
    // default form when it was emptied); no other group is touched.
    const QString defaultForm = Global::defaults.gDefaultForm;
    if (!m_added.isEmpty()) {
        QString error;
        bool ok = false;
        {
            Database::Connection c = Database::open();
            ok = c.isOpen() && Database::inTransaction(c.db(), [&] {
                for (int id : std::as_const(m_added)) {
                    const int row = adoGroups.findRow(kGroupId, id);
                    if (row < 0)
                        continue;
                    const QString form =
                        GroupList::normalisedForm(adoGroups.value(row, kForm).toString(), defaultForm);
                    if (!Database::updateByKey(c.db(), QStringLiteral("Groups"), id, {{kForm, form}}, &error))
                        return false;
                }
                return true;
            }, &error);
            if (!c.isOpen())
                error = c.error();
        }
        // The groups themselves are stored: told, the window still goes,
        // or a letter the file keeps refusing would hold it open for good.
        if (!ok)
            Ui::message(QStringLiteral("The form letter of the new group could not be stored: %1").arg(error),
                        Ui::Buttons::Ok, Ui::Icon::Critical);
    }
    return true;
}

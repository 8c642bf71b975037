/*
 * Lists the company and group pairs from qryCompanyGroup so one can be picked. OK passes the
 * current row's group to GroupList::pick and hands over to data entry; the other buttons hand over
 * to the windows for finding, editing, copying or moving groups, or change the data file. When
 * Global::copy.gCopyPersonMode is set, the title and caption name the person being copied and the
 * four buttons that lead to other tasks are disabled. Cancel and the close box both clear that
 * mode.
 */
#include "data/frmChooseGroup.h"

#include "data/DataGrid.h"
#include "data/FindHandOver.h"
#include "data/GroupList.h"
#include "data/LinkedTables.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shared/Global.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>

frmChooseGroup::frmChooseGroup()
    : Form(QStringLiteral("frmChooseGroup"))
{
    setWindowTitle(QStringLiteral("Pick a Group"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The design size is in twips, and controls are placed with Twips::rect in the same units.
    setDesignSize(11220, 5535);

    adoCompanyGroup.setObjectName(QStringLiteral("adoCompanyGroup"));
    adoCompanyGroup.setRecordSource(QStringLiteral("qryCompanyGroup"));
    // Only these two columns are shown. GroupID, Company and Group are still read from the record
    // by value() when a group is picked.
    adoCompanyGroup.setColumns({{QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")},
                                {QStringLiteral("Form"), QStringLiteral("Form")}});

    TDBGridCompanyGroup = new DataGrid(QStringLiteral("TDBGridCompanyGroup"), this);
    TDBGridCompanyGroup->setGeometry(Twips::rect(120, 120, 6600, 4500));
    TDBGridCompanyGroup->setRecordset(&adoCompanyGroup);
    // Widths are in twips, one for each column in order.
    TDBGridCompanyGroup->setColumnWidths({5040, 900});

    auto button = [this](const QString& name, const QString& text, QRect r) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(r);
        // With auto-default off on every button, Enter goes only to OK, which is made the default
        // below.
        b->setAutoDefault(false);
        return b;
    };
    // Down the right edge.
    cmdChangeDatabase = button(QStringLiteral("cmdChangeDatabase"), QStringLiteral("Change &Database File"),
                               Twips::rect(6900, 120, 4200, 615));
    cmdCopyGroup = button(QStringLiteral("cmdCopyGroup"), QStringLiteral("&Move/Copy Selected Group to Another File"),
                          Twips::rect(6900, 855, 4200, 615));
    cmdMoveCopy = button(QStringLiteral("cmdMoveCopy"), QStringLiteral("Mo&ve/Copy People to Another Group"),
                         Twips::rect(6900, 1590, 4200, 615));
    // Along the lower edge.
    SSCommand1 = button(QStringLiteral("SSCommand1"), QStringLiteral("Add/Delete/Modify &Groups"),
                        Twips::rect(120, 4800, 2760, 615));
    cmdFind = button(QStringLiteral("cmdFind"), QStringLiteral("&Find Group"), Twips::rect(3000, 4800, 1680, 615));
    SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("&Cancel"), Twips::rect(7680, 4800, 1620, 615));
    SSCommand2 = button(QStringLiteral("SSCommand2"), QStringLiteral("&OK"), Twips::rect(9480, 4800, 1620, 615));
    SSCommand2->setDefault(true);

    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
    // Escape presses Cancel, which also clears copy mode.
    setEscapeButton(SSCommand3);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(cmdChangeDatabase, &QPushButton::clicked, this, [this] { cmdChangeDatabase_Click(); });
    connect(cmdCopyGroup, &QPushButton::clicked, this, [this] { cmdCopyGroup_Click(); });
    connect(cmdMoveCopy, &QPushButton::clicked, this, [this] { cmdMoveCopy_Click(); });
}

void frmChooseGroup::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();

    const Global::PersonCopyBuffer& c = Global::copy;
    const bool copyMode = c.gCopyPersonMode;
    if (copyMode) {
        // The name comes from the same buffer that holds the mode flag.
        const QString who = c.gFirstName + QLatin1Char(' ') + c.gLastName;
        TDBGridCompanyGroup->setCaption(QStringLiteral("Pick the Group to Copy ") + who + QStringLiteral(" Into:"));
        setWindowTitle(QStringLiteral("What Will be ") + who + QStringLiteral("'s New Group?"));
    } else {
        TDBGridCompanyGroup->setCaption(QStringLiteral("Pick a Group:"));
        setWindowTitle(QStringLiteral("Pick a Group"));
    }
    // In copy mode only OK, Find and Cancel stay usable. A load outside copy mode enables the four
    // buttons again.
    for (QPushButton* b : {cmdChangeDatabase, SSCommand1, cmdCopyGroup, cmdMoveCopy})
        b->setEnabled(!copyMode);

    // The window opens even when the list can't be read; the user is told
    // why it is empty and can still choose another data file.
    if (!adoCompanyGroup.requery())
        Ui::message(QStringLiteral("The groups could not be read: %1").arg(adoCompanyGroup.error()), Ui::Buttons::Ok,
                    Ui::Icon::Critical);
    // The focus starts in the grid so the keyboard can pick a group at once.
    TDBGridCompanyGroup->view()->setFocus();
}

void frmChooseGroup::SSCommand2_Click()
{
    const int row = adoCompanyGroup.currentRow();
    // With no current row, for example an empty list, OK does nothing.
    if (row < 0)
        return;
    GroupList::pick(adoCompanyGroup.value(row, QStringLiteral("GroupID")),
                    adoCompanyGroup.value(row, QStringLiteral("Company")),
                    adoCompanyGroup.value(row, QStringLiteral("Group")),
                    adoCompanyGroup.value(row, QStringLiteral("Form")));
    // The beep sounds only when the sound setting is on.
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmDataEntry"));
}

void frmChooseGroup::SSCommand3_Click()
{
    // Clearing the flag lets a later picker open in normal mode.
    Global::copy.gCopyPersonMode = false;
    Navigator::instance().unload(this);
}

void frmChooseGroup::cmdFind_Click()
{
    // The find window is given this recordset to search.
    FindHandOver::show(&adoCompanyGroup, QStringLiteral("frmFindGroup"));
}

void frmChooseGroup::SSCommand1_Click()
{
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmAddGroup"));
}

void frmChooseGroup::cmdChangeDatabase_Click()
{
    // The picker goes out of sight first, so that the file dialog and its
    // messages stand over the window beneath; then a fresh picker lists the
    // groups of whichever file is current by then.
    hide();
    LinkedTables::ChooseDataFile();
    Navigator::instance().handOver(this, QStringLiteral("frmChooseGroup"));
}

void frmChooseGroup::cmdCopyGroup_Click()
{
    const int row = adoCompanyGroup.currentRow();
    if (row < 0)
        return;
    // The chosen group's id goes to Global::group for the window that is handed over to next.
    Global::group.gGroupId = adoCompanyGroup.value(row, QStringLiteral("GroupID")).toInt();
    Navigator::instance().handOver(this, QStringLiteral("frmCopyGroup"));
}

void frmChooseGroup::cmdMoveCopy_Click()
{
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().handOver(this, QStringLiteral("frmGroupChange"));
}

void frmChooseGroup::closeEvent(QCloseEvent* e)
{
    // The close box clears copy mode as Cancel does, then the base class handles the close.
    Global::copy.gCopyPersonMode = false;
    Form::closeEvent(e);
}


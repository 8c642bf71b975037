/*
 * Runs the window for moving people between groups of one data file and for starting a person's
 * copy into a group. The Move tab writes a person's new GroupID through
 * GroupMembers::writeIntoGroup and then opens the window afresh. The Copy tab fills Global::copy
 * from the first selected row, sets gCopyPersonMode and hands over to frmChooseGroup to pick the
 * target group. Each tab's recordsets are read once per load, on the tab's first showing, guarded
 * by m_moveListsRead and m_copyListRead. A load with copy mode still set clears it and opens on
 * Copy.
 */
#include "data/frmGroupChange.h"

#include "data/DataGrid.h"
#include "data/Database.h"
#include "data/FindHandOver.h"
#include "data/GroupMembers.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "platform/Vb.h"
#include "shared/Global.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

namespace {

QString text(const QVariant& v)
{
    // A null cell gives an empty QString.
    return v.isNull() ? QString() : v.toString();
}

// The whole number a cell stands for; an empty or non-numeric cell is 0.
int number(const QVariant& v)
{
    return Vb::roundToInt(Vb::Val(text(v)));
}

// Remembers the keys held at the last mouse press on a widget.
class PressModifiers : public QObject {
public:
    using QObject::QObject;
    // Set on every press and never cleared, so it holds the keys of the latest press until the
    // next one.
    Qt::KeyboardModifiers modifiers;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            modifiers = static_cast<QMouseEvent*>(e)->modifiers();
        // Returns false, so the press still reaches the header, which turns it into
        // sectionClicked.
        return false;
    }
};

// Not auto-default, so only a button set as default answers Enter.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmGroupChange::frmGroupChange()
    : Form(QStringLiteral("frmGroupChange"))
{
    setWindowTitle(QStringLiteral("Move/Copy People to Different Groups"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setDesignSize(11820, 6660);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(Twips::rect(120, 120, 11580, 6420));
    // Tab 0 is Move and tab 1 is Copy; the currentChanged handler and Form_Load rely on that
    // order.
    auto* move = new QWidget;
    move->setObjectName(QStringLiteral("tabMove"));
    auto* copy = new QWidget;
    copy->setObjectName(QStringLiteral("tabCopy"));
    SSTab1->addTab(move, QStringLiteral("Move"));
    SSTab1->addTab(copy, QStringLiteral("Copy"));

    // "Move": the people on the left, the groups on the right.
    adoMBTI.setObjectName(QStringLiteral("adoMBTI"));
    adoMBTI.setRecordSource(QStringLiteral("qryAllNameSort"));
    // Every person: the keys at load, the rows as the grid shows them.
    adoMBTI.setLazyKey(QStringLiteral("PartID"));
    adoMBTI.setFields({QStringLiteral("PartID"), QStringLiteral("GroupID"), QStringLiteral("LAST_NAME"),
                       QStringLiteral("FIRST_NAME"), QStringLiteral("CompanyGroup")});
    adoMBTI.setColumns({{QStringLiteral("LAST_NAME"), QStringLiteral("Last Name")},
                        {QStringLiteral("FIRST_NAME"), QStringLiteral("First Name")},
                        {QStringLiteral("CompanyGroup"), QStringLiteral("Company/Org. and Group")}});
    TDBGridMBTI = new DataGrid(QStringLiteral("TDBGridMBTI"), move);
    TDBGridMBTI->setCaption(QStringLiteral("Participant List"));
    TDBGridMBTI->setGeometry(Twips::rect(120, 120, 6840, 4560));
    TDBGridMBTI->setRecordset(&adoMBTI);
    // The names narrower, so that a long company and group is read whole.
    TDBGridMBTI->setColumnWidths({1260, 1260, 3000});

    adoGroups.setObjectName(QStringLiteral("adoGroups"));
    adoGroups.setRecordSource(QStringLiteral("qryGroups"));
    adoGroups.setColumns({{QStringLiteral("CompanyGroup"), QStringLiteral("Company/Organization and Group")}});
    TDBGridGroups = new DataGrid(QStringLiteral("TDBGridGroups"), move);
    TDBGridGroups->setCaption(QStringLiteral("Available Groups"));
    // A little wider than the buttons below: room for a long company and
    // group beside the list's scroll bar.
    TDBGridGroups->setGeometry(Twips::rect(7080, 120, 4320, 3240));
    TDBGridGroups->setRecordset(&adoGroups);

    // Never shown; each only holds the GroupID of its list's current row.
    txtNewGroupID = new QLineEdit(move);
    txtNewGroupID->setObjectName(QStringLiteral("txtNewGroupID"));
    txtNewGroupID->hide();
    txtOldGroup = new QLineEdit(move);
    txtOldGroup->setObjectName(QStringLiteral("txtOldGroup"));
    txtOldGroup->hide();
    // Both hidden boxes are refilled whenever their list's current row changes.
    connect(&adoGroups, &Recordset::currentRowChanged, this,
            [this] { txtNewGroupID->setText(text(adoGroups.field(QStringLiteral("GroupID")))); });
    connect(&adoMBTI, &Recordset::currentRowChanged, this,
            [this] { txtOldGroup->setText(text(adoMBTI.field(QStringLiteral("GroupID")))); });

    SSCommand3 = button(move, QStringLiteral("SSCommand3"), QStringLiteral("&Change Group"),
                        Twips::rect(7080, 3480, 2070, 555));
    SSCommand2 = button(move, QStringLiteral("SSCommand2"), QStringLiteral("&Find Person"),
                        Twips::rect(9270, 3480, 2070, 555));
    Command3 = button(move, QStringLiteral("Command3"), QStringLiteral("E&xit"), Twips::rect(9270, 4125, 2070, 555));
    Command3->setIcon(Controls::standardPicture(this, QStyle::SP_DialogCloseButton));
    Label1 = new QLabel(QStringLiteral("Instructions: Click on the person whose group you want to change in the list "
                                       "on the left. Then click on their new group in the list on the right. "
                                       "Finally, clcik the Change Group button."),
                        move);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(Twips::rect(120, 4800, 11220, 660));

    // "Copy": every person with the columns that travel with a copy.
    adoIndividuals.setObjectName(QStringLiteral("adoIndividuals"));
    adoIndividuals.setRecordSource(QStringLiteral("qryAllData"));
    adoIndividuals.setLazyKey(QStringLiteral("PartID"));
    QList<Recordset::Column> columns = {
        {QStringLiteral("LAST_NAME"), QStringLiteral("Last Name")},
        {QStringLiteral("FIRST_NAME"), QStringLiteral("First Name")},
        {QStringLiteral("CompanyGroup"), QStringLiteral("Current Company/Org. and Group")}};
    // Each extra column keeps its field name as its title.
    for (const char* c : {"EI", "EISCORE", "EIDISCREP", "SN", "SNSCORE", "SNDISCREP", "TF", "TFSCORE", "TFDISCREP",
                          "JP", "JPSCORE", "JPDISCREP", "GENDER", "POSITION", "RACE", "NOTES", "EDUCATION",
                          "TAKE_DATE", "BIRTH_DATE"})
        columns.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    adoIndividuals.setColumns(columns);
    // A wide query: only what the grid shows, the key and the names are read.
    QStringList fields = {QStringLiteral("PartID"), QStringLiteral("GroupID")};
    // PartID and GroupID come first, then each column's field in column order.
    for (const Recordset::Column& c : columns)
        fields << c.field;
    adoIndividuals.setFields(fields);
    TDBGridAllData = new DataGrid(QStringLiteral("TDBGridAllData"), copy);
    TDBGridAllData->setCaption(QStringLiteral("Click in the Gray Box to the Left to Select a Person and Then Click on Copy"));
    TDBGridAllData->setGeometry(Twips::rect(120, 120, 11220, 4800));
    TDBGridAllData->setRecordset(&adoIndividuals);
    // 22 widths: the three named columns, then the 19 extra ones in the order they were appended.
    TDBGridAllData->setColumnWidths({1440, 1200, 3780, 450, 975, 1170, 450, 975, 1170, 450, 975, 1170, 450, 975,
                                     1170, 960, 1500, 1500, 1500, 1500, 1230, 1260});
    // Rows are selected only by their record selector; a click into a cell
    // (or a find) makes the row current without selecting it.
    QTableView* grid = TDBGridAllData->view();
    // NoSelection stops clicks from selecting; showSelection still selects rows through the
    // selection model.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The filter sits on the header's viewport, where presses land, and supplies the modifiers
    // that sectionClicked does not carry.
    auto* held = new PressModifiers(grid->verticalHeader());
    grid->verticalHeader()->viewport()->installEventFilter(held);
    connect(grid->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this, held](int row) { TDBGridAllData_SelectorClick(row, held->modifiers); });

    SSCommand1 = button(copy, QStringLiteral("SSCommand1"), QStringLiteral("&Find"), Twips::rect(120, 5100, 1800, 600));
    Command1 = button(copy, QStringLiteral("Command1"), QStringLiteral("&Copy"), Twips::rect(7320, 5100, 1890, 600));
    Command1->setIcon(Controls::standardPicture(this, QStyle::SP_FileDialogNewFolder));
    Command1->setDefault(true);
    Command2 = button(copy, QStringLiteral("Command2"), QStringLiteral("E&xit"), Twips::rect(9450, 5100, 1890, 600));
    Command2->setIcon(Controls::standardPicture(this, QStyle::SP_DialogCloseButton));

    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Each tab has its own Exit; Escape presses the one shown. Each tab's
    // lists are read when the tab is first shown.
    setEscapeButton(Command3);
    // A tab change points Escape at that tab's Exit and reads the tab's lists if this load has not
    // read them yet.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        setEscapeButton(tab == 1 ? Command2 : Command3);
        if (tab == 1)
            readCopyList();
        else
            readMoveLists();
    });
}

void frmGroupChange::readMoveLists()
{
    // The flag is set before reading, so a list that fails is not read again on every tab switch.
    if (m_moveListsRead)
        return;
    m_moveListsRead = true;
    // When the file can't be read the tab stays empty and says why.
    QStringList problems;
    // Both lists are requeried; an error both share is reported once.
    for (Recordset* rs : {&adoMBTI, &adoGroups})
        if (!rs->requery() && !problems.contains(rs->error()))
            problems << rs->error();
    if (!problems.isEmpty())
        Ui::message(QStringLiteral("The people and groups could not be read: %1").arg(problems.join(QLatin1Char('\n'))),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
}

void frmGroupChange::readCopyList()
{
    if (m_copyListRead)
        return;
    m_copyListRead = true;
    if (!adoIndividuals.requery())
        Ui::message(QStringLiteral("The people and groups could not be read: %1").arg(adoIndividuals.error()),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
    // The requery may change the rows, so the selection is emptied.
    m_selected.clear();
    showSelection();
}

void frmGroupChange::Form_Load()
{
    centreOnScreen();
    // The lists, read afresh at every showing, each tab's once it is shown
    // (the window opens on "Copy" after a copy). When the file can't be
    // read the window still opens, empty, and says why.
    m_copyListRead = false;
    m_moveListsRead = false;
    m_selected.clear();
    showSelection();
    Global::PersonCopyBuffer& c = Global::copy;
    // Copy mode is ended here, and the window opens on Copy instead.
    if (c.gCopyPersonMode) {
        c.gCopyPersonMode = false;
        SSTab1->setCurrentIndex(1);
    } else {
        SSTab1->setCurrentIndex(0);
    }
    // setCurrentIndex emits currentChanged only when the tab actually changes, so the shown tab's
    // lists are read here; the flags stop a second read.
    if (SSTab1->currentIndex() == 1)
        readCopyList();
    else
        readMoveLists();
    (SSTab1->currentIndex() == 1 ? TDBGridAllData : TDBGridMBTI)->view()->setFocus();
}

// ---------------------------------------------------------------- Move

void frmGroupChange::SSCommand3_Click()
{
    // Needs a current person and a current group; otherwise the click does nothing.
    if (adoMBTI.currentRow() < 0 || adoGroups.currentRow() < 0)
        return;
    const QVariant partId = adoMBTI.field(QStringLiteral("PartID"));
    const QVariant groupId = adoGroups.field(QStringLiteral("GroupID"));
    QString why;
    // A connection that does not open counts as a failed move, with its error as the reason.
    Database::Connection c = Database::open();
    // The new group is asked for in the transaction of the move: another
    // copy of the program may have deleted it since the list was read.
    const bool moved = c.isOpen() ? GroupMembers::writeIntoGroup(c.db(), partId.toLongLong(), groupId.toInt(),
                                                                 {{QStringLiteral("GroupID"), groupId}}, &why)
                                  : (why = c.error(), false);
    // The connection is closed before any message is shown.
    c.close();
    if (!moved) {
        // Nothing was changed; the lists stay as they are.
        Ui::message(QStringLiteral("This person could not be moved to the new group.\n\n%1").arg(why),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    // Opens afresh on "Move", the person under the new group's label.
    Navigator::instance().handOver(this, QStringLiteral("frmGroupChange"));
}

void frmGroupChange::SSCommand2_Click()
{
    // The find dialog searches adoMBTI's LAST_NAME and leaves the found person current.
    FindHandOver::show(&adoMBTI, QStringLiteral("frmFind3"));
}

void frmGroupChange::Command3_Click()
{
    // Exit ends copy mode, so that no later group picker copies a person.
    Global::copy.gCopyPersonMode = false;
    Navigator::instance().unload(this);
}

// ---------------------------------------------------------------- Copy

void frmGroupChange::TDBGridAllData_SelectorClick(int row, Qt::KeyboardModifiers modifiers)
{
    // Clicks outside the rows are ignored.
    if (row < 0 || row >= adoIndividuals.count())
        return;
    // Ctrl toggles the row: with {2, 5} selected, Ctrl on 5 gives {2} and Ctrl on 7 gives {2, 7};
    // a plain click gives just that row.
    if (modifiers & Qt::ControlModifier) {
        if (!m_selected.removeOne(row))
            m_selected.append(row);
    } else {
        m_selected = {row};
    }
    adoIndividuals.setCurrentRow(row);
    showSelection();
}

void frmGroupChange::showSelection()
{
    QItemSelectionModel* sel = TDBGridAllData->view()->selectionModel();
    QItemSelection rows;
    // Each selected row is covered from column 0 to the last column; ClearAndSelect replaces the
    // earlier selection.
    const int last = adoIndividuals.columnCount() - 1;
    for (int r : m_selected)
        rows.select(adoIndividuals.index(r, 0), adoIndividuals.index(r, last));
    sel->select(rows, QItemSelectionModel::ClearAndSelect);
}

void frmGroupChange::Command1_Click()
{
    if (m_selected.isEmpty())
        return;
    // Only the first entry is copied, which is the earliest selected row still in the selection.
    const int row = m_selected.constFirst();
    auto cell = [this, row](const char* field) { return adoIndividuals.value(row, QString::fromLatin1(field)); };

    Global::PersonCopyBuffer& c = Global::copy;
    c.gFirstName = text(cell("FIRST_NAME"));
    c.gLastName = text(cell("LAST_NAME"));
    c.gEI = text(cell("EI"));
    c.gSN = text(cell("SN"));
    c.gTF = text(cell("TF"));
    c.gJP = text(cell("JP"));
    // Score and discrepancy cells are stored as whole numbers, with empty or non-numeric cells
    // stored as 0.
    c.gEIScore = number(cell("EISCORE"));
    c.gSNScore = number(cell("SNSCORE"));
    c.gTFScore = number(cell("TFSCORE"));
    c.gJPScore = number(cell("JPSCORE"));
    c.gEIDiscrep = number(cell("EIDISCREP"));
    c.gSNDiscrep = number(cell("SNDISCREP"));
    c.gTFDiscrep = number(cell("TFDISCREP"));
    c.gJPDiscrep = number(cell("JPDISCREP"));
    c.gGender = text(cell("GENDER"));
    c.gPosition = text(cell("POSITION"));
    c.gRace = text(cell("RACE"));
    c.gNotes = text(cell("NOTES"));
    c.gEducation = text(cell("EDUCATION"));
    c.gTakeDate = text(cell("TAKE_DATE"));
    c.gBirthDate = text(cell("BIRTH_DATE"));
    // A copied person's title and suffix arrive empty.
    c.gTitle.clear();
    c.gSuffix.clear();
    // The mode tells frmChooseGroup that the group it picks is the one to copy into.
    c.gCopyPersonMode = true;
    Navigator::instance().handOver(this, QStringLiteral("frmChooseGroup"));
}

void frmGroupChange::SSCommand1_Click()
{
    // The find dialog searches the Copy list; the found row becomes current without being
    // selected.
    FindHandOver::show(&adoIndividuals, QStringLiteral("frmFind3"));
}

void frmGroupChange::Command2_Click()
{
    // Exit on Copy ends copy mode as well, as Exit on Move does.
    Global::copy.gCopyPersonMode = false;
    Navigator::instance().unload(this);
}

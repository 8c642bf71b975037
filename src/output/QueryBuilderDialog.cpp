/*
 * Builds the people-picking dialog and turns its rows into a Report::Selection. The constructor
 * lays out the all/any choice, a grid of condition rows, Add Condition and OK/Cancel, then adds
 * the first row. Each row's field and comparison are read by list position, so the field and
 * comparison boxes must keep the same order as fields() and kOps. readRows reads each row that has
 * a value through readCondition, which may attach a refusal. Both selection() and the OK handler
 * use readRows, and OK closes the dialog only when no row is refused.
 */
#include "output/QueryBuilderDialog.h"

#include "data/DateText.h"
#include "data/Schema.h"
#include "platform/AccessibleNames.h"
#include "platform/Ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Report::Condition;

namespace {
// The order of this list is the order of each row's comparison box, and readRows and setCondition
// convert between box index and Op through it.
const QList<Condition::Op> kOps = {Condition::Op::Equal, Condition::Op::NotEqual, Condition::Op::Less, Condition::Op::LessEqual,
                                   Condition::Op::Greater, Condition::Op::GreaterEqual, Condition::Op::BeginsWith, Condition::Op::Contains};
}

const QList<QueryBuilderDialog::Field>& QueryBuilderDialog::fields()
{
    // Built once on first use and shared by every dialog; each row's field box index is an index
    // into this list.
    static const QList<Field> f = {
        {QStringLiteral("Last Name"), QStringLiteral("LAST_NAME"), false},
        {QStringLiteral("First Name"), QStringLiteral("FIRST_NAME"), false},
        {QStringLiteral("Company/Organization and Group"), QStringLiteral("CompanyGroup"), false},
        {QStringLiteral("Group Number"), QStringLiteral("GroupID"), true},
        {QStringLiteral("Gender"), QStringLiteral("GENDER"), false},
        {QStringLiteral("E/I"), QStringLiteral("EI"), false},
        {QStringLiteral("S/N"), QStringLiteral("SN"), false},
        {QStringLiteral("T/F"), QStringLiteral("TF"), false},
        {QStringLiteral("J/P"), QStringLiteral("JP"), false},
        {QStringLiteral("E/I Score"), QStringLiteral("EISCORE"), true},
        {QStringLiteral("S/N Score"), QStringLiteral("SNSCORE"), true},
        {QStringLiteral("T/F Score"), QStringLiteral("TFSCORE"), true},
        {QStringLiteral("J/P Score"), QStringLiteral("JPSCORE"), true},
        {QStringLiteral("Form"), QStringLiteral("Form"), false},
        {QStringLiteral("Position"), QStringLiteral("POSITION"), false},
        {QStringLiteral("Education"), QStringLiteral("EDUCATION"), false},
        {QStringLiteral("Race"), QStringLiteral("RACE"), false},
        {QStringLiteral("Birth Date"), QStringLiteral("BIRTH_DATE"), false},
        {QStringLiteral("Date Taken"), QStringLiteral("TAKE_DATE"), false},
    };
    return f;
}

QueryBuilderDialog::QueryBuilderDialog(const QString& reportTitle, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QueryBuilderDialog"));
    setWindowTitle(QStringLiteral("Select People"));
    auto* top = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Choose the people the report \"%1\" covers.").arg(reportTitle), this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    top->addWidget(intro);
    auto* matchRow = new QHBoxLayout;
    auto* meet = new QLabel(QStringLiteral("People who meet"), this);
    matchRow->addWidget(meet);
    // Created before the first addCondition, which chains the tab order from this box.
    cboMatch = new QComboBox(this);
    cboMatch->setObjectName(QStringLiteral("cboMatch"));
    AccessibleNames::labelledBy(cboMatch, meet);
    // Index 0 means all and index 1 means any; selection() and setMatchAll rely on this order.
    cboMatch->addItems({QStringLiteral("all of these conditions"), QStringLiteral("any of these conditions")});
    matchRow->addWidget(cboMatch);
    matchRow->addStretch();
    top->addLayout(matchRow);
    m_grid = new QGridLayout;
    top->addLayout(m_grid);
    cmdAdd = new QPushButton(QStringLiteral("&Add Condition"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    top->addWidget(lblMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, &QueryBuilderDialog::addCondition);
    connect(cmdOK, &QPushButton::clicked, this, &QueryBuilderDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Adds the first row, so the dialog always opens with one condition.
    addCondition();
}

void QueryBuilderDialog::addCondition()
{
    // The new row's index, taken before the append: it is the grid row and the object-name number,
    // and row 0 is announced as "Condition 1".
    const int r = int(m_rows.size());
    Row row{new QComboBox(this), new QComboBox(this), new QLineEdit(this)};
    row.field->setObjectName(QStringLiteral("cboField%1").arg(r));
    row.op->setObjectName(QStringLiteral("cboOp%1").arg(r));
    row.value->setObjectName(QStringLiteral("txtValue%1").arg(r));
    // Nothing stands beside a condition's boxes: a screen reader hears
    // which condition and which part of it.
    const QString condition = QStringLiteral("Condition %1").arg(r + 1);
    AccessibleNames::labelledByUnshown(row.field, AccessibleNames::inGrid(condition, QStringLiteral("field")));
    AccessibleNames::labelledByUnshown(row.op, AccessibleNames::inGrid(condition, QStringLiteral("comparison")));
    row.value->setAccessibleName(AccessibleNames::inGrid(condition, QStringLiteral("value")));
    for (const Field& f : fields())
        row.field->addItem(f.caption);
    for (Condition::Op op : kOps)
        row.op->addItem(Report::opText(op));
    row.value->setMinimumWidth(180);
    m_grid->addWidget(row.field, r, 0);
    m_grid->addWidget(row.op, r, 1);
    m_grid->addWidget(row.value, r, 2);
    // Tab goes as the window reads, top to bottom: the new row after the
    // rows above it, before Add Condition and the buttons below.
    QWidget* above = m_rows.isEmpty() ? static_cast<QWidget*>(cboMatch) : m_rows.last().value;
    QWidget::setTabOrder(above, row.field);
    QWidget::setTabOrder(row.field, row.op);
    QWidget::setTabOrder(row.op, row.value);
    m_rows << row;
}

void QueryBuilderDialog::setCondition(int row, const QString& fieldCaption, Condition::Op op, const QString& value)
{
    // Grows the grid until the row exists, so setting row 2 on a one-row dialog first adds rows 1
    // and 2.
    while (row >= m_rows.size())
        addCondition();
    m_rows[row].field->setCurrentText(fieldCaption);
    // The box position of `op` in kOps, the order the box was filled in.
    m_rows[row].op->setCurrentIndex(int(kOps.indexOf(op)));
    m_rows[row].value->setText(value);
}

void QueryBuilderDialog::setMatchAll(bool all)
{
    cboMatch->setCurrentIndex(all ? 0 : 1);
}

QueryBuilderDialog::ReadCondition QueryBuilderDialog::readCondition(const Field& field, Condition::Op op, const QString& text)
{
    ReadCondition r;
    // Names only the column, with an empty first part.
    r.condition.column = {QString(), field.column};
    r.condition.op = op;
    r.condition.value = text;
    // Text comparisons keep the typed text even on a number or date field, so "begins with 19"
    // works on Birth Date.
    if (op == Condition::Op::BeginsWith || op == Condition::Op::Contains)
        return r;
    // The date check comes before the number check, so a date column is read as a date whatever
    // its numeric flag.
    if (Schema::isDateColumn(field.column)) {
        const QDate d = DateText::read(text);
        if (d.isValid())
            r.condition.value = d;
        else
            r.refusal = QStringLiteral("\"%1\" needs a date, written as month/day/year (for example 05/31/1970).")
                            .arg(field.caption);
    } else if (field.numeric) {
        bool ok = false;
        // For example, "12" on Group Number gives the number 12. "twelve" gives the refusal
        // "\"Group Number\" needs a number."
        const double n = text.toDouble(&ok);
        if (ok)
            r.condition.value = n;
        else
            r.refusal = QStringLiteral("\"%1\" needs a number.").arg(field.caption);
    }
    return r;
}

QList<QueryBuilderDialog::ReadCondition> QueryBuilderDialog::readRows() const
{
    QList<ReadCondition> out;
    for (const Row& r : m_rows) {
        // Blanks alone count as empty, so such a row is left out, not refused.
        const QString text = r.value->text().trimmed();
        if (!text.isEmpty())
            out << readCondition(fields().at(r.field->currentIndex()), kOps.at(r.op->currentIndex()), text);
    }
    return out;
}

Report::Selection QueryBuilderDialog::selection() const
{
    Report::Selection sel;
    // Every filled row is copied, refused or not; the OK handler is what keeps a refused row from
    // closing the dialog.
    sel.matchAll = cboMatch->currentIndex() == 0;
    for (const ReadCondition& r : readRows())
        sel.conditions << r.condition;
    return sel;
}

void QueryBuilderDialog::cmdOK_Click()
{
    const QList<ReadCondition> rows = readRows();
    // With no filled row the dialog stays open, so the report never runs with an empty condition
    // list from OK.
    if (rows.isEmpty()) {
        Ui::message(QStringLiteral("Type a value for at least one condition, or press Cancel."), Ui::Buttons::Ok, Ui::Icon::Exclamation);
        return;
    }
    // Only the first refused row is shown; the dialog stays open until it is corrected.
    for (const ReadCondition& r : rows) {
        if (!r.refusal.isEmpty()) {
            Ui::message(r.refusal, Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
    }
    accept();
}

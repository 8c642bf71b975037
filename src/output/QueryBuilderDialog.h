#pragma once
// The engine's query builder: the user picks the people a report covers
// by conditions (field, comparison, value), all or any of which a person
// meets. The values reach the statement as bound parameters. A date is
// typed as the program shows it (month/day/year) or as year-month-day and
// compared as a date.
#include "output/RecordFilter.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QLabel;

class QueryBuilderDialog : public QDialog {
    Q_OBJECT
public:
    explicit QueryBuilderDialog(const QString& reportTitle, QWidget* parent = nullptr);

    // The fields offered: caption and column of the people's query.
    struct Field {
        QString caption;
        QString column;
        bool numeric;
    };
    static const QList<Field>& fields();

    // The condition of one row: the field, the comparison and the typed
    // text (not empty). A number field's or a date field's value is read as
    // a number or a date for the comparisons that order (=, <>, <, <=, >,
    // >=); typed text that is no number or no date there gives `refusal`,
    // the message that names what the field needs. "begins with" and
    // "contains" take the text as typed.
    struct ReadCondition {
        Report::Condition condition;
        QString refusal; // empty: the condition can be used
    };
    static ReadCondition readCondition(const Field& field, Report::Condition::Op op, const QString& text);

    // One row of the dialog per condition; the first row is there from
    // the start.
    int conditionCount() const { return int(m_rows.size()); }
    void addCondition();
    // For tests and the OK button: set one row.
    void setCondition(int row, const QString& fieldCaption, Report::Condition::Op op, const QString& value);
    void setMatchAll(bool all);

    // The conditions of the rows whose value is filled in.
    Report::Selection selection() const;

    QComboBox* cboMatch = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblMessage = nullptr;

private:
    void cmdOK_Click();
    QList<ReadCondition> readRows() const;
    struct Row {
        QComboBox* field;
        QComboBox* op;
        QLineEdit* value;
    };
    QList<Row> m_rows;
    QGridLayout* m_grid = nullptr;
};

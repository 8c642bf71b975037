#pragma once
// The engine's query builder: the user picks the people a report covers
// by conditions (field, comparison, value), all or any of which a person
// meets. The values reach the statement as bound parameters.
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
    struct Row {
        QComboBox* field;
        QComboBox* op;
        QLineEdit* value;
    };
    QList<Row> m_rows;
    QGridLayout* m_grid = nullptr;
};

#pragma once
// The find dialogs: frmFind3 ("Who do you want to find?") finds a person
// by the start of the last name, frmFindGroup ("Find Group") a group by the
// start of the company name. Both search the list handed over in
// FindHandOver and leave the row they find current there.
#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmFind3 : public Form {
    Q_OBJECT
public:
    frmFind3();

    void Form_Load() override;
    // "&OK": search.
    void SSCommand1_Click();
    // "&Cancel".
    void SSCommand2_Click();
    // "Clea&r".
    void SSCommand3_Click();

    // The column searched in the handed-over list.
    QString searchedColumn() const { return m_column; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtField1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand3 = nullptr;

protected:
    // The group variant: another window name, caption, label and column.
    frmFind3(const QString& formName, const QString& caption, const QString& label, const QString& column);

private:
    QString m_column;
};

class frmFindGroup : public frmFind3 {
    Q_OBJECT
public:
    frmFindGroup();
};

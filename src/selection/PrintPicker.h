#pragma once
// What the person picker and the group picker share: a list of the
// current data file in a grid, Find through the find dialogs, Cancel (and
// the close box) ending the job, and OK taking the current row, doing
// nothing on an empty list.
#include "data/Recordset.h"
#include "platform/Form.h"

#include <QStyle>

class DataGrid;
class QToolButton;

class PrintPicker : public Form {
    Q_OBJECT
public:
    // The list behind the grid (the data control).
    Recordset& list() { return m_list; }
    DataGrid* grid() const { return m_grid; }

protected:
    struct Design {
        const char* formName;
        const char* caption;
        double width, height;          // client size, twips
        const char* gridName;
        double gridWidth, gridHeight;  // at 0, 0
        const char* listName;
        const char* query;
        QList<Recordset::Column> columns;
        QList<double> columnWidths;
        const char* findDialog;
        const char* whatIsListed;      // "people", "groups": for the message when the list can't be read
        int pageSize;                  // rows read at a time as the list scrolls; 0 all at once
    };
    explicit PrintPicker(const Design& d);

    // The three buttons, in the window's own names.
    QToolButton* makeButton(const char* name, const QString& caption, QStyle::StandardPixmap picture, double left,
                            double top, double width, double height);
    void connectButtons(QToolButton* cancel, QToolButton* find, QToolButton* ok);

    void loadList();
    void findRow();
    void cancelJob();
    // OK: the current row, when there is one.
    void okClicked();
    // The current row, or -1 (OK then does nothing).
    int pickedRow() const { return m_list.currentRow(); }

    void closeEvent(QCloseEvent* e) override;

    // OK on a row.
    virtual void pick(int row) = 0;

private:
    Design m_design;
    Recordset m_list;
    DataGrid* m_grid = nullptr;
};

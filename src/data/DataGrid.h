#pragma once
// A grid bound to a Recordset: a caption bar over a table whose current
// row is the list's current row, both ways. The frame carries the grid's
// control name; view() is the table itself.
#include <QFrame>
#include <QPointer>

class QLabel;
class QTableView;
class Recordset;

class DataGrid : public QFrame {
    Q_OBJECT
public:
    DataGrid(const QString& name, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    QLabel* captionLabel() const { return m_caption; }

    // Binds the grid to a list (not owned).
    void setRecordset(Recordset* rs);
    Recordset* recordset() const { return m_rs; }
    QTableView* view() const { return m_view; }

    // Column widths in twips, in column order.
    void setColumnWidths(const QList<double>& twips);
    // Lets the user type into the editable columns.
    void setEditable(bool editable);
    // Stores a value the user is still typing in a cell, and closes the
    // cell's editor.
    void commitEdit();
    // Puts the current cell on `column` of the current row.
    void setCurrentColumn(int column);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void followRecordset(int row);

    QLabel* m_caption = nullptr;
    QTableView* m_view = nullptr;
    QPointer<Recordset> m_rs;
    bool m_syncing = false;
};

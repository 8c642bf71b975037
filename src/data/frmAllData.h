#pragma once
// "Advanced Data Entry": every participant of the current data file in one
// editable grid, bypassing the checks of the data entry window. Edits go to
// MBTI by the row's key when the current row changes, when the grid loses
// the focus and when the window closes.
#include "data/Database.h"
#include "platform/Form.h"

#include <QFrame>
#include <QTableView>

class AllDataModel;
class QLabel;
class QToolButton;

// The grid's table: a view that can hand an open cell editor's text to the
// model before the window writes the row.
class AllDataTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Commits and closes the cell editor, if one is open.
    void commitOpenEditor();
};

// A grid with a caption bar above its column headings.
class CaptionedGrid : public QFrame {
    Q_OBJECT
public:
    explicit CaptionedGrid(QWidget* parent = nullptr);
    QString caption() const;
    void setCaption(const QString& text);
    AllDataTable* table() const { return m_table; }
    QLabel* captionBar() const { return m_caption; }

private:
    QLabel* m_caption = nullptr;
    AllDataTable* m_table = nullptr;
};

// The record navigator below the grid: first, previous, caption, next, last.
class RecordNavigator;

class frmAllData : public Form {
    Q_OBJECT
public:
    frmAllData();
    ~frmAllData() override;

    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;
    void grdAllData_LostFocus();
    void grdAllData_RowColChange(int lastRow);
    void datMBTI_Move(int step);
    void SSCommand2_Click();

    inline static const QString kGridCaption = QStringLiteral("Proceed With Extreme Caution! ");
    inline static const QString kNavigatorCaption = QStringLiteral("Scroll for Participants");

    AllDataModel* model() const { return m_model; }

    CaptionedGrid* grdAllData = nullptr;
    RecordNavigator* datMBTI = nullptr;
    QToolButton* SSCommand2 = nullptr;

private:
    void writeRow();
    void release();
    Database::Connection m_connection;
    AllDataModel* m_model = nullptr;
};

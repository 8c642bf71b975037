/*
 * Builds a picker window from a Design table: a fixed-size window holding one grid bound to a
 * recordset that reads the table's query, with the columns, widths and page size the table gives.
 * Subclasses create their buttons with makeButton, wire them with connectButtons, call loadList
 * when the window loads, and implement pick, which OK calls with the current row. Cancel and the
 * close box both end the print job through PrintRequestRest.
 */
#include "selection/PrintPicker.h"

#include "data/DataGrid.h"
#include "data/FindHandOver.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "shared/PrintRequestRest.h"

#include <QCloseEvent>
#include <QTableView>
#include <QToolButton>

PrintPicker::PrintPicker(const Design& d)
    : Form(QString::fromLatin1(d.formName))
    , m_design(d)
{
    // The title is set before the grid is made, because the grid's view takes it as its accessible
    // name a few lines below.
    setWindowTitle(QString::fromUtf8(d.caption));
    Controls::fixedDialog(this);
    setDesignSize(d.width, d.height);

    m_list.setObjectName(QString::fromLatin1(d.listName));
    m_list.setRecordSource(QString::fromLatin1(d.query));
    m_list.setColumns(d.columns);
    m_list.setPageSize(d.pageSize);

    m_grid = new DataGrid(QString::fromLatin1(d.gridName), this);
    m_grid->setGeometry(Controls::at(0, 0, d.gridWidth, d.gridHeight));
    m_grid->setCaption(QString());
    // A list without a caption is the window's one list: it goes by the
    // window's title.
    m_grid->view()->setAccessibleName(windowTitle());
    m_grid->setRecordset(&m_list);
    m_grid->setColumnWidths(d.columnWidths);
}

QToolButton* PrintPicker::makeButton(const char* name, const QString& caption, QStyle::StandardPixmap picture,
                                     double left, double top, double width, double height)
{
    return Controls::pictureButton(this, name, caption, picture, Controls::at(left, top, width, height));
}

void PrintPicker::connectButtons(QToolButton* cancel, QToolButton* find, QToolButton* ok)
{
    connect(cancel, &QToolButton::clicked, this, [this] { cancelJob(); });
    connect(find, &QToolButton::clicked, this, [this] { findRow(); });
    connect(ok, &QToolButton::clicked, this, [this] { okClicked(); });
    // Escape acts as Cancel, so it ends the job too.
    setEscapeButton(cancel);
}

void PrintPicker::loadList()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    // The grid has no rows until this requery. A failed read names the table's whatIsListed and
    // the recordset's own error, as in "The groups could not be read: …".
    if (!m_list.requery()) {
        // Nothing to pick from: the user is told why and the job ends.
        Ui::message(QStringLiteral("The %1 could not be read: %2")
                        .arg(QString::fromLatin1(m_design.whatIsListed), m_list.error()),
                    Ui::Buttons::Ok, Ui::Icon::Critical);
        cancelJob();
        return;
    }
    m_grid->view()->setFocus();
}

void PrintPicker::findRow()
{
    FindHandOver::show(&m_list, QString::fromLatin1(m_design.findDialog));
}

void PrintPicker::okClicked()
{
    // A row of -1 means there is no current row, so OK does nothing and the window stays open.
    if (const int row = pickedRow(); row >= 0)
        pick(row);
}

void PrintPicker::cancelJob()
{
    PrintRequestRest::endJob();
    Navigator::instance().unload(this);
}

void PrintPicker::closeEvent(QCloseEvent* e)
{
    PrintRequestRest::endJob();
    Form::closeEvent(e);
}

/*
 * Builds both find dialogs from one constructor: a bold label, a text box and OK, Clear and Cancel
 * buttons, with the window name, caption, label and searched column passed in. OK looks for the
 * typed prefix in the list that FindHandOver::gFindRecordset points to. When it finds a row, it
 * makes that row current in the list and sets gFindFound, so the caller reads the result from
 * FindHandOver once the dialog closes.
 */
#include "data/frmFind3.h"

#include "data/FindHandOver.h"
#include "platform/AccessibleNames.h"
#include "platform/Navigator.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmFind3::frmFind3()
    : frmFind3(QStringLiteral("frmFind3"), QStringLiteral("Who do you want to find?"),
               QStringLiteral("Last Name Starts With:"), QStringLiteral("LAST_NAME"))
{
    // A small fixed dialog, kept off the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setDesignSize(6480, 1500);
}

frmFindGroup::frmFindGroup()
    : frmFind3(QStringLiteral("frmFindGroup"), QStringLiteral("Find Group"),
               QStringLiteral("Organization Name Starts With:"), QStringLiteral("Company"))
{
    // Sizable, with minimise and maximise buttons, on the task bar.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The size comes from twips, the height converted with the vertical twips-per-pixel ratio.
    resize(Twips::toPx(6480), Twips::toPx(1500, Twips::kPerPixelY));
}

frmFind3::frmFind3(const QString& formName, const QString& caption, const QString& label, const QString& column)
    : Form(formName)
    , m_column(column)
{
    setWindowTitle(caption);

    Label1 = new QLabel(label, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(Twips::rect(60, 180, 3480, 315));

    txtField1 = new QLineEdit(this);
    txtField1->setObjectName(QStringLiteral("txtField1"));
    txtField1->setGeometry(Twips::rect(3660, 180, 2640, 315));
    AccessibleNames::labelledBy(txtField1, Label1);

    // Each button is 1215 by 495 twips on the row at 720 and none is auto-default, so only OK,
    // made default below, answers Enter.
    auto button = [this](const QString& name, const QString& text, double left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(Twips::rect(left, 720, 1215, 495));
        b->setAutoDefault(false);
        return b;
    };
    SSCommand2 = button(QStringLiteral("SSCommand2"), QStringLiteral("&Cancel"), 1980);
    SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("Clea&r"), 3480);
    SSCommand1 = button(QStringLiteral("SSCommand1"), QStringLiteral("&OK"), 4980);
    // Enter in the text box searches.
    SSCommand1->setDefault(true);

    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
}

void frmFind3::Form_Load()
{
    // Each showing starts with the arrow pointer and an empty box that holds the focus.
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    txtField1->clear();
    txtField1->setFocus();
}

void frmFind3::SSCommand1_Click()
{
    Recordset* list = FindHandOver::gFindRecordset;
    // With no list handed over nothing is searched, and any row below 0 counts as not found.
    const int row = list ? FindHandOver::findPrefix(*list, m_column, txtField1->text()) : -1;
    if (row >= 0) {
        list->setCurrentRow(row);
        // Found: the row stays current in the handed-over list and the dialog closes.
        FindHandOver::gFindFound = true;
        Navigator::instance().unload(this);
        return;
    }
    Ui::message(QStringLiteral("No Records Found!"), Ui::Buttons::Ok, Ui::Icon::Critical,
                QStringLiteral("Search Problem!"));
    // Not found: the dialog stays open for another try.
    FindHandOver::gFindFound = false;
    // The list stands on its first row again, ready for the next search.
    if (list)
        list->moveFirst();
}

void frmFind3::SSCommand2_Click()
{
    Navigator::instance().unload(this);
}

void frmFind3::SSCommand3_Click()
{
    txtField1->clear();
    txtField1->setFocus();
}

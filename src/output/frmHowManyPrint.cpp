/*
 * Builds the "Printing Options" dialog and its copies spinner, and wires each control to a
 * handler. Form_Load and Form_Activate set the controls from the shared request and defaults,
 * showDestination makes the main button and printer frame match the chosen destination, and
 * options() reads the controls back into a PrintOptions. The main button runs a PrintJob over the
 * dialog's own engine, then closes the dialog or hands over to the chooser the job names; Cancel
 * and the close box end the job instead. m_jobRunning is set for the length of a job, and while it
 * is set every button and the close box do nothing.
 */
#include "output/frmHowManyPrint.h"

#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

using PrintRules::DestinationOption;

// The child buttons are named after the widget, so "CSSpin1" gives "CSSpin1Up" and "CSSpin1Down".
// Neither button takes focus, and holding one down repeats its click, so each repeat emits spinUp
// or spinDown again.
SpinArrows::SpinArrows(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    m_up = new QToolButton(this);
    m_up->setObjectName(name + QStringLiteral("Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(name + QStringLiteral("Down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinArrows::spinUp);
    connect(m_down, &QToolButton::clicked, this, &SpinArrows::spinDown);
}

void SpinArrows::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The lower arrow takes the odd pixel: with a height of 19, half is 9, the up arrow gets rows
    // 0 to 8 and the down arrow gets 10 rows starting at row 9.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

// The engine is made here and owned by the dialog for its whole life, so every run of every job
// uses the same engine.
frmHowManyPrint::frmHowManyPrint()
    : Form(QStringLiteral("frmHowManyPrint"))
    , RSReport1(RSReport::create())
{
    using Controls::at;
    using Controls::make;
    setWindowTitle(QStringLiteral("Printing Options"));
    Controls::fixedDialog(this);
    // Wider than drawn, so that "Form M" and "Preview" have their room.
    setDesignSize(3165, 4695);

    Frame2 = make<QGroupBox>(this, "Frame2", QStringLiteral("&How many to print?"), at(135, 135, 1950, 915));
    Text1 = make<QLineEdit>(Frame2, "Text1", QStringLiteral("1"), at(630, 360, 420, 285));
    Text1->setAlignment(Qt::AlignRight);
    CSSpin1 = new SpinArrows(QStringLiteral("CSSpin1"), Frame2);
    CSSpin1->setGeometry(at(1080, 360, 180, 285));
    CSSpin1->setToolTip(QStringLiteral("How many copies?"));
    CSSpin1->upArrow()->setAccessibleName(QStringLiteral("More copies"));
    CSSpin1->downArrow()->setAccessibleName(QStringLiteral("Fewer copies"));

    Frame3 = make<QGroupBox>(this, "Frame3", QStringLiteral("Print to &where?"), at(135, 1125, 1950, 1590));
    optPrinter = make<QRadioButton>(Frame3, "optPrinter", QStringLiteral("&Printer"), at(270, 360, 1185, 330));
    optScreen = make<QRadioButton>(Frame3, "optScreen", QStringLiteral("&Screen Preview"), at(270, 760, 1545, 330));
    optText = make<QRadioButton>(Frame3, "optText", PrintRules::kTextFileCaption, at(270, 1160, 1230, 330));
    // Screen and the default printer start out checked; Form_Activate may change both from the
    // saved defaults.
    optScreen->setChecked(true);

    Frame4 = make<QGroupBox>(this, "Frame4", QStringLiteral("P&rint to..."), at(135, 2835, 1950, 1005));
    optDefaultPrinter =
        make<QRadioButton>(Frame4, "optDefaultPrinter", QStringLiteral("&Default Printer"), at(225, 315, 1500, 330));
    optChoosePrinter =
        make<QRadioButton>(Frame4, "optChoosePrinter", PrintRules::kChoosePrinterCaption, at(225, 630, 1680, 330));
    optDefaultPrinter->setChecked(true);

    chkFormM = make<QCheckBox>(this, "chkFormM", QStringLiteral("Form M"), at(2160, 240, 930, 375));
    chkColor = make<QCheckBox>(this, "chkColor", QStringLiteral("Color"), at(2160, 720, 930, 375));

    SSCommand1 = Controls::pictureButton(this, "SSCommand1", QStringLiteral("&Print"), QStyle::SP_FileIcon,
                                         at(2235, 1350, 795, 870));
    SSCommand2 = Controls::pictureButton(this, "SSCommand2", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton,
                                         at(2235, 2280, 795, 870));
    cmdChangePrinter = new QToolButton(this);
    cmdChangePrinter->setObjectName(QStringLiteral("cmdChangePrinter"));
    // Its room comes from its width, not from blanks around the caption.
    cmdChangePrinter->setText(QStringLiteral("Chan&ge Default Printer"));
    cmdChangePrinter->setFocusPolicy(Qt::StrongFocus);
    cmdChangePrinter->setGeometry(at(135, 3960, 1920, 615));

    // Each handler gets the index its button had in the option group (see the member comments),
    // and the handlers themselves ignore it.
    connect(optPrinter, &QRadioButton::clicked, this, [this] { optPrinter_Click(0); });
    connect(optScreen, &QRadioButton::clicked, this, [this] { optScreen_Click(2); });
    connect(optText, &QRadioButton::clicked, this, [this] { optText_Click(1); });
    connect(CSSpin1, &SpinArrows::spinUp, this, [this] { CSSpin1_SpinUp(); });
    connect(CSSpin1, &SpinArrows::spinDown, this, [this] { CSSpin1_SpinDown(); });
    connect(cmdChangePrinter, &QToolButton::clicked, this, [this] { cmdChangePrinter_Click(); });
    connect(SSCommand1, &QToolButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QToolButton::clicked, this, [this] { SSCommand2_Click(); });
    setEscapeButton(SSCommand2);
}

frmHowManyPrint::~frmHowManyPrint() = default;

void frmHowManyPrint::setEngineBase()
{
    // Called on every activation, so whatever an earlier job left on the engine for these two
    // settings is put back before the next job.
    RSReport1->setDataSource(QStringLiteral("Velsmark ZiviRez"));
    RSReport1->setReportFolder(Paths::inProgramFolder(QStringLiteral("reports")));
}

void frmHowManyPrint::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    const auto& r = Global::request;
    // Color's visibility is decided here from the chooser, and Form_Activate can still hide it
    // together with Form M.
    chkColor->setVisible(PrintRules::colorShown(0, r.gChooserId));
    // The pair database is the pair batches' to open.
    Global::printDialog.gCopiesCount = 1;
    // Activate, which the navigator runs on showing, sets the rest.
}

void frmHowManyPrint::Form_Activate()
{
    const auto& r = Global::request;
    const auto& d = Global::defaults;
    centreOnScreen();
    // The copy count and colour prefix go back to their starting values on every activation.
    Global::printDialog.gCopiesCount = 1;
    Global::printDialog.gColorPrefix.clear();
    // Once hidden here, Form M and Color are not shown again by this method.
    if (!PrintRules::formMShown(r.gBatchKind)) {
        chkFormM->hide();
        chkColor->hide();
    }
    setEngineBase();
    optText->setVisible(PrintRules::textFileOffered(r.gChoiceCode, r.gOneDayIntro, r.gHalfDayIntro));
    chkFormM->setChecked(PrintRules::formMTicked(Global::group.gFormMPeople, d.gDefaultForm, r.gBatchKind));
    // When the saved gWherePrint gives no option, the radio that was already checked stays
    // checked, which is Screen the first time.
    if (const auto o = PrintRules::optionFromWherePrint(d.gWherePrint)) {
        QRadioButton* option = *o == DestinationOption::Printer ? optPrinter
            : *o == DestinationOption::Screen                   ? optScreen
                                                                : optText;
        option->setChecked(true);
    }
    (d.gWhichPrint == 1 ? optDefaultPrinter : optChoosePrinter)->setChecked(true);
    // The selected destination shows itself as a click on it would.
    showDestination(options().destination);
}

void frmHowManyPrint::showDestination(DestinationOption o)
{
    const PrintRules::DestinationLook look = PrintRules::lookOf(o);
    // The printer frame can be used only when the look allows a printer choice, so the default and
    // choose radios are greyed out for the other destinations.
    Frame4->setEnabled(look.printerChoice);
    SSCommand1->setText(look.caption);
    // A picture that can't be loaded leaves the one the button has.
    const QString path = Paths::inProgramFolder(look.picture);
    // The icon is changed only when the file exists and gives a 32 by 32 pixmap; otherwise the
    // button keeps its current icon.
    if (QFileInfo(path).isFile()) {
        const QIcon icon(path);
        if (!icon.pixmap(32, 32).isNull())
            SSCommand1->setIcon(icon);
    }
    // Set even when the icon above was not loaded, so the property names the look's picture, not
    // necessarily the one shown.
    SSCommand1->setProperty("picture", look.picture);
}

void frmHowManyPrint::optPrinter_Click(int)
{
    showDestination(DestinationOption::Printer);
}

void frmHowManyPrint::optScreen_Click(int)
{
    showDestination(DestinationOption::Screen);
}

void frmHowManyPrint::optText_Click(int)
{
    showDestination(DestinationOption::TextFile);
}

void frmHowManyPrint::CSSpin1_SpinUp()
{
    auto& n = Global::printDialog.gCopiesCount;
    // The step starts from gCopiesCount, not from Text1, so a number typed into the box is
    // replaced by the stepped count. copiesUp and copiesDown set the limits.
    n = PrintRules::copiesUp(n);
    Text1->setText(QString::number(n));
}

void frmHowManyPrint::CSSpin1_SpinDown()
{
    auto& n = Global::printDialog.gCopiesCount;
    n = PrintRules::copiesDown(n);
    Text1->setText(QString::number(n));
}

void frmHowManyPrint::cmdChangePrinter_Click()
{
    // Ignored while a job runs, like the other buttons.
    if (m_jobRunning)
        return;
    // The printer chosen there becomes the default printer, kept for the
    // next starts; the dialog's own options stay as they are.
    Printing::setUp(RSReport::textOutputFolder());
}

PrintOptions frmHowManyPrint::options() const
{
    PrintOptions o;
    // The copies are passed as typed and are not parsed here.
    o.copies = Text1->text();
    // TextFile is the fallback and is chosen whenever neither Printer nor Screen is checked.
    o.destination = optPrinter->isChecked() ? DestinationOption::Printer
        : optScreen->isChecked()            ? DestinationOption::Screen
                                            : DestinationOption::TextFile;
    o.choosePrinter = optChoosePrinter->isChecked();
    o.color = chkColor->isChecked();
    o.formM = chkFormM->isChecked();
    return o;
}

void frmHowManyPrint::SSCommand1_Click()
{
    // A preview or a question of the run has its own event loop, in which
    // the dialog's controls can still be activated (by an accessibility
    // tool, say).
    if (m_jobRunning)
        return;
    // The flag stays set for the rest of the method and is restored on every return, including
    // when configure refuses the options.
    const QScopedValueRollback<bool> running(m_jobRunning, true);
    PrintJob job(*RSReport1);
    // A refused configuration leaves the dialog open with its options as they were.
    if (!job.configure(options()))
        return;
    job.dispatch();
    // finish() gives the chooser to return to. An empty name means there is none, and the dialog
    // just closes.
    const QString chooser = job.finish();
    Navigator& nav = Navigator::instance();
    // The job's windows have all closed: the chooser opens again where the
    // job began.
    if (chooser.isEmpty())
        nav.unload(this);
    else
        nav.handOver(this, chooser);
}

void frmHowManyPrint::SSCommand2_Click()
{
    if (m_jobRunning)
        return;
    // The job is ended before the dialog is unloaded.
    PrintRequestRest::endJob();
    Navigator::instance().unload(this);
}

void frmHowManyPrint::closeEvent(QCloseEvent* e)
{
    if (m_jobRunning) {
        // Refusing the close keeps the dialog and its engine alive under the running job.
        e->ignore();
        return;
    }
    PrintRequestRest::endJob();
    Form::closeEvent(e);
}

void frmHowManyPrint::Form_Unload()
{
    PrintRequestRest::printDialogClosed();
}

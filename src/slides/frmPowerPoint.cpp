/*
 * The slide chooser. Each of the 19 rows has a select arrow, an order box and a check box, and
 * m_order holds their state; every change to m_order is followed by showOrder, which copies it
 * into the widgets and the shared globals. OK writes the choice into the gIntroSlides columns. It
 * then either starts soffice once per slide file, paced by tmrLaunch, or builds a SlideDeck over
 * the PDF master to print it or hand it to frmSlideShow. While a viewer run is going the window is
 * disabled and cannot be closed.
 */
#include "slides/frmPowerPoint.h"

#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Navigator.h"
#include "platform/Printing.h"
#include "platform/Ui.h"
#include "platform/Vb.h"
#include "shared/Global.h"
#include "slides/SlideCatalogue.h"
#include "slides/SlideDeck.h"
#include "slides/SlideViewer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace {

// Shown when OK is pressed with no box ticked, before the window unloads.
const QString kNothingChosen = QStringLiteral("You must select at least one Introductory Handout");
// Between two viewer starts, so that each window opens over the last.
constexpr int kLaunchPauseMs = 250;

// Gives object names such as "cmdSelect(3)" for the rows' controls.
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

frmPowerPoint::frmPowerPoint()
    : Form(QStringLiteral("frmPowerPoint"))
{
    using Controls::at;
    using Controls::make;
    setWindowTitle(QStringLiteral("Introductory Overheads/Handouts"));
    Controls::fixedDialog(this);
    setDesignSize(6600, 6300);

    // The slide captions in bold, in the window's small face.
    QFont bold = font();
    bold.setBold(true);

    for (int k = 1; k <= SlideCatalogue::kRows; ++k) {
        // Rows are 300 units apart: row 1 starts at 60, row 19 at 5460.
        const double top = 60 + 300.0 * (k - 1);
        auto* select = new QToolButton(this);
        select->setObjectName(indexed("cmdSelect", k));
        select->setIcon(Controls::standardPicture(this, QStyle::SP_ArrowRight));
        select->setIconSize(QSize(12, 12));
        select->setGeometry(at(120, top + 15, 330, 270));
        select->setFocusPolicy(Qt::StrongFocus);
        // The arrow has no caption: screen readers hear what it selects.
        select->setAccessibleName(QStringLiteral("Select ") + SlideCatalogue::plainCaption(k));
        // The row arrays are indexed by row number, 1 to 19.
        cmdSelect[static_cast<size_t>(k)] = select;

        auto* box = new QLineEdit(this);
        box->setObjectName(indexed("silgEdit1", k));
        box->setGeometry(at(510, top, 540, 285));
        box->setAlignment(Qt::AlignRight);
        // Any int is accepted; a box left empty or non-numeric counts as 0 in silgEdit1_Change.
        box->setValidator(new QIntValidator(INT_MIN, INT_MAX, box));
        box->setAccessibleName(QStringLiteral("Order of ") + SlideCatalogue::plainCaption(k));
        silgEdit1[static_cast<size_t>(k)] = box;

        auto* tick = new QCheckBox(SlideCatalogue::caption(k), this);
        tick->setObjectName(indexed("chk", k));
        tick->setGeometry(at(1140, top, 3240, 285));
        tick->setFont(bold);
        chk[static_cast<size_t>(k)] = tick;

        connect(select, &QToolButton::clicked, this, [this, k] { cmdSelect_Click(k); });
        // When showOrder changes a box's tick, toggled calls chk_Click with the value just taken
        // from m_order, so the model does not change.
        connect(tick, &QCheckBox::toggled, this, [this, k](bool on) { chk_Click(k, on); });
        // textEdited fires only on typing, so showOrder's setText never feeds back into setNumber.
        connect(box, &QLineEdit::textEdited, this, [this, k] { silgEdit1_Change(k); });
        // A box left empty or out of range shows the number it counts as.
        connect(box, &QLineEdit::editingFinished, this, [this] { showOrder(); });
    }
    cmdSelect[1]->setToolTip(QStringLiteral("Click to select/deselect this item."));

    SSFrame1 = make<QGroupBox>(this, "SSFrame1", QStringLiteral("Print St&yle"), at(4440, 60, 2040, 1125));
    optColor = make<QRadioButton>(SSFrame1, "optColor", QStringLiteral("Color &Overheads"), at(120, 270, 1800, 255));
    optHandouts = make<QRadioButton>(SSFrame1, "optHandouts", QStringLiteral("Color &Handouts"), at(120, 540, 1800, 255));
    optBW = make<QRadioButton>(SSFrame1, "optBW", QStringLiteral("&Black && White"), at(120, 810, 1800, 255));
    // A fresh window prints in black and white and previews on screen.
    optBW->setChecked(true);

    SSFrame2 = make<QGroupBox>(this, "SSFrame2", QStringLiteral("Print or Pre&view?"), at(4440, 1305, 2040, 855));
    optPrint = make<QRadioButton>(SSFrame2, "optPrint", QStringLiteral("&Print"), at(120, 270, 1800, 255));
    optPreview = make<QRadioButton>(SSFrame2, "optPreview", QStringLiteral("&Screen Preview"), at(120, 540, 1800, 255));
    optPreview->setChecked(true);

    auto button = [this](const char* name, const QString& caption, QStyle::StandardPixmap picture, double top) {
        auto* b = make<QPushButton>(this, name, caption, at(4800, top, 1320, 495));
        b->setIcon(Controls::standardPicture(this, picture));
        // With auto-default off, OK stays the only button Enter presses.
        b->setAutoDefault(false);
        return b;
    };
    OKButton = button("OKButton", QStringLiteral("&OK"), QStyle::SP_DialogOkButton, 2400);
    CancelButton = button("CancelButton", QStringLiteral("C&ancel"), QStyle::SP_DialogCancelButton, 3000);
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QStyle::SP_DialogHelpButton, 3600);
    OKButton->setDefault(true);

    SSCommand1 = make<QPushButton>(this, "SSCommand1", QStringLiteral("&Reset All"), at(120, 5835, 1260, 375));
    SSCommand1->setAutoDefault(false);
    lblViewerLocation = make<QLabel>(this, "lblViewerLocation", QStringLiteral("Viewer Location:"),
                                     at(1440, 5865, 1380, 315));
    lblViewerLocation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPPViewLocation = new QLineEdit(this);
    txtPPViewLocation->setObjectName(QStringLiteral("txtPPViewLocation"));
    txtPPViewLocation->setGeometry(at(2880, 5865, 3600, 315));
    AccessibleNames::labelledBy(txtPPViewLocation, lblViewerLocation);

    tmrLaunch = new QTimer(this);
    tmrLaunch->setObjectName(QStringLiteral("tmrLaunch"));
    // Each timeout starts the next viewer; see tmrLaunch_Timer.
    tmrLaunch->setInterval(kLaunchPauseMs);

    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(txtPPViewLocation, &QLineEdit::textChanged, this, [this] { txtPPViewLocation_Change(); });
    connect(tmrLaunch, &QTimer::timeout, this, [this] { tmrLaunch_Timer(); });
    setEscapeButton(CancelButton);
}

void frmPowerPoint::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    // Each opening starts from a fresh model, so ticks and numbers from an earlier opening are
    // lost.
    m_order = SlideOrder();
    centreOnScreen();
    txtPPViewLocation->setText(Global::defaults.gPPViewLocation);
    auto& table = Global::slides.gIntroSlides;
    // A slot whose column 0 is "1" preselects the row its menu item names; preselected rows are
    // ticked but keep their default numbers until the first select click.
    for (int slot = kFirstSlideSlot; slot <= kLastSlideSlot; ++slot)
        if (table[static_cast<size_t>(slot)][0] == QLatin1String("1"))
            m_order.setTicked(SlideCatalogue::rowOfSlot(slot), true);
    // A preselection serves one opening only.
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        table[static_cast<size_t>(row)][0].clear();
    showOrder();
}

void frmPowerPoint::Form_Unload()
{
    // The program is closing while the viewers are being started.
    if (m_running) {
        tmrLaunch->stop();
        m_running = false;
        SlideViewer::endList();
        for (int row = 1; row <= SlideCatalogue::kRows; ++row)
            Global::slides.gIntroSlides[static_cast<size_t>(row)][1].clear();
    }
}

void frmPowerPoint::showOrder()
{
    for (int k = 1; k <= SlideCatalogue::kRows; ++k) {
        chk[static_cast<size_t>(k)]->setChecked(m_order.ticked(k));
        QLineEdit* box = silgEdit1[static_cast<size_t>(k)];
        const QString text = QString::number(m_order.number(k));
        // Setting the text only when it differs leaves a box the user is typing in untouched.
        if (box->text() != text)
            box->setText(text);
        // The boxes stay read-only until Reset All makes them editable.
        box->setReadOnly(!m_order.editable());
    }
    // The counter goes out as gCurrentItem, the number the last select click gave.
    Global::slideShow.gSlideOrderStarted = m_order.started();
    Global::answers.gCurrentItem = m_order.counter();
}

void frmPowerPoint::chk_Click(int index, bool ticked)
{
    m_order.setTicked(index, ticked);
}

void frmPowerPoint::silgEdit1_Change(int index)
{
    // An empty or non-numeric box counts as 0.
    m_order.setNumber(index, Vb::toInt(silgEdit1[static_cast<size_t>(index)]->text()).value_or(0));
}

void frmPowerPoint::cmdSelect_Click(int index)
{
    m_order.select(index);
    showOrder();
}

void frmPowerPoint::SSCommand1_Click()
{
    m_order.resetAll();
    showOrder();
}

void frmPowerPoint::txtPPViewLocation_Change()
{
    // For this run of the program only; the stored setting stays.
    Global::defaults.gPPViewLocation = txtPPViewLocation->text();
}

void frmPowerPoint::CancelButton_Click()
{
    Navigator::instance().unload(this);
}

void frmPowerPoint::cmdHelp_Click()
{
    Navigator::instance().showModal(QStringLiteral("frmIntroHandoutsHelp"));
}

SlideCatalogue::Style frmPowerPoint::printStyle() const
{
    // With neither colour option checked, the style is black and white.
    if (optColor->isChecked())
        return SlideCatalogue::Style::ColorOverheads;
    if (optHandouts->isChecked())
        return SlideCatalogue::Style::ColorHandouts;
    return SlideCatalogue::Style::BlackWhite;
}

void frmPowerPoint::closeEvent(QCloseEvent* e)
{
    // A running viewer run cannot be closed from the window; endViewerRun unloads it when the
    // queue is done.
    if (m_running) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

void frmPowerPoint::OKButton_Click()
{
    // Ignores OK while a run is going.
    if (m_running)
        return;
    auto& table = Global::slides.gIntroSlides;
    int chosen = 0;
    for (int row = 1; row <= SlideCatalogue::kRows; ++row) {
        auto& r = table[static_cast<size_t>(row)];
        // Column 2 gets the row's base name and column 1 the tick as "1", read from the check
        // boxes, which chk_Click keeps equal to m_order.
        r[2] = SlideCatalogue::baseName(row);
        r[1].clear();
        if (chk[static_cast<size_t>(row)]->isChecked()) {
            r[1] = QStringLiteral("1");
            ++chosen;
        }
    }
    if (chosen == 0) {
        // Numbering restarts only on the presentation path; the viewer path leaves the numbers as
        // they were.
        if (!Global::defaults.gUsePPViewer) {
            m_order.restartNumbering();
            showOrder();
        }
        Ui::message(kNothingChosen, Ui::Buttons::Ok, Ui::Icon::None);
        Navigator::instance().unload(this);
        return;
    }
    // gUsePPViewer chooses between soffice per file and the built-in presentation over the PDF
    // master.
    if (Global::defaults.gUsePPViewer)
        viewerRun();
    else
        presentationRun();
}

// --- the viewer: one start per slide file ---

void frmPowerPoint::viewerRun()
{
    m_viewer = SlideViewer::program();
    // Without soffice the ticks are cleared and the window stays open, so the user can type
    // another viewer location and press OK again.
    if (!SlideViewer::isProgram(m_viewer)) {
        for (int row = 1; row <= SlideCatalogue::kRows; ++row)
            Global::slides.gIntroSlides[static_cast<size_t>(row)][1].clear();
        Ui::message(SlideViewer::missingProgramText(m_viewer), Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    m_printing = optPrint->isChecked();
    const SlideCatalogue::Style s = printStyle();
    // For viewer runs gSlideShowPath holds the list prefix, which launchNext reads;
    // presentationRun stores a master file name there instead.
    Global::slideShow.gSlideShowPath = SlideViewer::pathPrefix(m_printing, s);
    m_queue.clear();
    m_missing.clear();
    m_failed.clear();
    // The highest number first: each viewer opens over the one before, so
    // the slide numbered 1 ends on top.
    QList<int> rows = m_order.chosenInOrder();
    // Example: a show order of 4, 1, 7 starts 7, then 1, then 4, so slide 4 opens last and lies on
    // top.
    std::reverse(rows.begin(), rows.end());
    for (int row : std::as_const(rows)) {
        const QString file = SlideCatalogue::findSlideFile(s, row);
        if (file.isEmpty())
            m_missing << SlideCatalogue::describeMissingSlide(s, row);
        else
            m_queue << file;
    }
    SlideViewer::startList();
    // From here the window is disabled and refuses to close until endViewerRun.
    m_running = true;
    setEnabled(false);
    // When no slide file exists there is nothing to start, and the run ends at once to report the
    // missing ones.
    if (m_queue.isEmpty()) {
        endViewerRun();
        return;
    }
    // The first file starts at once and each timeout starts one more; the tick after the queue
    // empties ends the run. Three files start at 0, 250 and 500 ms, and the run ends at 750 ms.
    launchNext();
    tmrLaunch->start();
}

void frmPowerPoint::tmrLaunch_Timer()
{
    // A timeout that was already queued when Form_Unload stopped the run does nothing.
    if (!m_running)
        return;
    if (m_queue.isEmpty())
        endViewerRun();
    else
        launchNext();
}

void frmPowerPoint::launchNext()
{
    const QString file = m_queue.takeFirst();
    // A file that fails to start is still recorded in the list; the closing message names it.
    if (Desktop::startProgram(m_viewer, SlideViewer::arguments(m_printing, file)) != Desktop::OpenResult::Opened)
        m_failed << file;
    SlideViewer::appendToList(SlideViewer::listLine(Global::slideShow.gSlideShowPath, file));
}

void frmPowerPoint::endViewerRun()
{
    // Stops the timer, closes the list and clears column 1, then reports missing files and failed
    // starts in one message before unloading.
    tmrLaunch->stop();
    SlideViewer::endList();
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        Global::slides.gIntroSlides[static_cast<size_t>(row)][1].clear();
    QStringList parts;
    if (!m_missing.isEmpty())
        parts << QStringLiteral("These slide files were not found:\n%1").arg(m_missing.join(u'\n'));
    if (!m_failed.isEmpty())
        parts << QStringLiteral("The presentation viewer %1 could not be started for:\n%2")
                     .arg(m_viewer, m_failed.join(u'\n'));
    if (!parts.isEmpty())
        Ui::message(parts.join(QStringLiteral("\n\n")), Ui::Buttons::Ok, Ui::Icon::Exclamation);
    m_running = false;
    // The window is enabled again before unloading so that closeEvent and OK work as usual.
    setEnabled(true);
    Navigator::instance().unload(this);
}

// --- our own presentation over the PDF master ---

QString frmPowerPoint::noPrinterMessage()
{
    return Printing::noPrinterMessage(QStringLiteral("the slides"), {Printing::printerSetupWay()});
}

void frmPowerPoint::presentationRun()
{
    auto& table = Global::slides.gIntroSlides;
    // Column 3 receives the order numbers, which SlideDeck::fromSelection sorts by.
    for (int row = 1; row <= SlideCatalogue::kRows; ++row)
        table[static_cast<size_t>(row)][3] = QString::number(m_order.number(row));
    // fromSelection opens the file named in gSlideShowPath, here the master of the chosen style.
    Global::slideShow.gSlideShowPath = SlideCatalogue::masterFileName(printStyle());
    const SlideDeck deck = SlideDeck::fromSelection();
    // With a failed master the window stays open, so another style can be chosen.
    if (deck.failed()) {
        Ui::message(deck.error(), Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    QString written; // the file printed into
    // Printing is skipped when every chosen slide lies beyond the master; the missing text below
    // then says so.
    if (optPrint->isChecked() && !deck.rows().isEmpty()) {
        QPrinter& printer = Printing::systemPrinter();
        if (!Printing::isSetUp(printer)) {
            Ui::message(frmPowerPoint::noPrinterMessage(), Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
        // A printer that prints into a file prints into one it can write,
        // and over the file of the last print only when the user says so.
        const QString file = Printing::fileOf(printer);
        if (const Printing::FileFault fault = Printing::fileFault(file); fault != Printing::FileFault::None) {
            Ui::message(Printing::fileFaultMessage(file, fault), Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
        // Returns without a message when overwriting the last print's file is not allowed.
        if (!Printing::mayWriteOver(file))
            return;
        Ui::setPointer(Ui::Pointer::Hourglass);
        QString fault;
        const Printing::Printed printed = deck.print(printer, &fault);
        Ui::setPointer(Ui::Pointer::Arrow);
        // The page range is read after printing, for the message below and for the list of slides
        // written.
        const QPageRanges chosen = Printing::pagesChosen(printer);
        if (printed == Printing::Printed::Failed) {
            Ui::message(Printing::printFailedMessage(printer.printerName(), file, QStringLiteral("the slides"), fault),
                        Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
        if (printed == Printing::Printed::NoPageChosen) {
            Ui::message(Printing::noPageChosenMessage(chosen, int(deck.rows().size()), Printing::ChosenIn::PrinterSetup),
                        Ui::Buttons::Ok, Ui::Icon::Exclamation);
            return;
        }
        if (!file.isEmpty()) {
            QStringList slides;
            // Position k of the deck is page k + 1; an empty range means every page. Example:
            // pages 2 to 3 of deck rows 5, 1, 9 list the captions of slides 1 and 9.
            for (qsizetype k = 0; k < deck.rows().size(); ++k)
                if (chosen.isEmpty() || chosen.contains(int(k) + 1))
                    slides << SlideCatalogue::plainCaption(deck.rows()[k]);
            written = Printing::writtenMessage(file, slides);
        }
    }
    // Numbering restarts after every run that gets this far, printed or previewed, before the
    // window is handed over or unloaded.
    m_order.restartNumbering();
    showOrder();
    // Print and preview are options in one group, so a printed run never reaches the handover.
    if (optPreview->isChecked() && !deck.rows().isEmpty()) {
        // The slide window tells of missing pages when the show ends.
        Navigator::instance().handOver(this, QStringLiteral("frmSlideShow"));
        return;
    }
    // One message at the end: the file printed into, the slides missing.
    QStringList told;
    // Only non-empty texts are joined; with both empty no message is shown.
    for (const QString& t : {written, deck.missingText()})
        if (!t.isEmpty())
            told << t;
    if (!told.isEmpty())
        Ui::message(told.join(QStringLiteral("\n\n")), Ui::Buttons::Ok,
                    deck.missingText().isEmpty() ? Ui::Icon::Information : Ui::Icon::Exclamation);
    Navigator::instance().unload(this);
}

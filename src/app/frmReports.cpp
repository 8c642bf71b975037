/*
 * Builds the main window: a menu bar taken from the menu catalogue, plus a client area holding a
 * stretched background, a panel, a logo, a trademark label and six picture buttons. pictureButtons
 * is the one table of the buttons' names, captions, pressed and released pictures and the forms
 * they open. The constructor, the picture read-ahead and the mouse handlers all index that table
 * by position. Form_Load hides the label and buttons; layOut, run on each resize, places
 * everything from computeMainLayout and shows it again. Menu commands reach the handlers that
 * buildMenu sets through MenuCatalogue::dispatch.
 */
#include "app/frmReports.h"

#include "app/MainLayout.h"
#include "app/MenuCatalogue.h"
#include "app/ProgramSettings.h"
#include "data/LinkedTables.h"
#include "data/RecentFiles.h"
#include "output/RSReport.h"
#include "platform/AccessibleActions.h"
#include "platform/Desktop.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Printing.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "shared/CodeTables.h"
#include "shared/Global.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

// Index i here is also the index into m_buttons and designPlaces, and it selects picture 3 + i of
// firstPicturePaths.
const std::array<frmReports::ButtonEntry, 6>& frmReports::pictureButtons()
{
    // Order: the first row (data entry, workshop ideas, reports), then the
    // second row (introductory handouts, other handouts, trainer tips).
    static const std::array<ButtonEntry, 6> b = {{
        {"btnDataEntry", "Data Entry", "bd dataentry.jpg", "bu dataentry.jpg", "frmChooseGroup"},
        {"btnWorkshop", "Workshop Ideas", "bd workshopideas.jpg", "bu workshopideas.jpg", "frmWorkshop"},
        {"btnReports", "Reports", "bd reports.jpg", "bu reports.jpg", "frmMultipleChooser"},
        {"btnIntroHandouts", "Introductory Handouts", "bd introhand.jpg", "bu introhand.jpg", "frmPowerPoint"},
        {"btnOtherhandouts", "Other Handouts", "bd otherhand.jpg", "bu otherhand.jpg", "frmHandoutChooser"},
        {"btnTrainerTips", "Trainer Tips", "bd trainertip.jpg", "bu trainertip.jpg", "frmTipChooser"},
    }};
    return b;
}

namespace {

QSize screenTwips(const QSize& px)
{
    // The height is converted with kPerPixelY and the width with the default scale.
    return QSize(Twips::fromPx(px.width()), Twips::fromPx(px.height(), Twips::kPerPixelY));
}

// The background, the panel, the logo and the six buttons as released.
QStringList firstPicturePaths()
{
    // The order matters: the constructor loads index 0 into picBack, 1 into the panel, 2 into the
    // logo and 3 to 8 into the buttons.
    QStringList p = {Paths::inProgramFolder(QStringLiteral("background.jpg")),
                     Paths::inProgramFolder(QStringLiteral("panel.jpg")),
                     Paths::inProgramFolder(QStringLiteral("logo.png"))};
    for (const auto& b : frmReports::pictureButtons())
        p << Paths::inProgramFolder(QString::fromLatin1(b.released));
    return p;
}

} // namespace

// Lists the same paths, each with a target size. Only the first one, the background, gets the size
// from the layout.
QList<PictureBox::Request> frmReports::firstPictures()
{
    // The background is stretched to the size the layout gives it on the
    // screen; the others are shown at their own size.
    QSize back;
    // Without a primary screen, back stays an empty size, the same one the other pictures get.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        MainLayoutInput in;
        in.screenTwips = screenTwips(s->geometry().size());
        back = computeMainLayout(in).back;
    }
    QList<PictureBox::Request> requests;
    for (const QString& path : firstPicturePaths())
        requests.append({path, requests.isEmpty() ? back : QSize()});
    return requests;
}

void frmReports::readPicturesAhead()
{
    const QList<PictureBox::Request> pictures = firstPictures();
    // When not kept from the last run, the large background is decoded on
    // a thread of its own, beside the others.
    PictureBox::readAhead(pictures.mid(0, 1));
    // The remaining pictures go together in a second call.
    PictureBox::readAhead(pictures.mid(1));
}

QString frmReports::trademarkText()
{
    return QStringLiteral(
        "MBTI, Myers-Briggs, and Myers- Briggs Type Indicator are trademarks or registered trademarks of the "
        "Myers-Briggs Type Indicator Trust in the United States and other countries. "
        "ZiviRez is a trademark of Velsmark Associates.");
}

frmReports::frmReports()
    : Form(QStringLiteral("frmReports"))
{
    setWindowTitle(Ui::kAppTitle);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Starting size from the design; Form_Load then maximises the window.
    resize(Twips::toPx(10170), Twips::toPx(8235, Twips::kPerPixelY));

    // With no margins or spacing, the client area sits right under the menu bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, QColor(0xC8, 0xC8, 0xC8)); // the system's scroll-bar grey
    pal.setColor(QPalette::WindowText, Qt::white);
    m_client->setPalette(pal);
    // A stretch of 1 gives the client all the height the menu bar leaves.
    layout->addWidget(m_client, 1);

    // Back to front.
    picBack = new PictureBox(QStringLiteral("picBack"), m_client);
    picBack->setGeometry(Twips::rect(0, 0, 13215, 8955));
    // It covers the whole client area: nothing under it is drawn.
    picBack->setAttribute(Qt::WA_OpaquePaintEvent);
    imgBackground = new PictureBox(QStringLiteral("imgBackground"), m_client);
    imgBackground->setGeometry(Twips::rect(3240, 1320, 6045, 4530));
    // The panel is not stretched, unlike picBack.
    imgBackground->setStretched(false);
    imgLogo = new PictureBox(QStringLiteral("imgLogo"), m_client);
    imgLogo->setGeometry(Twips::rect(4680, 1560, 3120, 810));
    lblTM = new QLabel(trademarkText(), m_client);
    lblTM->setObjectName(QStringLiteral("lblTM"));
    lblTM->setGeometry(Twips::rect(3240, 6720, 6615, 615));
    lblTM->setAlignment(Qt::AlignCenter);
    lblTM->setWordWrap(true);
    // Translucent, so the pictures behind it show around the text.
    lblTM->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = lblTM->font();
    f.setPointSizeF(8);
    lblTM->setFont(f);

    // Design positions of the six buttons, in table order; layOut later moves them to the places
    // computeMainLayout returns.
    static const double designPlaces[6][2] = {{3720, 3360}, {3720, 4440}, {7440, 3360},
                                              {5580, 3360}, {5580, 4440}, {7440, 4440}};
    for (int i = 0; i < 6; ++i) {
        const auto& pb = pictureButtons()[static_cast<size_t>(i)];
        auto* b = new PictureButton(QString::fromLatin1(pb.control), QString::fromLatin1(pb.caption), m_client);
        b->setGeometry(Twips::rect(designPlaces[i][0], designPlaces[i][1], 1425, 840));
        // Each handler captures the button's index by value and uses it to look up the table
        // entry.
        connect(b, &PictureBox::mouseDown, this, [this, i] { pictureButton_MouseDown(i); });
        connect(b, &PictureBox::mouseUp, this, [this, i] { pictureButton_MouseUp(i); });
        connect(b, &PictureBox::clicked, this, [this, i] { pictureButton_Click(i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }

    // Pictures from the program folder; a missing one leaves the control empty.
    const QStringList pictures = firstPicturePaths();
    picBack->loadPicture(pictures[0]);
    imgBackground->loadPicture(pictures[1]);
    imgLogo->loadPicture(pictures[2]);
    // Button i takes picture 3 + i, so button 5 gets pictures[8].
    for (int i = 0; i < 6; ++i)
        m_buttons[static_cast<size_t>(i)]->loadPicture(pictures[3 + i]);

    buildMenu();
}

void frmReports::buildMenu()
{
    // The table lists each submenu's entries right after it; a stack of the
    // open menus by depth places every entry.
    QMenu* open[4] = {nullptr, nullptr, nullptr, nullptr};
    // Example: a Top entry becomes open[0]. A Submenu at depth 1 is added to open[0] and kept as
    // open[1], and an item at depth 2 then goes into open[1].
    for (const MenuEntry& e : MenuCatalogue::entries()) {
        const QString caption = QString::fromUtf8(e.caption);
        const QString key = MenuCatalogue::key(e);
        if (e.kind == MenuKind::Top) {
            open[0] = m_menuBar->addMenu(caption);
            open[0]->setObjectName(key);
            // Every entry, menus included, is stored under its key in m_items, which menuItem and
            // the visibility code below look up.
            m_items.insert(key, open[0]->menuAction());
            continue;
        }
        QMenu* parent = open[e.depth - 1];
        QAction* a = nullptr;
        if (e.kind == MenuKind::Submenu) {
            open[e.depth] = parent->addMenu(caption);
            open[e.depth]->setObjectName(key);
            a = open[e.depth]->menuAction();
        } else if (e.kind == MenuKind::Separator) {
            a = parent->addSeparator();
        } else {
            a = parent->addAction(caption);
            const MenuEntry* entry = &e;
            // Whatever triggers it, a command of the menu does nothing
            // while its window is behind a question or another window, as
            // a click there does.
            connect(a, &QAction::triggered, this, [a, entry] {
                if (AccessibleActions::reachable(a))
                    MenuCatalogue::dispatch(*entry);
            });
        }
        a->setObjectName(key);
        m_items.insert(key, a);
    }
    // The recent files and the separator below them stay hidden until the
    // list is filled.
    for (int i = 0; i < 4; ++i)
        m_items.value(QStringLiteral("mnuMRU(%1)").arg(i))->setVisible(false);
    m_items.value(QStringLiteral("mnuSepc"))->setVisible(false);

    // The handlers take an int; only the recent-file handler uses it, as the item index.
    MenuCatalogue::setHandler(QStringLiteral("mnuExit"), [this](int) { mnuExit_Click(); });
    MenuCatalogue::setHandler(QStringLiteral("mnuPrint"), [this](int) { mnuPrint_Click(); });
    MenuCatalogue::setHandler(QStringLiteral("mnuManual"), [this](int) { mnuManual_Click(); });
    MenuCatalogue::setHandler(QStringLiteral("mnuMRU"), [this](int index) { mnuMRU_Click(index); });
}

QAction* frmReports::menuItem(const QString& control, int index) const
{
    // A negative index gives the plain key; otherwise, for example, ("mnuMRU", 2) gives
    // "mnuMRU(2)".
    return m_items.value(index < 0 ? control : QStringLiteral("%1(%2)").arg(control).arg(index));
}

// Sets only the window state and startup values; the label and buttons hidden here come back in
// layOut.
void frmReports::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    // Maximised; the whole available screen also where no window manager
    // maximises windows.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    Global::scan.gScanFolder = ProgramSettings::scanFolder();
    lblTM->hide();
    for (auto* b : m_buttons)
        b->hide();
    ProgramSettings::readAtStartup();
    // Each start resets the request to a single batch with no one-day intro.
    Global::request.gOneDayIntro = 0;
    Global::request.gBatchKind = static_cast<int>(BatchKind::Single);
}

// Runs on every activation, so the recent-file items are repaired whenever the window comes back
// to the front.
void frmReports::Form_Activate()
{
    RecentFileList::MenuItems recent;
    for (int k = 0; k < 4; ++k)
        recent.items[static_cast<size_t>(k)] = menuItem(QStringLiteral("mnuMRU"), k);
    recent.separator = menuItem(QStringLiteral("mnuSepc"));
    RecentFileList::repair(recent);
}

void frmReports::Form_Resize()
{
    layOut();
}

void frmReports::layOut()
{
    const QScreen* s = screen();
    // When there is no screen, a size of 1024 by 768 pixels is used.
    const QSize screenPx = s ? s->geometry().size() : QSize(1024, 768);
    const QRect outer = frameGeometry();
    MainLayoutInput in;
    // The window size includes the frame and is converted like the screen size.
    in.windowTwips = QSize(Twips::fromPx(outer.width()), Twips::fromPx(outer.height(), Twips::kPerPixelY));
    in.screenTwips = screenTwips(screenPx);
    in.panel = imgBackground->size();
    in.logo = imgLogo->size();
    in.label = lblTM->size();
    in.button = m_buttons[0]->size();
    const MainLayoutResult r = computeMainLayout(in);

    // The button the keyboard is on keeps the focus through the hiding
    // below; at first the focus goes to the first button.
    const auto focused = std::find(m_buttons.begin(), m_buttons.end(), focusWidget());
    PictureButton* keep = focused != m_buttons.end() ? *focused : m_buttons[0];

    // Only picBack is resized; the other controls keep their sizes and are only moved.
    picBack->resize(r.back);
    lblTM->hide();
    imgLogo->hide();
    for (auto* b : m_buttons)
        b->hide();
    lblTM->move(r.label);
    imgBackground->move(r.panel);
    imgLogo->move(r.logo);
    for (int i = 0; i < 6; ++i)
        m_buttons[static_cast<size_t>(i)]->move(r.buttons[i]);
    imgBackground->show();
    lblTM->show();
    // The raise order puts the buttons above the panel, the logo above the buttons and the label
    // on top.
    for (auto* b : m_buttons) {
        b->show();
        b->raise();
    }
    imgLogo->show();
    imgLogo->raise();
    lblTM->raise();
    keep->setFocus(Qt::OtherFocusReason);
}

// Pressing swaps in the pressed picture; MouseUp loads the released one again.
void frmReports::pictureButton_MouseDown(int i)
{
    m_buttons[static_cast<size_t>(i)]->loadPicture(
        Paths::inProgramFolder(QString::fromLatin1(pictureButtons()[static_cast<size_t>(i)].pressed)));
}

void frmReports::pictureButton_MouseUp(int i)
{
    m_buttons[static_cast<size_t>(i)]->loadPicture(
        Paths::inProgramFolder(QString::fromLatin1(pictureButtons()[static_cast<size_t>(i)].released)));
}

// The hourglass stays up while the form named by the table entry runs modally; then the default
// pointer returns.
void frmReports::pictureButton_Click(int i)
{
    const auto& pb = pictureButtons()[static_cast<size_t>(i)];
    Ui::setPointer(Ui::Pointer::Hourglass);
    // Only Trainer Tips resets the batch kind to Single before its form opens.
    if (QLatin1String(pb.control) == QLatin1String("btnTrainerTips"))
        Global::request.gBatchKind = static_cast<int>(BatchKind::Single);
    Navigator::instance().showModal(QString::fromLatin1(pb.opens));
    Ui::setPointer(Ui::Pointer::Default);
}

void frmReports::mnuExit_Click()
{
    // Three beeps, each only when sounds are on; then every form is unloaded and the application
    // quits.
    for (int round = 0; round < 3; ++round)
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    Navigator::instance().unloadAll();
    QApplication::quit();
}

void frmReports::closeEvent(QCloseEvent* e)
{
    // The base handling runs first; the navigator then quits the program once no window is left.
    Form::closeEvent(e);
    Navigator::instance().quitWhenNoWindowLeft();
}

void frmReports::mnuMRU_Click(int index)
{
    const QString path = RecentFileList::pathOfItem(menuItem(QStringLiteral("mnuMRU"), index));
    // An item with no path does nothing.
    if (!path.isEmpty())
        LinkedTables::RelinkTables(path);
}

void frmReports::mnuPrint_Click()
{
    // The printer chosen is the program's from now on, and at later starts.
    Printing::setUp(RSReport::textOutputFolder());
}

void frmReports::mnuManual_Click()
{
    // Any result other than Opened shows a message: one text when no application is found, another
    // for every other failure.
    const auto fail = [](Desktop::OpenResult r) {
        if (r == Desktop::OpenResult::Opened)
            return;
        Ui::message(r == Desktop::OpenResult::NoApplication ? QStringLiteral("Error: No Word")
                                                             : QStringLiteral("Unexpected error"),
                    Ui::Buttons::Ok, Ui::Icon::None, Ui::kAppTitle);
    };
    const QString manual = Paths::inProgramFolder(QStringLiteral("manual.doc"));
    // With the viewer switched on, the viewer folder setting decides where the program is looked
    // for; otherwise the system opens the document.
    if (Global::defaults.gUseWordViewer) {
        // The viewer program in the viewer folder, given the manual's full
        // path (the program never relies on its current folder).
        const QString viewer = Desktop::programInFolder(Global::defaults.gWViewLocation, QStringLiteral("wordview.exe"));
        fail(Desktop::startProgram(viewer, {manual}));
        return;
    }
    fail(Desktop::openDocument(manual));
}

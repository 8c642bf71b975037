/*
 * Keeps the table of openings: each row names a window and a function that opens it the way the
 * user first reaches it, by showing it through the navigator or by clicking the button or menu
 * entry that opens it. The window is then read back from the navigator, so an opening returns null
 * when its window did not load. Program installs the program's windows, and its destructor drops
 * the one dialog kept outside the navigator. openingOf finds a row by name, addWindowRows turns
 * the rows into test data, and withoutRow compares the navigator's registered names against the
 * table.
 */
#include "ProgramWindows.h"

#include "app/AppWindows.h"
#include "app/BrowserWindow.h"
#include "app/MenuCatalogue.h"
#include "data/Recordset.h"
#include "data/frmChooseGroup.h"
#include "output/QueryBuilderDialog.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "records/frmDataEntry.h"
#include "selection/ChooserForm.h"
#include "shared/Global.h"
#include "slides/SlideCatalogue.h"
#include "slides/frmPowerPoint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QWidget>

#include <memory>

namespace ProgramWindows {
namespace {

Navigator& nav()
{
    return Navigator::instance();
}

// Shows the window modally, then returns whatever the navigator holds under that name: null when
// it is not loaded.
QWidget* showForm(const QString& name)
{
    nav().showModal(name);
    return nav().loaded(name);
}

template <typename W>
W* loadedAs(const char* name)
{
    // Null when the window is not loaded or is of another type.
    return qobject_cast<W*>(nav().loaded(QString::fromLatin1(name)));
}

// A window opened by a button of another.
template <typename B = QAbstractButton>
QWidget* byButton(const char* from, const char* button, const char* window)
{
    showForm(QString::fromLatin1(from));
    QWidget* f = nav().loaded(QString::fromLatin1(from));
    if (!f)
        return nullptr;
    f->findChild<B*>(QString::fromLatin1(button))->click();
    // The target window is read back after the click; null when the click did not load it.
    return nav().loaded(QString::fromLatin1(window));
}

// Maximised on the screen the windows are looked at on.
QWidget* maximised(QWidget* w)
{
    if (w) {
        // The state is cleared first so that no maximised or full-screen state overrides the
        // geometry set next: with kScreen the window covers 1280×1024 from the origin.
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(QRect(QPoint(0, 0), kScreen));
    }
    return w;
}

// Data entry as the group picker's OK opens it, for a group of the form.
frmDataEntry* dataEntry(const char* form)
{
    showForm(QStringLiteral("frmChooseGroup"));
    auto* picker = loadedAs<frmChooseGroup>("frmChooseGroup");
    if (!picker)
        return nullptr;
    Recordset& groups = picker->adoCompanyGroup;
    // Every row whose Form matches is made current in turn, so the last match stays current when
    // OK is pressed.
    for (int row = 0; row < groups.rowCount(); ++row)
        if (groups.value(row, QStringLiteral("Form")).toString() == QLatin1String(form))
            groups.setCurrentRow(row);
    picker->SSCommand2->click();
    return loadedAs<frmDataEntry>("frmDataEntry");
}

// A window data entry opens in its place.
QWidget* fromDataEntry(const char* form, const char* window, const std::function<void(frmDataEntry&)>& click)
{
    frmDataEntry* entry = dataEntry(form);
    if (!entry)
        return nullptr;
    // The click runs on the data entry window; the window it opens is looked up by name
    // afterwards.
    click(*entry);
    return nav().loaded(QString::fromLatin1(window));
}

// The slide window, as the chooser's Screen Preview shows one slide of a
// black-and-white master.
QWidget* slideShow()
{
    // Written under the program folder's handouts folder with the black-and-white master's file
    // name, where the chooser reads it.
    const QString master = QDir(Paths::programFolder())
                               .filePath(QStringLiteral("handouts/")
                                         + SlideCatalogue::masterFileName(SlideCatalogue::Style::BlackWhite));
    QDir().mkpath(QFileInfo(master).absolutePath());
    {
        // The painter ends before the writer in this scope, so the file is complete before the
        // chooser opens it.
        QPdfWriter pdf(master);
        pdf.setPageSize(QPageSize(QSizeF(254, 142.875), QPageSize::Millimeter));
        QPainter p(&pdf);
        p.drawText(QPointF(100, 100), QStringLiteral("Slide"));
    }
    showForm(QStringLiteral("frmPowerPoint"));
    auto* chooser = loadedAs<frmPowerPoint>("frmPowerPoint");
    if (!chooser)
        return nullptr;
    // Preview chosen, the first slide ordered by its select button, then OK: the slide window
    // comes out of the navigator.
    chooser->optPreview->setChecked(true);
    chooser->cmdSelect[1]->click();
    chooser->OKButton->click();
    return nav().loaded(QStringLiteral("frmSlideShow"));
}

// A dialog the program makes itself, outside the navigator.
std::unique_ptr<QWidget> g_dialog;

} // namespace

Program::Program()
{
    // The browser library path is set only in builds that name one.
    AppWindows::installProgram();
#ifdef ZIVIREZ_BROWSER_LIBRARY
    BrowserWindow::setLibraryPath(QStringLiteral(ZIVIREZ_BROWSER_LIBRARY));
#endif
}

Program::~Program()
{
    // Run in the destructor body, before the env member is destroyed, so the dialog goes while the
    // test environment still exists.
    g_dialog.reset();
}

const QList<Opening>& openings()
{
    // Built once on the first call and kept for the whole process, so the pointers openingOf
    // returns stay valid.
    static const QList<Opening> rows = {
        {"frmReports", [] { return maximised(showForm(QStringLiteral("frmReports"))); }},
        {"frmDefaults", [] { return showForm(QStringLiteral("frmDefaults")); }},
        {"frmAbout", [] { return showForm(QStringLiteral("frmAbout")); }},
        {"frmBrowser",
         []() -> QWidget* {
#ifdef ZIVIREZ_BROWSER_LIBRARY
             // Opened by dispatching the menu entry whose control is mnuWebSite, as choosing that
             // menu item does.
             for (const MenuEntry& e : MenuCatalogue::entries())
                 if (QByteArray(e.control) == "mnuWebSite")
                     MenuCatalogue::dispatch(e);
             return maximised(nav().loaded(QStringLiteral("frmBrowser")));
#else
             return nullptr;
#endif
         }},
        {"frmChooseGroup", [] { return showForm(QStringLiteral("frmChooseGroup")); }},
        {"frmAddGroup", [] { return showForm(QStringLiteral("frmAddGroup")); }},
        {"frmFind3", [] { return byButton("frmPrintIndividual", "SSCommand2", "frmFind3"); }},
        {"frmFindGroup", [] { return byButton("frmChooseGroup", "cmdFind", "frmFindGroup"); }},
        {"frmGroupChange", [] { return showForm(QStringLiteral("frmGroupChange")); }, {"TDBGridAllData"}},
        {"frmCopyGroup", [] { return byButton("frmChooseGroup", "cmdCopyGroup", "frmCopyGroup"); }},
        {"frmAllData", [] { return showForm(QStringLiteral("frmAllData")); }, {"grdAllData"}},
        {"frmDataEntry", [] { return dataEntry("G"); }},
        {"frmDataEntry, Form M group", [] { return dataEntry("M"); }},
        // With the raw-points panel open over the scale grid.
        {"frmDataEntry, raw points",
         []() -> QWidget* {
             // Raw points are clicked only when data entry opened; the data entry window itself is
             // returned.
             frmDataEntry* entry = dataEntry("G");
             if (entry)
                 entry->cmdRaw->click();
             return entry;
         }},
        {"frmScoringM", [] { return fromDataEntry("M", "frmScoringM", [](frmDataEntry& e) { e.cmdScoring_Click(); }); }},
        {"frmScoring2", [] { return fromDataEntry("G", "frmScoring2", [](frmDataEntry& e) { e.cmdScoring_Click(); }); }},
        // Nothing in the program opens the wide Form G window; it would
        // stand in data entry's place.
        {"frmScoringDalv",
         [] {
             // Shown directly in data entry's place, because no control opens it.
             return fromDataEntry("G", "frmScoringDalv",
                                  [](frmDataEntry& e) { nav().showModalInPlaceOf(&e, QStringLiteral("frmScoringDalv")); });
         }},
        {"frmScanForm", [] { return fromDataEntry("G", "frmScanForm", [](frmDataEntry& e) { e.SSCommand5_Click(); }); }},
        {"frmMultipleChooser", [] { return showForm(QStringLiteral("frmMultipleChooser")); }},
        // After the report chooser's OK on a ticked report.
        {"frmWhoPrint",
         []() -> QWidget* {
             showForm(QStringLiteral("frmMultipleChooser"));
             auto* chooser = loadedAs<ChooserForm>("frmMultipleChooser");
             if (!chooser)
                 return nullptr;
             // The first report's tick is checked so that OK has a report to go on with.
             chooser->box(QStringLiteral("chkTypeChart(0)"))->setChecked(true);
             chooser->okButton()->click();
             return nav().loaded(QStringLiteral("frmWhoPrint"));
         }},
        {"frmPrintIndividual", [] { return showForm(QStringLiteral("frmPrintIndividual")); }},
        {"frmPrintGroup", [] { return showForm(QStringLiteral("frmPrintGroup")); }},
        {"frmAdHocIndi", [] { return showForm(QStringLiteral("frmAdHocIndi")); }},
        {"frmAdHocGroup", [] { return showForm(QStringLiteral("frmAdHocGroup")); }},
        {"frmDalvStudy", [] { return showForm(QStringLiteral("frmDalvStudy")); }},
        {"frmHandoutChooser", [] { return showForm(QStringLiteral("frmHandoutChooser")); }},
        {"frmTipChooser", [] { return showForm(QStringLiteral("frmTipChooser")); }},
        {"frmWorkshop", [] { return showForm(QStringLiteral("frmWorkshop")); }},
        {"frmCounselling", [] { return showForm(QStringLiteral("frmCounselling")); }},
        {"frmWorkRelationships", [] { return showForm(QStringLiteral("frmWorkRelationships")); }},
        {"frmHowManyPrint", [] { return showForm(QStringLiteral("frmHowManyPrint")); }},
        {"QueryBuilderDialog",
         [] {
             // With a second condition, as the user adds one.
             auto* builder = new QueryBuilderDialog(QStringLiteral("MBTI Results By Last Name"));
             // g_dialog owns the builder; each call replaces it and deletes the previous one.
             g_dialog.reset(builder);
             builder->addCondition();
             builder->show();
             return g_dialog.get();
         }},
        // The board of a workshop-groups job, for the group picked.
        {"frmDragDrop",
         [] {
             // The batch kind is set before the press so the group window's button leads to the
             // board.
             Global::request.gBatchKind = 8;
             return byButton("frmPrintGroup", "SSCommand2", "frmDragDrop");
         }},
        {"frmPowerPoint", [] { return showForm(QStringLiteral("frmPowerPoint")); }},
        {"frmIntroHandoutsHelp", [] { return showForm(QStringLiteral("frmIntroHandoutsHelp")); }},
        {"frmSlideShow", slideShow},
    };
    return rows;
}

const Opening* openingOf(const QString& window)
{
    // A linear search on the Latin-1 name; the first matching row is returned, or null when none
    // matches.
    for (const Opening& o : openings())
        if (QString::fromLatin1(o.window) == window)
            return &o;
    return nullptr;
}

void addWindowRows()
{
    // Each row is tagged by its window name, and the same name is the value in the "window"
    // column.
    QTest::addColumn<QString>("window");
    for (const Opening& o : openings())
        QTest::newRow(o.window) << QString::fromLatin1(o.window);
}

bool isBuilt(const QString& window)
{
#ifdef ZIVIREZ_BROWSER_LIBRARY
    Q_UNUSED(window);
    return true;
#else
    // Without the browser library, only frmBrowser is missing from the build.
    return window != QLatin1String("frmBrowser");
#endif
}

bool frontAndActive(QWidget* window, QWidget* control)
{
    // Walks from the control up to the window, so control must lie inside window. A QTabWidget
    // holds its pages in a stack, so a page's grandparent is the tab widget; at every level where
    // that holds, the page is made current, which also brings nested tabs to the front.
    for (QWidget* page = control; page != window; page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    window->activateWindow();
    // True only when the window became active and the control is shown.
    return QTest::qWaitForWindowActive(window) && control->isVisible();
}

QStringList withoutRow()
{
    // Registered names that openingOf cannot find, in the navigator's order.
    QStringList missing;
    for (const QString& name : nav().registeredNames())
        if (!openingOf(name))
            missing << name;
    return missing;
}

} // namespace ProgramWindows

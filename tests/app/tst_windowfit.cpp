// Every window of the program, opened as the user first meets it, on the
// data file a new user starts with: no control reaches past its window or
// the frame it stands in, and every caption, label, button text, option
// text, column heading and value in a grid has the room its own font
// needs. The places of the windows were drawn for a smaller face than the
// one the program runs with; where the two disagree, the text wins.
//
// One row per window (a window added to the program joins the table: the
// test fails for a registered window without a row).
#include "app/AppWindows.h"
#include "app/BrowserWindow.h"
#include "app/MenuCatalogue.h"
#include "data/Recordset.h"
#include "data/frmChooseGroup.h"
#include "output/QueryBuilderDialog.h"
#include "platform/AppStyle.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "records/frmDataEntry.h"
#include "selection/ChooserForm.h"
#include "selection/ChooserTabs.h"
#include "shared/Global.h"
#include "slides/SlideCatalogue.h"
#include "slides/frmPowerPoint.h"
#include "support/TestEnv.h"

#include <QAbstractItemDelegate>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The screen the windows are looked at on.
constexpr QSize kScreen(1280, 1024);

Navigator& nav()
{
    return Navigator::instance();
}

// Where a control stands, for the message: its names up to the window.
QString pathOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('/'));
}

QString sizeText(QSize s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// ---- what a control's text needs ------------------------------------------

QSize labelNeed(const QLabel* label)
{
    const QFontMetrics fm = label->fontMetrics();
    const int edge = label->frameWidth() + label->margin();
    if (label->wordWrap()) {
        // Lines break at blanks only: the widest word in one line, and the
        // lines the width makes.
        int widest = 0;
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = qMax(widest, fm.horizontalAdvance(word));
        return {widest + 2 * edge, label->heightForWidth(label->width())};
    }
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return label->sizeHint();
    // The text's advance, and the label's frame, margin and indent.
    const QSize text = fm.size(label->buddy() ? Qt::TextShowMnemonic : 0, label->text());
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return {text.width() + 2 * edge + indent, text.height() + 2 * edge};
}

// The room a control's text needs, by the control's own font and style;
// an invalid size for a control without a text measured here.
QSize textNeed(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle* st = w->style();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() || !label->pixmap().isNull() ? QSize() : labelNeed(label);
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        // The title from where the style puts it, and as much room after it.
        return {2 * title.left() + fm.size(Qt::TextShowMnemonic, group->title()).width(), 0};
    }
    auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return {};
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        // Indicator, spacing and text side by side (the button's own
        // measure); in height the taller of the indicator and the text.
        const bool option = qobject_cast<const QRadioButton*>(w);
        const int indicator =
            st->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
        return {button->sizeHint().width(), qMax(indicator, fm.size(Qt::TextShowMnemonic, button->text()).height())};
    }
    if (auto* push = qobject_cast<const QPushButton*>(w)) {
        // Text, picture and the style's margin and frame, as the button's
        // own size hint counts them (less the smallest width the style
        // gives any push button).
        QStyleOptionButton opt;
        opt.initFrom(push);
        const int margin = st->pixelMetric(QStyle::PM_ButtonMargin, &opt, push);
        const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, push);
        QSize need = fm.size(Qt::TextShowMnemonic, push->text());
        if (!push->icon().isNull())
            need.rwidth() += push->iconSize().width() + 4;
        return need + QSize(margin + 2 * frame, 2 * frame);
    }
    if (auto* tool = qobject_cast<const QToolButton*>(w)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        // The button's own measure: picture, text with a blank's room on
        // either side, the style's margins; a button that wraps its text
        // says how tall it is at its width.
        const QSize hint = tool->sizeHint();
        return {hint.width(), tool->hasHeightForWidth() ? tool->heightForWidth(tool->width()) : hint.height()};
    }
    // A button the program draws itself (a tab of the choosers' tab
    // control): its text, wrapped at blanks, within its face.
    const QRect face = button->rect().adjusted(3, 2, -3, -1);
    return fm.boundingRect(face, Qt::AlignCenter | Qt::TextWordWrap, button->text()).size() + QSize(6, 3);
}

QString textOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// ---- the checks -------------------------------------------------------------

struct Findings {
    QStringList problems;
    QStringList sideways; // grids of the window that may scroll sideways
    void add(const QString& p) { problems << p; }
};

void checkText(const QWidget* w, Findings& f)
{
    const QSize need = textNeed(w);
    if (need.isValid() && (need.width() > w->width() || need.height() > w->height()))
        f.add(QStringLiteral("%1 \"%2\" needs %3, has %4")
                  .arg(pathOf(w), textOf(w).left(60), sizeText(need), sizeText(w->size())));
    // Blanks are as wide as the font makes them; room is the control's.
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (b && b->text() != b->text().trimmed())
        f.add(QStringLiteral("%1 \"%2\" keeps its room with blanks").arg(pathOf(w), b->text()));
}

// The headings and the values in their columns, and every column in view.
void checkGrid(QTableView* table, Findings& f)
{
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* model = table->model();
    if (!model || header->isHidden())
        return;
    // A real list is longer than the one here: its scroll bar takes room.
    const Qt::ScrollBarPolicy policy = table->verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded) {
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QCoreApplication::processEvents();
    }
    const QFontMetrics headingFont(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStyleOptionViewItem cell;
    cell.initFrom(table->viewport());
    cell.font = table->font();
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features = QStyleOptionViewItem::HasDisplay;
    for (int c = 0; c < header->count(); ++c) {
        const int room = header->sectionSize(c);
        if (header->isSectionHidden(c) || room == 0)
            continue;
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        const int headingNeed = headingFont.horizontalAdvance(heading) + 2 * margin;
        if (headingNeed > room)
            f.add(QStringLiteral("%1 column \"%2\" needs %3 px, has %4").arg(pathOf(table), heading).arg(headingNeed).arg(room));
        int valueNeed = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex at = model->index(r, c);
            valueNeed = qMax(valueNeed, table->itemDelegateForIndex(at)->sizeHint(cell, at).width() + (table->showGrid() ? 1 : 0));
        }
        if (valueNeed > room)
            f.add(QStringLiteral("%1 column \"%2\": its values need %3 px, have %4").arg(pathOf(table), heading).arg(valueNeed).arg(room));
    }
    const int width = table->viewport()->width();
    if (header->length() > width) {
        if (table->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            f.add(QStringLiteral("%1 columns need %2 px, have %3 and no scroll bar").arg(pathOf(table)).arg(header->length()).arg(width));
        else if (!f.sideways.contains(table->parentWidget()->objectName()))
            f.add(QStringLiteral("%1 columns need %2 px, have %3: some only by scrolling sideways")
                      .arg(pathOf(table))
                      .arg(header->length())
                      .arg(width));
    }
    table->setVerticalScrollBarPolicy(policy);
}

// Controls whose insides are their own (measured as one piece).
bool isLeaf(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w)
        || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w);
}

// A control that shows one of several pages: each page in front in turn.
struct Pages {
    std::function<int()> count;
    std::function<int()> current;
    std::function<void(int)> show;
    std::function<QWidget*(int)> page;
};

template <typename T>
Pages pagesOf(T* t)
{
    return Pages{[t] { return int(t->count()); }, [t] { return t->currentIndex(); }, [t](int i) { t->setCurrentIndex(i); },
                 [t](int i) { return static_cast<QWidget*>(t->widget(i)); }};
}

std::optional<Pages> pagesOf(QWidget* w)
{
    if (auto* tabs = qobject_cast<ChooserTabs*>(w))
        return Pages{[tabs] { return tabs->count(); }, [tabs] { return tabs->currentIndex(); },
                     [tabs](int i) { tabs->setCurrentIndex(i); }, [tabs](int i) { return tabs->page(i); }};
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        return pagesOf(tabs);
    if (auto* stack = qobject_cast<QStackedWidget*>(w); stack && !qobject_cast<QTabWidget*>(stack->parentWidget()))
        return pagesOf(stack);
    return std::nullopt;
}

void checkChildren(QWidget* parent, Findings& f);

void checkControl(QWidget* parent, QWidget* w, Findings& f)
{
    if (!parent->rect().contains(w->geometry()))
        f.add(QStringLiteral("%1 at (%2, %3) %4 reaches past %5 (%6)")
                  .arg(pathOf(w))
                  .arg(w->x())
                  .arg(w->y())
                  .arg(sizeText(w->size()), parent->isWindow() ? QStringLiteral("the window") : pathOf(parent),
                       sizeText(parent->size())));
    checkText(w, f);
    if (auto* table = qobject_cast<QTableView*>(w))
        checkGrid(table, f);
    if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget())
        checkChildren(area->widget(), f);
    if (!isLeaf(w))
        checkChildren(w, f);
}

void checkChildren(QWidget* parent, Findings& f)
{
    // A tab control's pages one after the other, each as the user brings
    // it to the front.
    QList<QWidget*> pageWidgets;
    if (const std::optional<Pages> pages = pagesOf(parent)) {
        const int front = pages->current();
        for (int i = 0; i < pages->count(); ++i) {
            QWidget* page = pages->page(i);
            pageWidgets << page << page->parentWidget(); // a QTabWidget's own page stack
            pages->show(i);
            QCoreApplication::processEvents();
            checkControl(page->parentWidget(), page, f);
        }
        pages->show(front);
    }
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden() && !pageWidgets.contains(w))
            checkControl(parent, w, f);
}

QStringList problemsOf(QWidget* window, const QStringList& sideways)
{
    Findings f;
    f.sideways = sideways;
    if (window->width() > kScreen.width() || window->height() > kScreen.height())
        f.add(QStringLiteral("the window (%1) is larger than the screen").arg(sizeText(window->size())));
    checkChildren(window, f);
    return f.problems;
}

// ---- the windows --------------------------------------------------------------

// The program as it first starts: every window registered as the program
// registers them, and the data file it makes for a new user (four groups
// of ten people, with company and group names of the length people use)
// linked as the current one.
struct Program {
    Program()
    {
        AppWindows::installProgram();
#ifdef ZIVIREZ_BROWSER_LIBRARY
        BrowserWindow::setLibraryPath(QStringLiteral(ZIVIREZ_BROWSER_LIBRARY));
#endif
    }
    TestEnv env{true};
};

QWidget* showForm(const QString& name)
{
    nav().showModal(name);
    return nav().loaded(name);
}

template <typename W>
W* loadedAs(const char* name)
{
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
    return nav().loaded(QString::fromLatin1(window));
}

// Maximised on the screen the windows are looked at on.
QWidget* maximised(QWidget* w)
{
    if (w) {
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
    click(*entry);
    return nav().loaded(QString::fromLatin1(window));
}

// The slide window, as the chooser's Screen Preview shows one slide of a
// black-and-white master.
QWidget* slideShow()
{
    const QString master = QDir(Paths::programFolder())
                               .filePath(QStringLiteral("handouts/")
                                         + SlideCatalogue::masterFileName(SlideCatalogue::Style::BlackWhite));
    QDir().mkpath(QFileInfo(master).absolutePath());
    {
        QPdfWriter pdf(master);
        pdf.setPageSize(QPageSize(QSizeF(254, 142.875), QPageSize::Millimeter));
        QPainter p(&pdf);
        p.drawText(QPointF(100, 100), QStringLiteral("Slide"));
    }
    showForm(QStringLiteral("frmPowerPoint"));
    auto* chooser = loadedAs<frmPowerPoint>("frmPowerPoint");
    if (!chooser)
        return nullptr;
    chooser->optPreview->setChecked(true);
    chooser->cmdSelect[1]->click();
    chooser->OKButton->click();
    return nav().loaded(QStringLiteral("frmSlideShow"));
}

// A dialog the program makes itself, outside the navigator.
std::unique_ptr<QWidget> g_dialog;

struct Opening {
    const char* window;
    std::function<QWidget*()> open;
    // Its grids whose columns are more than a window's width, reached by
    // scrolling sideways.
    QStringList sideways = {};
};

const QList<Opening>& openings()
{
    static const QList<Opening> rows = {
        {"frmReports", [] { return maximised(showForm(QStringLiteral("frmReports"))); }},
        {"frmDefaults", [] { return showForm(QStringLiteral("frmDefaults")); }},
        {"frmAbout", [] { return showForm(QStringLiteral("frmAbout")); }},
        {"frmBrowser",
         []() -> QWidget* {
#ifdef ZIVIREZ_BROWSER_LIBRARY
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
        {"frmScoringM", [] { return fromDataEntry("M", "frmScoringM", [](frmDataEntry& e) { e.cmdScoring_Click(); }); }},
        {"frmScoring2", [] { return fromDataEntry("G", "frmScoring2", [](frmDataEntry& e) { e.cmdScoring_Click(); }); }},
        // Nothing in the program opens the wide Form G window; it would
        // stand in data entry's place.
        {"frmScoringDalv",
         [] {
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
             g_dialog = std::make_unique<QueryBuilderDialog>(QStringLiteral("MBTI Results By Last Name"));
             g_dialog->show();
             return g_dialog.get();
         }},
        // The board of a workshop-groups job, for the group picked.
        {"frmDragDrop",
         [] {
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
    for (const Opening& o : openings())
        if (QString::fromLatin1(o.window) == window)
            return &o;
    return nullptr;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindowHasARow();
    void fits_data();
    void fits();
};

void TestWindowFit::initTestCase()
{
    QApplication::setStyle(new AppStyle);
    // The measures below are those of the Debian default face, which the
    // build machines have (fonts-dejavu-core); another face fits otherwise.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

void TestWindowFit::everyWindowHasARow()
{
    Program p;
    QStringList missing;
    for (const QString& name : nav().registeredNames())
        if (!openingOf(name))
            missing << name;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("windows without a row: ") + missing.join(QStringLiteral(", "))));
}

void TestWindowFit::fits_data()
{
    QTest::addColumn<QString>("window");
    for (const Opening& o : openings())
        QTest::newRow(o.window) << QString::fromLatin1(o.window);
}

void TestWindowFit::fits()
{
    QFETCH(QString, window);
#ifndef ZIVIREZ_BROWSER_LIBRARY
    if (window == QLatin1String("frmBrowser"))
        QSKIP("the program is built without the web engine");
#endif
    Program p;
    QWidget* w = openingOf(window)->open();
    QVERIFY2(w, "the window did not open");
    QVERIFY(w->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(keepPicture(w, window));
    const QStringList problems = problemsOf(w, openingOf(window)->sideways);
    g_dialog.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"

// What a screen reader and a keyboard user meet: in every window, each
// control that takes the focus named by the words a sighted user reads
// beside it and announced as what it is (a button that stays on or off
// with its state, which a screen reader's action clicks); a screen
// reader's press answered before the window it opens; the Screen
// Preview's toggles acting as clicks and its zoom box named; the focus
// plainly marked; Tab and Shift+Tab passing through every list and grid,
// along the row of a grid typed into, into a set of options on its checked
// one, and through the query builder as it reads; the main window's
// picture buttons as named push buttons, reached with Tab and pressed with
// Space or Enter, and the slide chooser's arrow buttons named by their
// slides.
#include "ProgramWindows.h"
#include "app/frmReports.h"
#include "platform/AccessibleButtons.h"
#include "platform/AccessibleNames.h"
#include "platform/AppStyle.h"
#include "platform/Form.h"
#include "platform/Navigator.h"
#include "platform/PictureBox.h"
#include "platform/PictureButton.h"
#include "selection/ChooserTabs.h"
#include "shared/Global.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "output/PreviewWindow.h"
#include "output/QueryBuilderDialog.h"
#include "records/frmDataEntry.h"
#include "slides/SlideWindows.h"
#include "slides/frmPowerPoint.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

frmReports* mainWindow()
{
    return static_cast<frmReports*>(Navigator::instance().form("frmReports"));
}

// Everything a press of a picture button does that can be seen: the
// pictures it shows, the windows it asks for, the mouse pointer and the
// batch kind.
struct Outcome {
    QStringList pictures;
    QList<Navigator::Request> requests;
    QList<Ui::Pointer> pointers;
    int batchKind = -1;
};

// What follows a press that can be seen: the windows asked for, the
// messages and questions, the printer windows, and whether the window
// pressed in has gone.
struct Followed {
    QList<Navigator::Request> requests;
    QStringList boxes;
    int printerSetups = 0;
    bool gone = false;
    bool operator==(const Followed&) const = default;
};

char* toString(const Followed& f)
{
    QStringList windows;
    for (const Navigator::Request& r : f.requests)
        windows << r.name;
    return qstrdup(qPrintable(QStringLiteral("windows (%1), boxes (%2), printer windows %3%4")
                                  .arg(windows.join(", "), f.boxes.join(" | "))
                                  .arg(f.printerSetups)
                                  .arg(f.gone ? ", gone" : "")));
}

QAccessibleInterface* accessible(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return a;
}

// The Screen Preview of a report of three pages, handed to `look` from
// inside its modal loop, then closed; its Print calls `print`.
void inPreview(const std::function<void(QPrintPreviewDialog*)>& look,
               const std::function<bool(int)>& print = [](int) { return false; })
{
    TestEnv env;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(env.path(QStringLiteral("preview.pdf")));
    bool looked = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || looked)
            return;
        looked = true;
        look(preview);
        preview->reject();
    });
    watch.start();
    const auto paint = [](QPrinter* p) {
        QPainter painter(p);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                p->newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page));
        }
    };
    PreviewWindow::show(printer, QStringLiteral("Three Pages"), paint, print);
    QVERIFY(looked);
}

// The preview's tool button of the action named `text`.
QToolButton* toolButton(QWidget* preview, const QString& text)
{
    for (QToolButton* b : preview->findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->text() == text)
            return b;
    return nullptr;
}

// How the preview shows its pages: how they fit, which way they stand and
// how many are shown.
QString previewShows(const QPrintPreviewWidget* pages)
{
    const QString fit = pages->zoomMode() == QPrintPreviewWidget::FitToWidth ? QStringLiteral("fit width")
        : pages->zoomMode() == QPrintPreviewWidget::FitInView                 ? QStringLiteral("fit page")
                                                                              : QStringLiteral("zoomed");
    const QString way = pages->orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                       : QStringLiteral("portrait");
    const QString view = pages->viewMode() == QPrintPreviewWidget::SinglePageView ? QStringLiteral("single page")
        : pages->viewMode() == QPrintPreviewWidget::FacingPagesView              ? QStringLiteral("facing pages")
                                                                                 : QStringLiteral("all pages");
    return QStringList{fit, way, view}.join(QStringLiteral(", "));
}

// ---- every window: names and roles ------------------------------------------

// A button that stays on or off by itself (not one of a set of options or
// tabs, of which one is on).
bool isToggle(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && !b->autoExclusive();
}

// The role a screen reader must announce for a kind of control; nothing
// for a kind the table does not know yet (the test then asks for a row).
std::optional<QAccessible::Role> roleOf(const QWidget* w)
{
    using R = QAccessible::Role;
    if (qobject_cast<const ChooserTabs*>(w) || qobject_cast<const QTabBar*>(w))
        return R::PageTabList;
    if (qobject_cast<const ChooserTabs*>(w->parentWidget()) && qobject_cast<const QAbstractButton*>(w))
        return R::PageTab;
    // A button that stays on or off is announced with its state, as a
    // check box.
    if (isToggle(w))
        return R::CheckBox;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return R::EditableText;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return R::SpinBox;
    if (qobject_cast<const QComboBox*>(w))
        return R::ComboBox;
    if (qobject_cast<const QCheckBox*>(w))
        return R::CheckBox;
    if (qobject_cast<const QRadioButton*>(w))
        return R::RadioButton;
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)
        || qobject_cast<const PictureButton*>(w))
        return R::Button;
    if (qobject_cast<const QTableView*>(w))
        return R::Table;
    if (qobject_cast<const QTreeView*>(w))
        return R::Tree;
    if (qobject_cast<const QListView*>(w))
        return R::List;
    // The web view holds the page, whose own document a screen reader reads.
    if (w->inherits("QWebEngineView"))
        return R::Client;
    return std::nullopt;
}

// The name a screen reader says. On this desktop a combo box gives its
// value as its name (the name it is given never reaches the screen reader)
// and is named only by the label it is the buddy of.
QString spokenName(QWidget* w, QAccessibleInterface* a)
{
    if (!a)
        return {};
    if (!qobject_cast<QComboBox*>(w))
        return a->text(QAccessible::Name);
    const auto labels = a->relations(QAccessible::Label);
    for (const auto& [label, relation] : labels)
        if (qobject_cast<QLabel*>(label->object()))
            return label->text(QAccessible::Name);
    return {};
}

QString roleName(QAccessible::Role r)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(r));
}

// Where a control stands, for the message: its names up to the window.
QString pathOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('/'));
}

// The frames a control stands in, as a screen reader says them when the
// focus enters them: their titles, outermost first.
QString groupsOf(const QWidget* w)
{
    QStringList titles;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p))
            titles.prepend(g->title());
    return titles.join(QLatin1Char('/'));
}

// Controls whose insides belong to them (an editor inside a combo box, a
// grid's headers): only the control itself is met.
bool isWhole(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w)
        || w->inherits("QWebEngineView");
}

// A control a screen reader meets: one that takes the focus, and any
// button or box the mouse works without it (a navigator's arrows, a
// count box, a tab).
bool isMet(const QWidget* w)
{
    return ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QLineEdit*>(w) || isWhole(w);
}

// The controls of `parent` a screen reader meets, as they are shown now.
void met(QWidget* parent, QList<QWidget*>& found)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        if (isMet(w))
            found << w;
        if (!isWhole(w))
            met(w, found);
    }
}

// A control that shows one of several pages, each brought to the front in
// turn by `visit`.
void eachPage(QWidget* window, const std::function<void()>& visit)
{
    visit();
    // The program's own tab pages and Qt's have the same three calls.
    const auto eachTab = [&visit](const auto& tabsList) {
        for (auto* tabs : tabsList) {
            const int front = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                visit();
            }
            tabs->setCurrentIndex(front);
        }
    };
    eachTab(window->findChildren<ChooserTabs*>());
    eachTab(window->findChildren<QTabWidget*>());
}

// Every control a screen reader meets: a name with a letter or a digit in
// it (not a picture's symbols), one of its own among the controls of its
// kind shown with it in the same frame, and the role of what it is.
QStringList unnamedOrMisnamed(QWidget* window)
{
    QStringList problems;
    QSet<QString> told;
    const auto tell = [&](const QString& p) {
        if (!told.contains(p)) {
            told.insert(p);
            problems << p;
        }
    };
    eachPage(window, [&] {
        QList<QWidget*> controls;
        met(window, controls);
        QHash<QString, QStringList> byName;
        for (QWidget* c : std::as_const(controls)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            const QString name = spokenName(c, a);
            if (qEnvironmentVariableIsSet("ZIVIREZ_DUMP_NAMES"))
                qInfo().noquote() << pathOf(c) << "|" << name << "|" << (a ? roleName(a->role()) : QString());
            if (!name.contains(QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]"))))
                tell(QStringLiteral("%1 has no name (\"%2\")").arg(pathOf(c), name));
            else
                byName[QStringLiteral("%1 %2 \"%3\"").arg(groupsOf(c), a ? roleName(a->role()) : QString(), name)]
                    << pathOf(c);
            // A button that stays on or off says which it is.
            if (isToggle(c) && a
                && (!a->state().checkable || bool(a->state().checked) != static_cast<QAbstractButton*>(c)->isChecked()))
                tell(QStringLiteral("%1 does not say whether it is on").arg(pathOf(c)));
            const std::optional<QAccessible::Role> role = roleOf(c);
            if (!role)
                tell(QStringLiteral("%1: no role known for a %2").arg(pathOf(c), QString::fromLatin1(c->metaObject()->className())));
            else if (!a || a->role() != *role)
                tell(QStringLiteral("%1 is announced as %2, not %3")
                         .arg(pathOf(c), a ? roleName(a->role()) : QStringLiteral("nothing"), roleName(*role)));
        }
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            if (it->size() > 1)
                tell(QStringLiteral("%1 names %2").arg(it.key(), it->join(QStringLiteral(", "))));
    });
    return problems;
}

// Every control of the window, shown or not, whose name ends in the colon
// of a label (a screen reader reads names without it): a box that nothing
// names takes the caption of the frame it stands in, colon and all, and a
// frame is said as the parent of every box in it.
QStringList namedWithAColon(QWidget* window)
{
    QStringList problems;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(c))
            continue; // named by the caption a sighted user reads
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        if (name.endsWith(QLatin1Char(':')))
            problems << QStringLiteral("%1 is named \"%2\"").arg(pathOf(c), name);
    }
    return problems;
}

// The pixels of two pictures of a control that differ plainly: in one of
// their colours by a third of its range or more.
int plainlyChanged(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >= 85)
                ++changed;
        }
    return changed;
}

// Presses `button` with its access key (Alt and the underlined letter)
// wherever the focus is, and waits for the click the key makes a moment
// later, as the button shows itself pressed.
bool pressAccessKey(QAbstractButton* button)
{
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    if (key.isEmpty())
        return false;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
    return clicks.size() == 1 || clicks.wait();
}

// The control of `w` a screen reader knows by `name`, or null.
template <typename W>
W* byName(QWidget* w, const QString& name)
{
    for (W* c : w->findChildren<W*>())
        if (c->accessibleName() == name)
            return c;
    return nullptr;
}

// Counts the clicks of a button or a picture button.
std::unique_ptr<QSignalSpy> clicksOf(QWidget* b)
{
    if (auto* button = qobject_cast<QAbstractButton*>(b))
        return std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    return std::make_unique<QSignalSpy>(static_cast<PictureBox*>(b), &PictureBox::clicked);
}

// A screen reader's action on `b`: the one it offers first (Press, or
// Toggle for a button that stays on or off).
void readerPress(QWidget* b)
{
    QAccessibleActionInterface* action = accessible(b)->actionInterface();
    if (!action || action->actionNames().isEmpty())
        qFatal("%s has no action", qPrintable(b->objectName()));
    action->doAction(action->actionNames().first());
}

// Runs `ask` with the program's own question boxes (and printer window) in
// place of the test's scripted ones, and `whileShown` once the window it
// opens in front (a question, or Qt's printer window) is open, in its event
// loop, as the user meets it (given that window, or null when none
// opened); a question is then answered No (or OK, where it has no No), and
// another window closed.
void inFront(const std::function<void()>& ask, const std::function<void(QDialog*)>& whileShown)
{
    std::unique_ptr<Ui::Services> scripted = Ui::install(nullptr);
    bool shown = false;
    QTimer open;
    open.setSingleShot(true);
    QObject::connect(&open, &QTimer::timeout, [&] {
        shown = true;
        auto* front = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        whileShown(front);
        if (!front || !front->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(front)) {
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->button(QMessageBox::Ok))->click();
        } else {
            front->reject();
        }
    });
    open.start(0);
    ask();
    if (!shown)
        whileShown(nullptr);
    Ui::install(std::move(scripted));
}

// As inFront, for a question: `whileAsked` is given the question box.
void withQuestion(const std::function<void()>& ask, const std::function<void(QMessageBox*)>& whileAsked)
{
    inFront(ask, [&](QDialog* front) { whileAsked(qobject_cast<QMessageBox*>(front)); });
}

// Long enough for a screen reader's press to have clicked, had it been
// going to.
constexpr int kPressTime = 300;

// ---- a screen reader's changes where a click or typing could not go ---------

// The interface a screen reader meets for the menu item `item`: the part
// of its menu (or menu bar) that stands for it.
QAccessibleInterface* readerItem(QAction* item)
{
    for (QObject* o : item->associatedObjects()) {
        auto* menu = qobject_cast<QWidget*>(o);
        if (!qobject_cast<QMenu*>(menu) && !qobject_cast<QMenuBar*>(menu))
            continue;
        QAccessibleInterface* a = accessible(menu);
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* c = a->child(i); c && c->object() == item)
                return c;
    }
    qFatal("no menu item %s", qPrintable(item->objectName()));
    return nullptr;
}

// The controls of `window` through which a screen reader changes what the
// window holds or shows: text, values, choices, pages, a grid's selection
// and cells, the menus and their commands.
QList<QPointer<QWidget>> changeable(QWidget* window)
{
    QList<QPointer<QWidget>> found;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->window() != window)
            continue;
        auto* frame = qobject_cast<QGroupBox*>(c);
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)
            || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QAbstractSlider*>(c)
            || qobject_cast<QTabBar*>(c) || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QMenuBar*>(c)
            || (frame && frame->isCheckable()))
            found << c;
    }
    return found;
}

// What a screen reader's change to `c` would show: its text, cursor and
// selection, value, choice and open list, page, the menus shown, or a
// grid's current cell, selection and cells.
QString shownState(QWidget* c)
{
    const auto n = [](int i) { return QString::number(i); };
    QStringList s;
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        s << e->text() << n(e->cursorPosition()) << e->selectedText();
    } else if (auto* e = qobject_cast<QTextEdit*>(c)) {
        s << e->toPlainText() << n(e->textCursor().position()) << n(e->textCursor().anchor());
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
        s << e->toPlainText() << n(e->textCursor().position()) << n(e->textCursor().anchor());
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
        s << n(b->currentIndex()) << b->currentText() << (b->view()->isVisible() ? QStringLiteral("list open") : QString());
    } else if (auto* b = qobject_cast<QAbstractSpinBox*>(c)) {
        s << b->text();
    } else if (auto* b = qobject_cast<QAbstractSlider*>(c)) {
        s << n(b->value());
    } else if (auto* t = qobject_cast<QTabBar*>(c)) {
        s << n(t->currentIndex());
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
        s << (g->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    } else if (auto* bar = qobject_cast<QMenuBar*>(c)) {
        for (QMenu* m : bar->findChildren<QMenu*>())
            if (m->isVisible())
                s << m->title();
    } else if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
        const QModelIndex at = v->currentIndex();
        s << n(at.row()) << n(at.column());
        if (QItemSelectionModel* chosen = v->selectionModel())
            for (const QModelIndex& i : chosen->selectedIndexes())
                s << QStringLiteral("%1,%2").arg(i.row()).arg(i.column());
        if (auto* tree = qobject_cast<QTreeView*>(v)) {
            s << (tree->isExpanded(at) ? QStringLiteral("open") : QString());
        } else if (QAbstractItemModel* m = v->model()) {
            for (int row = 0; row < m->rowCount(); ++row)
                for (int col = 0; col < m->columnCount(); ++col)
                    s << m->index(row, col).data().toString();
        }
    }
    return s.join(QLatin1Char('|'));
}

// Every change a screen reader can ask of a control through `a`, with
// `check` after each: each of its actions, its text (typed in, deleted,
// replaced, set, the cursor moved, a part selected), its value, rows and a
// column of a grid selected; the same on its parts that have no object of
// their own (a grid's cells, a tab bar's tabs), and on a menu's items and
// the menus they open.
void everyChange(QAccessibleInterface* a, const std::function<void(const QString&)>& check)
{
    if (QAccessibleActionInterface* act = a->actionInterface())
        for (const QString& name : act->actionNames()) {
            act->doAction(name);
            check(name);
        }
    if (QAccessibleTextInterface* t = a->textInterface()) {
        t->setCursorPosition(1);
        check(QStringLiteral("cursor"));
        t->addSelection(0, 1);
        t->setSelection(0, 0, 2);
        check(QStringLiteral("selection"));
        t->scrollToSubstring(0, 1);
        check(QStringLiteral("scroll"));
    }
    if (QAccessibleEditableTextInterface* e = a->editableTextInterface()) {
        e->insertText(0, QStringLiteral("Zed"));
        check(QStringLiteral("insert text"));
        e->deleteText(0, 1);
        check(QStringLiteral("delete text"));
        e->replaceText(0, 1, QStringLiteral("Zed"));
        check(QStringLiteral("replace text"));
    }
    a->setText(QAccessible::Value, QStringLiteral("Zed"));
    check(QStringLiteral("set text"));
    if (QAccessibleValueInterface* v = a->valueInterface()) {
        v->setCurrentValue(v->currentValue() == v->maximumValue() ? v->minimumValue() : v->maximumValue());
        check(QStringLiteral("set value"));
    }
    if (QAccessibleTableInterface* t = a->tableInterface()) {
        for (int row = 0; row < std::min(t->rowCount(), 3); ++row)
            t->selectRow(row);
        t->selectColumn(0);
        t->unselectRow(0);
        check(QStringLiteral("select"));
    }
    const bool menu = a->role() == QAccessible::MenuBar || a->role() == QAccessible::PopupMenu;
    for (int i = 0; i < std::min(a->childCount(), menu ? 100 : 40); ++i) {
        QAccessibleInterface* part = a->child(i);
        if (!part)
            continue;
        if (!part->object() || menu)
            everyChange(part, check);
        // The menu a menu item opens.
        if (menu && part->childCount() > 0)
            everyChange(part->child(0), check);
    }
}

// A screen reader's change of one kind to control `c` (a text box or its
// context menu, a tab bar, a combo box, a spin box, a grid, a scroll bar).
void readerChange(QWidget* c, const QString& change)
{
    QAccessibleInterface* a = accessible(c);
    if (change == QLatin1String("press a tab")) {
        auto* tabs = static_cast<QTabBar*>(c);
        QAccessibleInterface* tab = a->child(tabs->currentIndex() == 0 ? 1 : 0);
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else if (change == QLatin1String("open the list")) {
        a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    } else if (change == QLatin1String("select all from its menu")) {
        // The box's own context menu, as a right click opens it; closed
        // once its command has had its moment.
        QMenu* menu = static_cast<QLineEdit*>(c)->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(c->mapToGlobal(QPoint(0, c->height())));
        for (QAction* item : menu->actions())
            if (AccessibleNames::plain(item->text()).startsWith(QLatin1String("Select All")))
                readerItem(item)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTimer::singleShot(kPressTime / 2, menu, &QMenu::close);
    } else if (change == QLatin1String("choose a row")) {
        a->tableInterface()->selectRow(a->tableInterface()->rowCount() - 1);
    } else if (change == QLatin1String("set the value")) {
        QAccessibleValueInterface* v = a->valueInterface();
        v->setCurrentValue(v->currentValue() == v->maximumValue() ? v->minimumValue() : v->maximumValue());
    } else if (change == QLatin1String("type over")) {
        a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), QStringLiteral("Zed"));
    } else if (change == QLatin1String("type in")) {
        a->editableTextInterface()->insertText(0, QStringLiteral("Zed"));
    } else if (change == QLatin1String("delete")) {
        a->editableTextInterface()->deleteText(0, a->textInterface()->characterCount());
    } else if (change == QLatin1String("set the text")) {
        a->setText(QAccessible::Value, QStringLiteral("Zed"));
    } else {
        qFatal("no change %s", qPrintable(change));
    }
}

// The control of `window` named `name`: a control's object name; a tab
// widget's tabs; the first combo box of Qt's printer window; a grid's
// horizontal scroll bar.
QWidget* controlNamed(QWidget* window, const QString& name)
{
    if (name == QLatin1String("QComboBox"))
        return window->findChild<QComboBox*>();
    const QStringList parts = name.split(QLatin1Char('.'));
    QWidget* c = window->findChild<QWidget*>(parts.first());
    if (auto* tabs = qobject_cast<QTabWidget*>(c))
        return tabs->tabBar();
    if (parts.value(1) == QLatin1String("across")) {
        auto* grid = qobject_cast<QAbstractScrollArea*>(c);
        if (!grid && c)
            grid = c->findChild<QAbstractScrollArea*>();
        return grid ? grid->horizontalScrollBar() : nullptr;
    }
    return c;
}

// The questions and Qt's windows (a file window) opened meanwhile, which are
// closed and named as they come, besides `front`. (The program's own
// windows are asked of the navigator, which tells of them.)
class NewWindows : public QObject {
public:
    explicit NewWindows(QWidget* front = nullptr)
        : m_front(front)
    {
        connect(&m_watch, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == m_front || qobject_cast<Form*>(w))
                return;
            opened << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle());
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        m_watch.start(10);
    }
    QStringList opened;

private:
    QPointer<QWidget> m_front;
    QTimer m_watch;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    // Presses picture button `index` of a freshly shown main window in one
    // way: "click" (the mouse), "space", "enter" or "action" (a screen
    // reader's press).
    static Outcome press(int index, const QString& way)
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qFatal("the main window is not active");
        PictureBox* b = w->button(index);
        b->setFocus(Qt::TabFocusReason);
        Navigator::instance().clearRequests();
        Navigator::instance().setRecordOnly(true);
        env.ui->pointerLog.clear();
        Global::request.gBatchKind = 2;

        Outcome o;
        const auto note = [&] { o.pictures << QFileInfo(b->picturePath()).fileName(); };
        QObject::connect(b, &PictureBox::mouseDown, b, note);
        QObject::connect(b, &PictureBox::mouseUp, b, note);
        QWidget* focus = QApplication::focusWidget();
        if (way == "click") {
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (way == "space") {
            QTest::keyPress(focus, Qt::Key_Space);
            // Down as long as the key is.
            if (!b->picturePath().endsWith("/" + QString(frmReports::pictureButtons()[size_t(index)].pressed))
                || !accessible(b)->state().pressed || !Navigator::instance().requests().isEmpty())
                o.pictures << "not down while Space is held";
            QTest::keyRelease(focus, Qt::Key_Space);
        } else if (way == "enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else {
            QAccessibleActionInterface* action = accessible(b)->actionInterface();
            if (action)
                action->doAction(QAccessibleActionInterface::pressAction());
            // Answered first, pressed once the events go on.
            if (!Navigator::instance().requests().isEmpty())
                o.pictures << "pressed before the answer";
            if (!QTest::qWaitFor([] { return !Navigator::instance().requests().isEmpty(); }))
                o.pictures << "never pressed";
        }
        Navigator::instance().setRecordOnly(false);
        o.pictures << QFileInfo(b->picturePath()).fileName();
        o.requests = Navigator::instance().requests();
        o.pointers = env.ui->pointerLog;
        o.batchKind = Global::request.gBatchKind;
        return o;
    }

    // Control `c` of window `w` is plainly marked when it has the focus (see
    // focusIsPlain); `name` names its pictures kept to look at.
    static void focusIsPlainOn(QWidget* w, QWidget* c, const QString& name)
    {
        QVERIFY(ProgramWindows::frontAndActive(w, c));
        w->setAttribute(Qt::WA_KeyboardFocusChange);
        // Another control to hold the focus: not a button, which would take
        // the default button's part.
        const bool pushButton = qobject_cast<QPushButton*>(c);
        QWidget* other = c->nextInFocusChain();
        while (other != c
               && (c->isAncestorOf(other) || !(other->focusPolicy() & Qt::TabFocus) || !other->isVisible()
                   || !other->isEnabled() || (pushButton && qobject_cast<QPushButton*>(other))))
            other = other->nextInFocusChain();
        QVERIFY2(other != c, "no other control takes the focus");

        c->setFocus(Qt::TabFocusReason);
        QVERIFY(c->hasFocus());
        const QImage focused = c->grab().toImage();
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!c->hasFocus());
        const QImage unfocused = c->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        const int changed = plainlyChanged(focused, unfocused);
        if (qEnvironmentVariableIsSet("ZIVIREZ_DUMP_FOCUS")) {
            focused.save(QStringLiteral("/tmp/focus-%1-on.png").arg(name));
            unfocused.save(QStringLiteral("/tmp/focus-%1-off.png").arg(name));
        }
        QVERIFY2(changed >= 40, qPrintable(QStringLiteral("%1 pixels change plainly").arg(changed)));
    }

private slots:
    void initTestCase()
    {
        // The program's style, as the program sets it.
        QApplication::setStyle(new AppStyle);
        // As the program's first window does, before any preview is shown.
        AccessibleButtons::install();
        Navigator::instance().registerForm("frmReports", [] { return new frmReports; });
        SlideWindows::install();
    }

    // The words a label gives the box beside it, and a grid box's row and
    // column put together.
    void captionWords_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("words");
        QTest::newRow("colon") << "Company:" << "Company";
        QTest::newRow("required") << "Gender:*" << "Gender";
        QTest::newRow("blanks around") << " Date Taken:" << "Date Taken";
        QTest::newRow("equals sign ending a label") << "Cutoff = " << "Cutoff";
        QTest::newRow("comparison kept") << "High Scores - Scores >=" << "High Scores - Scores >=";
        QTest::newRow("access key") << "Print St&yle" << "Print Style";
        QTest::newRow("doubled ampersand") << "&Black && White" << "Black & White";
        QTest::newRow("lines of a wrapped caption") << "&Install\nWord Viewer" << "Install Word Viewer";
        QTest::newRow("quotation marks kept") << "Report Form \"Prepared By\":" << "Report Form \"Prepared By\"";
        QTest::newRow("question kept") << "Use Word Pairs?" << "Use Word Pairs?";
        QTest::newRow("nothing") << "" << "";
    }
    void captionWords()
    {
        QFETCH(QString, caption);
        QFETCH(QString, words);
        QCOMPARE(AccessibleNames::words(caption), words);
    }

    void gridNames_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("column caption of a label") << "E/I" << "Score*" << "E/I score";
        QTest::newRow("words of a column") << "E" << "raw points" << "E raw points";
        QTest::newRow("capitals kept") << "E" << "WP" << "E WP";
        QTest::newRow("heading over the row") << "Quorla" << "Individual" << "Quorla individual";
        QTest::newRow("no column") << "E/I" << "" << "E/I";
    }
    void gridNames()
    {
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, name);
        QCOMPARE(AccessibleNames::inGrid(row, column), name);
    }

    void everyWindowHasARow()
    {
        ProgramWindows::Program p;
        const QStringList missing = ProgramWindows::withoutRow();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("windows without a row: ") + missing.join(QStringLiteral(", "))));
    }

    void everyControlIsNamed_data()
    {
        ProgramWindows::addWindowRows();
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, window);
        if (!ProgramWindows::isBuilt(window))
            QSKIP("the program is built without the web engine");
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY2(w, "the window did not open");
        QCoreApplication::processEvents();
        const QStringList problems = unnamedOrMisnamed(w) + namedWithAColon(w);
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // The words a screen reader says for the controls that had none or
    // the wrong ones, as a sighted user reads them beside each.
    void namesAreTheWordsBeside_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // object name
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int edit = QAccessible::EditableText, button = QAccessible::Button;
        QTest::newRow("company") << "frmDataEntry" << "txtCompanyName" << "Company" << edit;
        QTest::newRow("first name") << "frmDataEntry" << "txtFirstName" << "First name" << edit;
        QTest::newRow("scale letter") << "frmDataEntry" << "txtEI" << "E/I scale" << edit;
        QTest::newRow("scale score") << "frmDataEntry" << "txtSNScore" << "S/N score" << edit;
        QTest::newRow("date taken") << "frmDataEntry" << "txtTakeDate" << "Date Taken" << edit;
        QTest::newRow("raw points") << "frmDataEntry, raw points" << "txtERaw" << "E raw points" << edit;
        QTest::newRow("title, never shown") << "frmDataEntry" << "txtTitle" << "Title" << edit;
        QTest::newRow("suffix, never shown") << "frmDataEntry" << "txtSuffix" << "Suffix" << edit;
        QTest::newRow("first record") << "frmDataEntry" << "cmdFirst" << "First record" << button;
        QTest::newRow("next record") << "frmDataEntry" << "cmdNext" << "Next record" << button;
        QTest::newRow("advanced grid's exit") << "frmAllData" << "SSCommand2" << "Close" << button;
        QTest::newRow("program defaults") << "frmDefaults" << "txtDataPath" << "Data File Location" << edit;
        QTest::newRow("find") << "frmFind3" << "txtField1" << "Last Name Starts With" << edit;
        QTest::newRow("copy group's file name") << "frmCopyGroup" << "sitxEdit1" << "File name" << edit;
        QTest::newRow("roster cut-off") << "frmMultipleChooser" << "numCutoff" << "Cutoff" << edit;
        QTest::newRow("slide order") << "frmPowerPoint" << "silgEdit1(1)" << "Order of The Cast" << edit;
        QTest::newRow("viewer location") << "frmPowerPoint" << "txtPPViewLocation" << "Viewer Location" << edit;
        QTest::newRow("copies up") << "frmHowManyPrint" << "CSSpin1Up" << "More copies" << button;
        QTest::newRow("board count") << "frmDragDrop" << "txtETotal" << "E total" << edit;
        QTest::newRow("workshop tab") << "frmWorkshop" << "tab0" << "EI Exercises" << int(QAccessible::PageTab);
        QTest::newRow("workshop tabs") << "frmWorkshop" << "SSTab1" << "EI Exercises" << int(QAccessible::PageTabList);
        // Combo boxes by the label they are the buddy of (one not shown
        // where nothing on the screen names them); the board's letter
        // buttons and the advanced grid by what they do and what they hold.
        const int combo = QAccessible::ComboBox;
        QTest::newRow("condition's field") << "QueryBuilderDialog" << "cboField0" << "Condition 1 field" << combo;
        QTest::newRow("second condition's comparison")
            << "QueryBuilderDialog" << "cboOp1" << "Condition 2 comparison" << combo;
        QTest::newRow("how conditions combine") << "QueryBuilderDialog" << "cboMatch" << "People who meet" << combo;
        QTest::newRow("board's E") << "frmDragDrop" << "SSCommand1(0)" << "Show E scores" << int(QAccessible::CheckBox);
        QTest::newRow("board's P") << "frmDragDrop" << "SSCommand1(7)" << "Show P scores" << int(QAccessible::CheckBox);
        QTest::newRow("advanced grid") << "frmAllData" << "table" << "All participants of the data file"
                                       << int(QAccessible::Table);
        QTest::newRow("data entry's frame") << "frmDataEntry" << "fraIndividualScores" << "Individual's Data"
                                            << int(QAccessible::Grouping);
    }
    void namesAreTheWordsBeside()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY(c);
        QAccessibleInterface* a = accessible(c);
        QCOMPARE(spokenName(c, a), name);
        QCOMPARE(int(a->role()), role);
    }

    void advancedGridWarns()
    {
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(QStringLiteral("frmAllData"))->open();
        QVERIFY(w);
        auto* grid = w->findChild<QAbstractItemView*>(QStringLiteral("table"));
        QVERIFY(grid);
        // Said after the grid's name, as the caption over it reads.
        QCOMPARE(accessible(grid)->text(QAccessible::Description), QStringLiteral("Proceed With Extreme Caution!"));
    }

    // Tab and Shift+Tab pass through every list and grid: from the control
    // before it into it, on to the next control, and back the same way. A
    // list or grid is one stop, its current cell staying where it was,
    // also a grid whose rows are typed into, until a cell of its current
    // row is opened for typing: then they go through the cells of that row,
    // and on from its last (Shift+Tab: its first) cell, keeping what was
    // typed.
    void tabLeavesEveryList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list"); // object name of the list or grid
        QTest::addColumn<QString>("typed"); // typed into the row's last cell once the list is reached
        QTest::newRow("group picker") << "frmChooseGroup" << "TDBGridCompanyGroupView" << "";
        QTest::newRow("groups") << "frmAddGroup" << "TDBGridGroupsView" << "";
        QTest::newRow("groups, typing") << "frmAddGroup" << "TDBGridGroupsView" << "Zed";
        QTest::newRow("move/copy people, people") << "frmGroupChange" << "TDBGridMBTIView" << "";
        QTest::newRow("move/copy people, groups") << "frmGroupChange" << "TDBGridGroupsView" << "";
        QTest::newRow("move/copy people, copy") << "frmGroupChange" << "TDBGridAllDataView" << "";
        QTest::newRow("copy group's folders") << "frmCopyGroup" << "Dir1" << "";
        QTest::newRow("advanced grid") << "frmAllData" << "table" << "";
        QTest::newRow("advanced grid, typing") << "frmAllData" << "table" << "Zed";
        QTest::newRow("choose a group") << "frmPrintGroup" << "TDBGridGroupsView" << "";
        QTest::newRow("choose an individual") << "frmPrintIndividual" << "TDBGridIndividualsView" << "";
        QTest::newRow("chosen groups") << "frmAdHocGroup" << "TDBGridGroupsView" << "";
        QTest::newRow("chosen people") << "frmAdHocIndi" << "TDBGridIndividualsView" << "";
        QTest::newRow("counselling, for") << "frmCounselling" << "TDBGridYouView" << "";
        QTest::newRow("counselling, with") << "frmCounselling" << "TDBGridPartnerView" << "";
        QTest::newRow("work relationships, for") << "frmWorkRelationships" << "TDBGridYouView" << "";
        QTest::newRow("work relationships, with") << "frmWorkRelationships" << "TDBGridPartnerView" << "";
    }
    void tabLeavesEveryList()
    {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        auto* view = w->findChild<QAbstractItemView*>(list);
        QVERIFY2(view, "no such list");
        QVERIFY(ProgramWindows::frontAndActive(w, view));
        const auto focus = [] { return QApplication::focusWidget(); };
        const auto inView = [view](QWidget* f) { return f == view || view->isAncestorOf(f); };
        const auto press = [&](Qt::Key key) { QTest::keyClick(focus(), key); };

        view->setFocus(Qt::OtherFocusReason);
        QVERIFY(view->hasFocus());
        // Typing goes into the current row's last cell; the stops back are
        // then the cells of that row, last to first.
        QList<QModelIndex> row;
        if (!typed.isEmpty()) {
            const auto* columns = static_cast<QTableView*>(view)->horizontalHeader();
            for (int v = 0; v < columns->count(); ++v)
                if (!columns->isSectionHidden(columns->logicalIndex(v)))
                    row << view->currentIndex().siblingAtColumn(columns->logicalIndex(v));
            QVERIFY(row.size() > 1);
            view->setCurrentIndex(row.last());
        }
        const QModelIndex current = view->currentIndex();
        press(Qt::Key_Backtab);
        QWidget* before = focus();
        QVERIFY2(before && !inView(before), "Shift+Tab stayed in the list");
        press(Qt::Key_Tab);
        QCOMPARE(focus(), view);
        QCOMPARE(view->currentIndex(), current);
        if (!typed.isEmpty()) {
            // The first key opens the cell, the others go into it.
            QTest::keyClick(view, typed.at(0).toLatin1());
            QVERIFY(view->isAncestorOf(focus()));
            QTest::keyClicks(focus(), typed.mid(1));
        }
        press(Qt::Key_Tab);
        QVERIFY2(focus() && !inView(focus()), "Tab stayed in the list");
        QCOMPARE(view->currentIndex(), current);
        if (!typed.isEmpty()) {
            QCOMPARE(current.data().toString(), typed);
            // Back into the row being typed: through its cells.
            press(Qt::Key_Backtab);
            QCOMPARE(focus(), view);
            view->edit(current);
            for (auto stop = row.crbegin(); stop != row.crend(); ++stop) {
                QCOMPARE(view->currentIndex(), *stop);
                press(Qt::Key_Backtab);
            }
            QCOMPARE(focus(), before);
            return;
        }
        press(Qt::Key_Backtab);
        QCOMPARE(focus(), view);
        QCOMPARE(view->currentIndex(), current);
        press(Qt::Key_Backtab);
        QCOMPARE(focus(), before);
        QCOMPARE(view->currentIndex(), current);
    }

    // A row typed with Tab between its cells, in every grid whose rows are
    // typed into, is stored as typed once the focus has left the grid by
    // Tab from the row's last cell (or Shift+Tab from its first); a screen
    // reader hears which cell the typing goes into.
    void typedRowIsStored_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        // The Add button pressed by its key, or the column of the first
        // row the typing begins in.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys"); // "<Tab>", "<Backtab>" or text typed
        QTest::addColumn<QString>("editorName"); // the first cell typed in, as a screen reader says it
        QTest::addColumn<QString>("finish"); // the button then pressed by its key, if any
        QTest::addColumn<QString>("stored"); // the row as the file keeps it (":id" its number)
        QTest::addColumn<QString>("expected");
        const QString newGroup = QStringLiteral(
            "SELECT Company || '|' || \"Group\" || '|' || Form FROM Groups WHERE GroupID = (SELECT MAX(GroupID) FROM Groups)");
        const QString group =
            QStringLiteral("SELECT Company || '|' || \"Group\" || '|' || Form FROM Groups WHERE GroupID = :id");
        QTest::newRow("new group, Tab")
            << "frmAddGroup" << "TDBGridGroupsView" << "SSCommand6"
            << QStringList{"Acme Nord", "<Tab>", "Lager Süd", "<Tab>", "m", "<Tab>"} << "Company, row 5"
            << "SSCommand2" << newGroup << "Acme Nord|Lager Süd|M";
        QTest::newRow("new group, Shift+Tab back")
            << "frmAddGroup" << "TDBGridGroupsView" << "SSCommand6"
            << QStringList{"<Tab>", "<Tab>", "m", "<Backtab>", "Lager Süd", "<Backtab>", "Acme Nord", "<Backtab>"}
            << "Form, row 5" << "SSCommand2" << newGroup << "Acme Nord|Lager Süd|M";
        QTest::newRow("a group changed, Tab")
            << "frmAddGroup" << "TDBGridGroupsView" << "Company"
            << QStringList{"Birkholz AG", "<Tab>", "Lager Süd", "<Tab>", "M", "<Tab>"} << "Company, row 1"
            << "SSCommand2" << group << "Birkholz AG|Lager Süd|M";
        const QString person = QStringLiteral("SELECT %1 FROM MBTI WHERE PartID = :id");
        QTest::newRow("advanced grid, Tab")
            << "frmAllData" << "table" << "Field7" << QStringList{"Lager Süd", "<Tab>", "x y", "<Tab>", "z", "<Tab>"}
            << "Field7, row 1" << "" << person.arg("Field7 || '|' || Field8 || '|' || Field9") << "Lager Süd|x y|z";
        QTest::newRow("advanced grid, Shift+Tab back")
            << "frmAllData" << "table" << "Last Name"
            << QStringList{"Süd", "<Backtab>", "Lager", "<Backtab>", "<Backtab>", "<Backtab>", "<Backtab>"}
            << "Last Name, row 1" << "" << person.arg("FIRST_NAME || '|' || LAST_NAME") << "Lager|Süd";
    }
    void typedRowIsStored()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, editorName);
        QFETCH(QString, finish);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        auto* view = w->findChild<QTableView*>(grid);
        QVERIFY(view);
        QVERIFY(ProgramWindows::frontAndActive(w, view));
        const auto focus = [] { return QApplication::focusWidget(); };
        const auto inView = [view](QWidget* f) { return f && (f == view || view->isAncestorOf(f)); };
        const auto pressKeyOf = [&](const QString& button) {
            auto* b = w->findChild<QAbstractButton*>(button);
            QVERIFY2(b, qPrintable(button));
            QVERIFY(pressAccessKey(b));
        };

        QVariant id;
        if (w->findChild<QAbstractButton*>(start)) {
            pressKeyOf(start);
        } else {
            int column = 0;
            while (column < view->model()->columnCount()
                   && view->model()->headerData(column, Qt::Horizontal).toString() != start)
                ++column;
            view->setCurrentIndex(view->model()->index(0, column));
            view->setFocus(Qt::OtherFocusReason);
            // The row's number in the file.
            id = window == QLatin1String("frmAddGroup")
                     ? static_cast<Recordset*>(view->model())->value(0, QStringLiteral("GroupID"))
                     : view->model()->index(0, 0).data();
        }
        QVERIFY(inView(focus()));
        bool named = false;
        for (const QString& k : std::as_const(keys)) {
            if (k == QLatin1String("<Tab>") || k == QLatin1String("<Backtab>")) {
                QVERIFY2(inView(focus()), "the focus left the grid before the row's end");
                QTest::keyClick(focus(), k == QLatin1String("<Tab>") ? Qt::Key_Tab : Qt::Key_Backtab);
                continue;
            }
            // The first key opens the cell, the others go into it.
            for (const QChar c : k)
                QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
            QVERIFY(view->isAncestorOf(focus()));
            if (!named) {
                QCOMPARE(accessible(focus())->text(QAccessible::Name), editorName);
                named = true;
            }
        }
        QVERIFY2(!inView(focus()), "the focus stayed in the grid");
        if (!finish.isEmpty())
            pressKeyOf(finish);

        Database::Connection c = Database::openFile(Database::currentDataFilePath(), true);
        QSqlQuery q(c.db());
        QVERIFY(q.prepare(stored));
        if (stored.contains(QLatin1String(":id")))
            q.bindValue(QStringLiteral(":id"), id);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), expected);
    }

    // What a screen reader, voice control or a switch does to a button
    // that stays on or off is a click, and the state it then reports is
    // the button's: in every window, for every such button.
    void toggleActionIsAClick_data()
    {
        ProgramWindows::addWindowRows();
    }
    void toggleActionIsAClick()
    {
        QFETCH(QString, window);
        if (window == QLatin1String("frmBrowser"))
            QSKIP("the web window has no such button");
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY2(w, "the window did not open");
        QStringList problems;
        eachPage(w, [&] {
            QList<QWidget*> controls;
            met(w, controls);
            for (QWidget* c : std::as_const(controls)) {
                auto* b = qobject_cast<QAbstractButton*>(c);
                const std::optional<QAccessible::Role> role = roleOf(c);
                if (!b || !b->isCheckable() || !b->isEnabled() || !b->isVisible()
                    || (role != QAccessible::CheckBox && role != QAccessible::RadioButton))
                    continue;
                QAccessibleInterface* a = accessible(b);
                QAccessibleActionInterface* action = a->actionInterface();
                if (!action || action->actionNames().isEmpty()) {
                    problems << QStringLiteral("%1 has no action").arg(pathOf(b));
                    continue;
                }
                QSignalSpy clicks(b, &QAbstractButton::clicked);
                action->doAction(action->actionNames().first());
                // The click comes a moment later, as the button shows itself pressed.
                if (clicks.isEmpty())
                    clicks.wait();
                if (clicks.size() != 1)
                    problems << QStringLiteral("%1: \"%2\" is not a click").arg(pathOf(b), action->actionNames().first());
                if (bool(a->state().checked) != b->isChecked())
                    problems << QStringLiteral("%1 says it is %2").arg(pathOf(b), b->isChecked() ? "off" : "on");
            }
        });
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // A screen reader's press is answered at once, before the window or
    // question the button opens is shown (the screen reader would wait,
    // frozen, until it was closed); once the events go on, the press does
    // what a click does. For a picture button, a tool button with a picture
    // and a tool button with a caption, in the windows that open others.
    void pressIsAnsweredBeforeWhatItOpens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("main window, Data Entry") << "frmReports" << "btnDataEntry";
        QTest::newRow("data entry, Delete") << "frmDataEntry" << "SSCommand4";
        QTest::newRow("data entry, Exit") << "frmDataEntry" << "SSCommand2";
        QTest::newRow("audience, OK") << "frmWhoPrint" << "SSCommand1";
        QTest::newRow("audience, Cancel") << "frmWhoPrint" << "SSCommand2";
        QTest::newRow("printing options, Print") << "frmHowManyPrint" << "SSCommand1";
        QTest::newRow("printing options, Change Default Printer") << "frmHowManyPrint" << "cmdChangePrinter";
        QTest::newRow("report chooser, OK") << "frmMultipleChooser" << "SSCommand2";
        QTest::newRow("slide chooser, OK") << "frmPowerPoint" << "OKButton";
    }
    void pressIsAnsweredBeforeWhatItOpens()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        const auto pressed = [&](bool byAction) {
            ProgramWindows::Program p;
            const QPointer<QWidget> w = ProgramWindows::openingOf(window)->open();
            auto* b = w ? w->findChild<QWidget*>(button) : nullptr;
            if (!b)
                qFatal("no button %s", qPrintable(button));
            Navigator::instance().clearRequests();
            const auto now = [&] {
                return Followed{Navigator::instance().requests(), p.env.ui->texts(), p.env.ui->printerSetups,
                                !w || !w->isVisible()};
            };
            const Followed nothing = now();
            if (!byAction) {
                QTest::mouseClick(b, Qt::LeftButton);
                return std::pair(nothing, now());
            }
            accessible(b)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            const Followed inTheCall = now();
            // The click comes once the events go on.
            if (!QTest::qWaitFor([&] { return now() != nothing; }))
                return std::pair(inTheCall, Followed{});
            return std::pair(inTheCall, now());
        };
        const auto [beforeClick, click] = pressed(false);
        QVERIFY2(click != beforeClick, "the click opens nothing");
        const auto [inTheCall, action] = pressed(true);
        QCOMPARE(inTheCall, beforeClick);
        QCOMPARE(action, click);
    }

    // A window behind a question, or behind another window, takes no click,
    // and a screen reader's press or toggle of one of its controls does
    // nothing either: the question stays open to be answered, with the
    // window behind it as it was (a press that ran there would run inside
    // the handler that asked, and could unload the window under it). Once
    // the question is answered, the same press works again. (The slide
    // chooser closes with its message.)
    void pressBehindAQuestionDoesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("asks"); // what opens the question
        QTest::addColumn<QString>("asked"); // how it begins, or the window in front
        QTest::addColumn<QString>("control"); // pressed behind it
        const QString sure = QStringLiteral("Are you sure you want to delete ");
        const QString none = QStringLiteral("You must select at least one Introductory Handout");
        QTest::newRow("data entry, Exit") << "frmDataEntry" << false << "Delete" << sure << "SSCommand2";
        QTest::newRow("data entry, Edit") << "frmDataEntry" << false << "Delete" << sure << "cmdEdit";
        QTest::newRow("data entry, Delete") << "frmDataEntry" << false << "Delete" << sure << "SSCommand4";
        QTest::newRow("data entry, Save and Add") << "frmDataEntry" << false << "Delete" << sure << "cmdSaveAdd";
        QTest::newRow("data entry editing, Save") << "frmDataEntry" << true << "Delete" << sure << "cmdEdit";
        QTest::newRow("data entry editing, Restore") << "frmDataEntry" << true << "Delete" << sure << "SSCommand3";
        QTest::newRow("slide chooser, Cancel") << "frmPowerPoint" << false << "Enter" << none << "CancelButton";
        QTest::newRow("slide chooser, OK") << "frmPowerPoint" << false << "Enter" << none << "OKButton";
        QTest::newRow("slide chooser, a slide's tick") << "frmPowerPoint" << false << "Enter" << none << "chk(1)";
        QTest::newRow("slide chooser, an option") << "frmPowerPoint" << false << "Enter" << none << "optPrint";
        QTest::newRow("slide chooser, a slide's arrow") << "frmPowerPoint" << false << "Enter" << none << "cmdSelect(1)";
        QTest::newRow("main window, Reports behind a question")
            << "frmReports" << false << "User's Manual" << "Error: No Word" << "btnReports";
        QTest::newRow("main window, Reports behind Pick a Group")
            << "frmReports" << false << "Data Entry" << "frmChooseGroup" << "btnReports";
    }
    void pressBehindAQuestionDoesNothing()
    {
        QFETCH(QString, window);
        QFETCH(bool, editing);
        QFETCH(QString, asks);
        QFETCH(QString, asked);
        QFETCH(QString, control);
        ProgramWindows::Program p;
        const QPointer<QWidget> w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QPointer<QWidget> b = w->findChild<QWidget*>(control);
        QVERIFY2(b, "no such control");
        if (editing)
            w->findChild<QAbstractButton*>(QStringLiteral("cmdEdit"))->click();
        const auto clicks = clicksOf(b);
        const bool checked = qobject_cast<QAbstractButton*>(b) && static_cast<QAbstractButton*>(b.get())->isChecked();

        // What is seen while the question is open, after the press. (The
        // click that asked is counted once it has been answered.)
        QString question;
        bool stillAsked = false;
        qsizetype clicked = -1;
        const auto pressBehind = [&](QWidget* front) {
            question = front ? front->objectName() : QString();
            const qsizetype before = clicks->size();
            readerPress(b);
            QTest::qWait(kPressTime);
            clicked = clicks->size() - before;
            stillAsked = front && front->isVisible();
        };
        if (asks == QLatin1String("Data Entry")) {
            // A window in front, shown modally.
            static_cast<frmReports*>(w.get())->button(0)->press();
            pressBehind(Navigator::instance().loaded(asked));
            QVERIFY(stillAsked);
            QCOMPARE(question, asked);
            Navigator::instance().unload(asked);
        } else {
            withQuestion(
                [&] {
                    if (asks == QLatin1String("Delete")) {
                        w->findChild<QAbstractButton*>(QStringLiteral("SSCommand4"))->click();
                    } else if (asks == QLatin1String("Enter")) {
                        QLineEdit* order = byName<QLineEdit>(w, QStringLiteral("Order of Quote from Jung"));
                        order->setFocus(Qt::TabFocusReason);
                        QTest::keyClicks(order, QStringLiteral("2"));
                        QTest::keyClick(order, Qt::Key_Return);
                    } else {
                        p.env.desktop->documentResult = Desktop::OpenResult::NoApplication;
                        static_cast<frmReports*>(w.get())->mnuManual_Click();
                    }
                },
                [&](QMessageBox* box) {
                    pressBehind(box);
                    question = box ? box->text() : QString();
                });
            QVERIFY2(question.startsWith(asked), qPrintable(question));
            QVERIFY(stillAsked);
        }
        QCOMPARE(clicked, 0);
        if (auto* button = qobject_cast<QAbstractButton*>(b)) {
            QCOMPARE(button->isChecked(), checked);
            QVERIFY(!button->isDown());
        }

        QCOMPARE(bool(w) && Navigator::instance().isLoaded(window), window != QLatin1String("frmPowerPoint"));
        if (!w || !Navigator::instance().isLoaded(window))
            return;
        // Answered: the press clicks.
        Navigator::instance().setRecordOnly(true);
        clicks->clear();
        readerPress(b);
        QTRY_COMPARE(clicks->size(), 1);
        Navigator::instance().setRecordOnly(false);
    }

    // A press made just before a question opens in front of its button
    // (the user pressed Delete meanwhile) does nothing when its moment
    // comes: it would run inside the handler that asked.
    void pressOvertakenByAQuestionDoesNothing()
    {
        ProgramWindows::Program p;
        const QPointer<QWidget> w = ProgramWindows::openingOf(QStringLiteral("frmDataEntry"))->open();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* exit = w->findChild<QAbstractButton*>(QStringLiteral("SSCommand2"));
        QSignalSpy clicks(exit, &QAbstractButton::clicked);
        bool stillAsked = false;
        withQuestion(
            [&] {
                readerPress(exit);
                w->findChild<QAbstractButton*>(QStringLiteral("SSCommand4"))->click();
            },
            [&](QMessageBox* box) {
                QTest::qWait(kPressTime);
                stillAsked = box && box->isVisible();
            });
        QVERIFY(stillAsked);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(w && Navigator::instance().isLoaded(QStringLiteral("frmDataEntry")));
        QVERIFY(!exit->isDown());
    }

    // A screen reader's command of a menu item, or its opening of a menu,
    // behind a question or behind a window shown modally over the main
    // window does nothing, as a click there can't: no window opens, the
    // data file stays, the program does not end, and a person being added
    // keeps what was typed. Once nothing is in front, the same command works,
    // answered before what it opens.
    void menuBehindAQuestionDoesNothing_data()
    {
        QTest::addColumn<QString>("front"); // "question": data entry's Delete question; or a window
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString show = QAccessibleActionInterface::showMenuAction();
        QTest::newRow("question, File > Exit") << "question" << "mnuExit" << press;
        QTest::newRow("question, File > Choose Database") << "question" << "mnuChooseDatabase" << press;
        QTest::newRow("question, File > Data Entry") << "question" << "mnuDataEntry" << press;
        QTest::newRow("question, File > Program Defaults") << "question" << "mnuDefaults" << press;
        QTest::newRow("question, Help > About") << "question" << "mnuAbout" << press;
        QTest::newRow("question, an item of a submenu") << "question" << "mnuEIHighlights" << press;
        QTest::newRow("question, the File menu shown") << "question" << "mnuFile" << show;
        QTest::newRow("question, a submenu shown") << "question" << "mnuOtherHandouts" << show;
        QTest::newRow("data entry, File > Exit") << "data entry" << "mnuExit" << press;
        QTest::newRow("data entry adding, File > Exit") << "data entry adding" << "mnuExit" << press;
        QTest::newRow("data entry, File > Advanced Data Editing") << "data entry" << "mnuAdvanced" << press;
        QTest::newRow("data entry, the Help menu shown") << "data entry" << "mnuHelp" << show;
    }
    void menuBehindAQuestionDoesNothing()
    {
        QFETCH(QString, front);
        QFETCH(QString, item);
        QFETCH(QString, action);
        ProgramWindows::Program p;
        const QPointer<frmReports> main = static_cast<frmReports*>(ProgramWindows::openingOf("frmReports")->open());
        QVERIFY(main);
        auto* entry = static_cast<frmDataEntry*>(ProgramWindows::openingOf("frmDataEntry")->open());
        QVERIFY(entry);
        entry->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(entry));
        if (front == QLatin1String("data entry adding")) {
            entry->SSCommand1->click();
            entry->txtFirstName->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(entry->txtFirstName, QStringLiteral("Yvonne"));
        }
        QAction* a = main->menuItem(item);
        QVERIFY(a);
        Navigator::instance().clearRequests();
        const auto now = [&] {
            return Followed{Navigator::instance().requests(), p.env.ui->texts(), p.env.ui->printerSetups,
                            !main || !Navigator::instance().isLoaded(QStringLiteral("frmReports"))};
        };
        // The menu a submenu's item stands in; a submenu is shown as the
        // item chosen in it.
        QMenu* in = a->menu() ? qobject_cast<QMenu*>(a->menu()->parentWidget()) : nullptr;
        const auto menuShown = [&] {
            return a->menu() && (a->menu()->isVisible() || (in && in->isVisible() && in->activeAction() == a));
        };
        const Followed nothing = now();

        Followed behind;
        bool shown = false;
        bool stillInFront = false;
        const auto actBehind = [&](QWidget* inFront) {
            // A submenu's item, in its menu left open.
            if (in)
                in->popup(main->mapToGlobal(QPoint(0, 0)));
            readerItem(a)->actionInterface()->doAction(action);
            QTest::qWait(kPressTime);
            behind = now();
            shown = menuShown();
            stillInFront = inFront && inFront->isVisible();
            if (in)
                in->hide();
        };
        if (front == QLatin1String("question"))
            withQuestion([&] { entry->SSCommand4->click(); }, [&](QMessageBox* box) { actBehind(box); });
        else
            actBehind(entry);
        QVERIFY(stillInFront);
        QCOMPARE(behind, nothing);
        QVERIFY(!shown);
        QCOMPARE(Navigator::instance().loaded(QStringLiteral("frmDataEntry")), entry);
        if (front == QLatin1String("data entry adding"))
            QCOMPARE(entry->txtFirstName->text(), QStringLiteral("Yvonne"));

        // Nothing in front: the same command works, once the screen reader
        // has its answer.
        Navigator::instance().unload(entry);
        QTRY_COMPARE(QApplication::activeModalWidget(), main.get());
        const NewWindows opened;
        readerItem(a)->actionInterface()->doAction(action);
        if (action == QAccessibleActionInterface::showMenuAction()) {
            // A menu of the menu bar opens; a submenu is the item chosen in
            // its menu, once that is shown (as Qt has it).
            if (in) {
                readerItem(in->menuAction())->actionInterface()->doAction(action);
                QTRY_VERIFY(in->isVisible());
                readerItem(a)->actionInterface()->doAction(action);
                QVERIFY(menuShown());
                in->hide();
            } else {
                QTRY_VERIFY(menuShown());
                a->menu()->hide();
            }
            return;
        }
        QCOMPARE(now(), nothing);
        QTRY_VERIFY(now() != nothing || !opened.opened.isEmpty());
    }

    // Behind a question, a screen reader changes nothing in any window:
    // not the text of a box (typed in, deleted, replaced or set, nor its
    // cursor or selection), nor a value, a choice or the list of a combo
    // box, a page shown, a grid's selection or cells, the control with the
    // focus, nor a menu (its commands and its menus shown); and no window
    // opens. The question stays open to be answered.
    void readerChangesNothingBehindAQuestion_data()
    {
        ProgramWindows::addWindowRows();
    }
    void readerChangesNothingBehindAQuestion()
    {
        QFETCH(QString, window);
        if (!ProgramWindows::isBuilt(window))
            QSKIP("the program is built without the web engine");
        ProgramWindows::Program p;
        const QPointer<QWidget> w = ProgramWindows::openingOf(window)->open();
        QVERIFY2(w, "the window did not open");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QList<QPointer<QWidget>> controls = changeable(w);
        Navigator::instance().clearRequests();
        const auto now = [&] {
            return Followed{Navigator::instance().requests(), p.env.ui->texts(), p.env.ui->printerSetups, !w || !w->isVisible()};
        };
        const Followed nothing = now();
        const QPointer<QWidget> focus = w->focusWidget();

        QStringList changed;
        QStringList opened;
        bool stillAsked = false;
        withQuestion([] { Ui::message(QStringLiteral("Go on?"), Ui::Buttons::YesNo, Ui::Icon::Question); },
                     [&](QMessageBox* box) {
                         const NewWindows windows(box);
                         for (const QPointer<QWidget>& c : controls) {
                             if (!c)
                                 continue;
                             const QString before = shownState(c);
                             bool told = false;
                             everyChange(accessible(c), [&](const QString& call) {
                                 const bool moved = !w || w->focusWidget() != focus;
                                 if (!told && (moved || !c || shownState(c) != before)) {
                                     told = true;
                                     changed << QStringLiteral("%1 (%2)%3").arg(pathOf(c), call, moved ? QStringLiteral(", focus moved") : QString());
                                 }
                             });
                         }
                         QTest::qWait(kPressTime);
                         opened = windows.opened;
                         stillAsked = box && box->isVisible();
                     });
        QVERIFY(stillAsked);
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("changed: ") + changed.join(QStringLiteral("; "))));
        QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("opened: ") + opened.join(QStringLiteral(", "))));
        QCOMPARE(now(), nothing);
    }

    // One change of each kind a screen reader makes: behind a question it
    // does nothing, and once the question is answered it is made, as typing
    // or a click would make it. Text goes into a box only where typing
    // could: not into one that is read-only (data entry's boxes until Edit).
    void readerChangesWhereTypingOrAClickCould_data()
    {
        QTest::addColumn<QString>("window"); // a row of the window table, or Qt's printer window
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("front"); // "question", or "read-only" until Edit
        for (const char* change : {"type over", "type in", "delete", "set the text"}) {
            QTest::addRow("data entry, First name, %s behind a question", change)
                << "frmDataEntry" << "txtFirstName" << change << "question";
            QTest::addRow("data entry, First name read-only, %s", change)
                << "frmDataEntry" << "txtFirstName" << change << "read-only";
        }
        QTest::newRow("data entry, First name, Select All of its context menu")
            << "frmDataEntry" << "txtFirstName" << "select all from its menu" << "question";
        QTest::newRow("Move/Copy People, a tab") << "frmGroupChange" << "SSTab1" << "press a tab" << "question";
        QTest::newRow("Pick a Group, a row chosen")
            << "frmChooseGroup" << "TDBGridCompanyGroupView" << "choose a row" << "question";
        QTest::newRow("advanced grid, scrolled across") << "frmAllData" << "grdAllData.across" << "set the value" << "question";
        QTest::newRow("printer window, a combo box's list") << "printer" << "QComboBox" << "open the list" << "question";
        QTest::newRow("printer window, a spin box's value") << "printer" << "copies" << "set the value" << "question";
    }
    void readerChangesWhereTypingOrAClickCould()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, change);
        QFETCH(QString, front);
        ProgramWindows::Program p;
        // Changed behind the question (or in the read-only box), then where
        // the user can reach it; each as the state shown before and after.
        QStringList behind;
        QStringList reached;
        bool stillAsked = false;
        const auto changeIn = [&](QWidget* w) {
            QWidget* c = controlNamed(w, control);
            QVERIFY2(c, "no such control");
            if (front == QLatin1String("question")) {
                if (window == QLatin1String("frmDataEntry"))
                    w->findChild<QAbstractButton*>(QStringLiteral("cmdEdit"))->click();
                withQuestion([] { Ui::message(QStringLiteral("Go on?"), Ui::Buttons::YesNo, Ui::Icon::Question); },
                             [&](QMessageBox* box) {
                                 behind << shownState(c);
                                 readerChange(c, change);
                                 QTest::qWait(kPressTime);
                                 behind << shownState(c);
                                 stillAsked = box && box->isVisible();
                             });
            } else {
                behind << shownState(c);
                readerChange(c, change);
                behind << shownState(c);
                stillAsked = true;
                w->findChild<QAbstractButton*>(QStringLiteral("cmdEdit"))->click();
            }
            reached << shownState(c);
            readerChange(c, change);
            QTRY_VERIFY(shownState(c) != reached.first());
            reached << shownState(c);
            if (auto* box = qobject_cast<QComboBox*>(c))
                box->hidePopup();
        };
        if (window == QLatin1String("printer")) {
            inFront([] { Ui::printerSetup(QDir::tempPath()); }, [&](QDialog* printer) {
                QVERIFY(printer);
                changeIn(printer);
            });
        } else {
            QWidget* w = ProgramWindows::openingOf(window)->open();
            QVERIFY(w);
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            changeIn(w);
        }
        QVERIFY(stillAsked);
        QCOMPARE(behind.size(), 2);
        QCOMPARE(behind.last(), behind.first());
        QCOMPARE(reached.size(), 2);
        QVERIFY(reached.last() != reached.first());
    }

    // A quit that comes while a question is open (the desktop session
    // ending, or the main window's Exit reached some other way) ends the
    // program cleanly: the question and the windows behind it go without a
    // crash, and the program's exit code is 0.
    void quitWhileAskedEndsCleanly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the session ends the program") << "quit";
        QTest::newRow("the main window's Exit") << "exit";
    }
    void quitWhileAskedEndsCleanly()
    {
        QFETCH(QString, how);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-while-asked"), how});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("quit while asked"));
    }

    // The Screen Preview's buttons that stay on or off (how the pages fit,
    // which way they stand, how many are shown): a screen reader's Toggle
    // changes the pages as a click does, and every such button then says
    // the state the preview shows.
    void previewTogglesAsAClick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("before"); // clicked first, to start elsewhere
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("on");
        QTest::newRow("fit width") << "Fit width" << "Fit page" << "fit width, portrait, single page"
                                   << QStringList{"Fit width", "Portrait", "Show single page"};
        QTest::newRow("fit page") << "Fit page" << "Fit width" << "fit page, portrait, single page"
                                  << QStringList{"Fit page", "Portrait", "Show single page"};
        QTest::newRow("landscape") << "Landscape" << "Portrait" << "fit page, landscape, single page"
                                   << QStringList{"Fit page", "Landscape", "Show single page"};
        QTest::newRow("portrait") << "Portrait" << "Landscape" << "fit page, portrait, single page"
                                  << QStringList{"Fit page", "Portrait", "Show single page"};
        QTest::newRow("facing pages") << "Show facing pages" << "Show single page"
                                      << "fit page, portrait, facing pages"
                                      << QStringList{"Fit page", "Portrait", "Show facing pages"};
        // All pages are shown as large as they fit, neither fit button on.
        QTest::newRow("overview") << "Show overview of all pages" << "Show single page"
                                  << "zoomed, portrait, all pages"
                                  << QStringList{"Portrait", "Show overview of all pages"};
        QTest::newRow("single page") << "Show single page" << "Show facing pages" << "fit page, portrait, single page"
                                     << QStringList{"Fit page", "Portrait", "Show single page"};
    }
    void previewTogglesAsAClick()
    {
        QFETCH(QString, button);
        QFETCH(QString, before);
        QFETCH(QString, shown);
        QFETCH(QStringList, on);
        inPreview([&](QPrintPreviewDialog* preview) {
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            QToolButton* b = toolButton(preview, button);
            QToolButton* first = toolButton(preview, before);
            QVERIFY(pages && b && first);
            first->click();
            QVERIFY(!b->isChecked());
            QAccessibleActionInterface* action = accessible(b)->actionInterface();
            QVERIFY(action);
            QCOMPARE(action->actionNames().value(0), QAccessibleActionInterface::toggleAction());
            action->doAction(QAccessibleActionInterface::toggleAction());
            QTRY_COMPARE(previewShows(pages), shown);
            QStringList seen, heard;
            for (QToolButton* t : preview->findChildren<QToolButton*>()) {
                if (!t->isCheckable() || !t->defaultAction())
                    continue;
                if (t->isChecked())
                    seen << t->defaultAction()->text();
                if (accessible(t)->state().checked)
                    heard << t->defaultAction()->text();
            }
            QCOMPARE(seen, on);
            QCOMPARE(heard, on);
        });
    }

    // Tab through the preview's tool bar passes its zoom box: leaving the
    // box as it was keeps the pages as they were ("Fit page" or "Fit width"
    // on); only a zoom typed or picked in it zooms, and turns the fit off.
    void previewZoomBoxChangesOnlyWhatIsTyped_data()
    {
        QTest::addColumn<QString>("fit");    // the fit button clicked first
        QTest::addColumn<QString>("entry");  // typed into the box; "<empty>" empties it, "<Down>" picks the next
        QTest::addColumn<QString>("leave");  // the key that leaves the box, or Enter
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("zoom");    // the zoom factor afterwards (0: as the fit makes it; -1: the picked one)
        const QString fitPage = QStringLiteral("fit page, portrait, single page");
        const QString fitWidth = QStringLiteral("fit width, portrait, single page");
        const QString zoomed = QStringLiteral("zoomed, portrait, single page");
        QTest::newRow("Tab past it, fit page") << "Fit page" << "" << "Tab" << fitPage << 0.0;
        QTest::newRow("Tab past it, fit width") << "Fit width" << "" << "Tab" << fitWidth << 0.0;
        QTest::newRow("Shift+Tab past it, fit width") << "Fit width" << "" << "Backtab" << fitWidth << 0.0;
        QTest::newRow("Enter in it without typing") << "Fit page" << "" << "Return" << fitPage << 0.0;
        QTest::newRow("emptied, which is no zoom, and left") << "Fit page" << "<empty>" << "Tab" << fitPage << 0.0;
        QTest::newRow("a zoom typed, Tab") << "Fit page" << "150" << "Tab" << zoomed << 1.5;
        QTest::newRow("a zoom typed, Shift+Tab") << "Fit width" << "75" << "Backtab" << zoomed << 0.75;
        QTest::newRow("a zoom typed, Enter") << "Fit width" << "200" << "Return" << zoomed << 2.0;
        QTest::newRow("the next zoom picked with the arrow key, Tab") << "Fit page" << "<Down>" << "Tab" << zoomed
                                                                      << -1.0;
    }
    void previewZoomBoxChangesOnlyWhatIsTyped()
    {
        QFETCH(QString, fit);
        QFETCH(QString, entry);
        QFETCH(QString, leave);
        QFETCH(QString, shown);
        QFETCH(double, zoom);
        inPreview([&](QPrintPreviewDialog* preview) {
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            auto* box = preview->findChild<QToolBar*>()->findChild<QComboBox*>();
            QToolButton* fitButton = toolButton(preview, fit);
            QVERIFY(pages && box && fitButton);
            fitButton->click();
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            // Into the box with Tab, from the button before it.
            fitButton->setFocus(Qt::TabFocusReason);
            if (fit == QLatin1String("Fit width"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            const QString before = box->lineEdit()->text();
            if (entry == QLatin1String("<empty>"))
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (entry == QLatin1String("<Down>"))
                QTest::keyClick(box, Qt::Key_Down);
            else if (!entry.isEmpty())
                QTest::keyClicks(box, entry);
            const QString picked = box->lineEdit()->text();
            QTest::keyClick(box, leave == QLatin1String("Tab")       ? Qt::Key_Tab
                                 : leave == QLatin1String("Backtab") ? Qt::Key_Backtab
                                                                     : Qt::Key_Return);
            if (leave != QLatin1String("Return"))
                QVERIFY(QApplication::focusWidget() != box);
            QCOMPARE(previewShows(pages), shown);
            QCOMPARE(fitButton->isChecked(), zoom == 0);
            if (zoom == 0)
                QCOMPARE(box->lineEdit()->text(), before);
            else
                QCOMPARE(pages->zoomFactor(), zoom > 0 ? zoom : QString(picked).remove(u'%').toDouble() / 100);
        });
    }

    // The preview's Print, a tool bar's button for an action, is answered
    // before the print (and the print window it opens) begins.
    void previewPrintIsAnsweredFirst()
    {
        int printed = 0;
        inPreview(
            [&](QPrintPreviewDialog* preview) {
                QToolButton* print = toolButton(preview, QStringLiteral("Print"));
                QVERIFY(print);
                accessible(print)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                QCOMPARE(printed, 0);
                QTRY_COMPARE(printed, 1);
            },
            [&](int) {
                ++printed;
                return false;
            });
    }

    // The preview's zoom box goes by its name, its value the zoom shown.
    void zoomBoxGoesByItsName()
    {
        inPreview([](QPrintPreviewDialog* preview) {
            auto* zoom = preview->findChild<QToolBar*>()->findChild<QComboBox*>();
            QVERIFY(zoom);
            QAccessibleInterface* a = accessible(zoom);
            QCOMPARE(a->role(), QAccessible::ComboBox);
            QCOMPARE(a->text(QAccessible::Name), PreviewWindow::kZoomName);
            const QString before = a->text(QAccessible::Value);
            QVERIFY2(before.endsWith(QLatin1Char('%')), qPrintable(before));
            toolButton(preview, QStringLiteral("Zoom in"))->click();
            QCOMPARE(a->text(QAccessible::Value), zoom->lineEdit()->text());
            QVERIFY(a->text(QAccessible::Value) != before);
            QCOMPARE(a->text(QAccessible::Name), PreviewWindow::kZoomName);
        });
    }

    // A box that no words name, typed into, goes by the name it is given,
    // also when a screen reader met it before the window named it (as one
    // does while the window is being made); its value is in its text box.
    // One only chosen from goes by its value, where a screen reader finds
    // it.
    void boxNamedByAnUnshownLabel_data()
    {
        QTest::addColumn<bool>("typedInto");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("children"); // its list, and its text box
        QTest::newRow("typed into") << true << "Zoom" << 2;
        QTest::newRow("only chosen from") << false << "50%" << 1;
    }
    void boxNamedByAnUnshownLabel()
    {
        QFETCH(bool, typedInto);
        QFETCH(QString, name);
        QFETCH(int, children);
        QWidget window;
        auto* box = new QComboBox(&window);
        box->setEditable(typedInto);
        box->addItems({QStringLiteral("50%"), QStringLiteral("100%")});
        QCOMPARE(accessible(box)->text(QAccessible::Name), QStringLiteral("50%"));
        AccessibleNames::labelledByUnshown(box, QStringLiteral("Zoom"));
        QAccessibleInterface* a = accessible(box);
        QCOMPARE(a->role(), QAccessible::ComboBox);
        QCOMPARE(a->text(QAccessible::Name), name);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("50%"));
        QCOMPARE(a->childCount(), children);
        QCOMPARE(a->child(0)->object(), box->view());
        if (typedInto)
            QCOMPARE(a->child(1)->object(), box->lineEdit());
    }

    // The control with the focus is plainly marked: many of its pixels
    // change plainly (by a third of the colour range or more) when the
    // focus comes to it from a control that is not a button. The window is
    // as a keyboard user has it, after a press of Tab.
    void focusIsPlain_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("group picker, list") << "frmChooseGroup" << "TDBGridCompanyGroupView";
        QTest::newRow("group picker, OK (the default)") << "frmChooseGroup" << "SSCommand2";
        QTest::newRow("groups, grid") << "frmAddGroup" << "TDBGridGroupsView";
        QTest::newRow("groups, Add") << "frmAddGroup" << "SSCommand6";
        QTest::newRow("advanced grid") << "frmAllData" << "table";
        QTest::newRow("advanced grid, close picture") << "frmAllData" << "SSCommand2";
        QTest::newRow("move/copy people, people") << "frmGroupChange" << "TDBGridMBTIView";
        QTest::newRow("move/copy people, tabs") << "frmGroupChange" << "qt_tabwidget_tabbar";
        QTest::newRow("copy group, folders") << "frmCopyGroup" << "Dir1";
        QTest::newRow("copy group, option") << "frmCopyGroup" << "optCopy";
        QTest::newRow("copy group, Cancel picture") << "frmCopyGroup" << "SSCommand2";
        QTest::newRow("program defaults, check box") << "frmDefaults" << "chkSound";
        QTest::newRow("report chooser, tick") << "frmMultipleChooser" << "chkTypeChart(0)";
        QTest::newRow("workshop, tabs") << "frmWorkshop" << "SSTab1";
        QTest::newRow("board, letter") << "frmDragDrop" << "SSCommand1(0)";
        QTest::newRow("query builder, OK (the default)") << "QueryBuilderDialog" << "cmdOK";
    }
    void focusIsPlain()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY2(c, "no such control");
        focusIsPlainOn(w, c, window + QLatin1Char('-') + control);
    }

    // The Screen Preview's pages, where the arrow keys scroll, have the
    // focus as the preview opens, and it is plainly marked there.
    void previewFocusIsPlain()
    {
        inPreview([](QPrintPreviewDialog* preview) {
            auto* view = preview->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
            QVERIFY(view);
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            QCOMPARE(QApplication::focusWidget(), view);
            focusIsPlainOn(preview, view, QStringLiteral("preview-pages"));
        });
    }

    // A set of options is entered with Tab (and Shift+Tab) on its checked
    // option, which a screen reader hears checked; the others are reached
    // with the arrow keys.
    void tabEntersOptionsOnTheCheckedOne_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"frmDefaults", "frmCopyGroup", "frmHowManyPrint", "frmPowerPoint", "frmWhoPrint",
                                   "frmScoringM", "frmScanForm"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void tabEntersOptionsOnTheCheckedOne()
    {
        QFETCH(QString, window);
        ProgramWindows::Program p;
        QWidget* w = ProgramWindows::openingOf(window)->open();
        QVERIFY(w);
        QVERIFY(ProgramWindows::frontAndActive(w, w));
        // The options by their sets, and each set's checked one.
        QHash<QWidget*, QList<QAbstractButton*>> sets;
        int stops = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isVisible() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus)
                ++stops;
            auto* b = qobject_cast<QAbstractButton*>(c);
            if (b && b->isCheckable() && b->autoExclusive() && b->isVisible() && b->isEnabled()
                && b->focusPolicy() != Qt::NoFocus)
                sets[b->parentWidget()] << b;
        }
        QVERIFY2(!sets.isEmpty(), "no options in the window");
        const auto checkedOf = [](const QList<QAbstractButton*>& set) -> QAbstractButton* {
            for (QAbstractButton* b : set)
                if (b->isChecked())
                    return b;
            return nullptr;
        };
        QStringList problems;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QSet<QAbstractButton*> landed;
            for (int i = 0; i < 2 * stops; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                const auto set = b ? sets.constFind(b->parentWidget()) : sets.cend();
                if (set == sets.cend() || !set->contains(b) || !checkedOf(*set))
                    continue;
                landed << b;
                const QAccessible::State heard = accessible(b)->state();
                if (!b->isChecked() || !heard.checked || !heard.focused)
                    problems << QStringLiteral("%1 lands on %2, %3").arg(key == Qt::Key_Tab ? "Tab" : "Shift+Tab",
                                                                        pathOf(b), heard.checked ? "checked" : "not checked");
            }
            for (const QList<QAbstractButton*>& set : std::as_const(sets))
                if (QAbstractButton* checked = checkedOf(set); checked && !landed.contains(checked))
                    problems << QStringLiteral("%1 never reaches %2").arg(key == Qt::Key_Tab ? "Tab" : "Shift+Tab",
                                                                         pathOf(checked));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
    }

    // The query builder's Tab goes as it reads, top to bottom: the way the
    // conditions combine, each condition's boxes left to right, a condition
    // added below the others, then Add Condition, OK and Cancel.
    void tabFollowsTheQueryBuilder_data()
    {
        QTest::addColumn<int>("added"); // conditions added with Add Condition's key
        QTest::newRow("one condition") << 0;
        QTest::newRow("two conditions") << 1;
        QTest::newRow("three conditions") << 2;
    }
    void tabFollowsTheQueryBuilder()
    {
        QFETCH(int, added);
        TestEnv env;
        QueryBuilderDialog builder(QStringLiteral("MBTI Results By Last Name"));
        builder.show();
        builder.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&builder));
        for (int i = 0; i < added; ++i)
            QVERIFY(pressAccessKey(builder.cmdAdd));
        // A row added to the shown window shows a moment later.
        QTRY_VERIFY(builder.findChild<QWidget*>(QStringLiteral("txtValue%1").arg(added))->isVisible());
        QStringList expected{"cboMatch"};
        for (int r = 0; r <= added; ++r)
            expected << QStringLiteral("cboField%1").arg(r) << QStringLiteral("cboOp%1").arg(r)
                     << QStringLiteral("txtValue%1").arg(r);
        expected << "cmdAdd" << "cmdOK" << "cmdCancel";
        builder.cboMatch->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
        QCOMPARE(QApplication::focusWidget(), builder.cboMatch);
    }

    void pictureButtonsAreButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("data entry") << 0 << "Data Entry";
        QTest::newRow("workshop") << 1 << "Workshop Ideas";
        QTest::newRow("reports") << 2 << "Reports";
        QTest::newRow("intro handouts") << 3 << "Introductory Handouts";
        QTest::newRow("other handouts") << 4 << "Other Handouts";
        QTest::newRow("trainer tips") << 5 << "Trainer Tips";
    }
    void pictureButtonsAreButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        QAccessibleInterface* a = accessible(w->button(index));
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->state().focusable);
        QVERIFY(a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The first button has the focus when the window opens; Tab goes
    // through the six in reading order, row by row; laying the window out
    // again leaves the focus where it was.
    void tabReachesEveryButton()
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->button(0));
        QVERIFY(accessible(w->button(0))->state().focused);
        for (int i = 1; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->button(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        w->resize(w->size() - QSize(40, 30));
        QCOMPARE(QApplication::focusWidget(), w->button(4));
    }

    // Space, Enter and a screen reader's press do what a click does.
    void keysPressAsAClickDoes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("way");
        for (const char* way : {"space", "enter", "action"}) {
            QTest::addRow("data entry, %s", way) << 0 << way;
            QTest::addRow("trainer tips, %s", way) << 5 << way;
        }
        QTest::addRow("reports, space") << 2 << "space";
    }
    void keysPressAsAClickDoes()
    {
        QFETCH(int, index);
        QFETCH(QString, way);
        const Outcome click = press(index, "click");
        QCOMPARE(click.requests.size(), 1); // the click itself opens the window
        const Outcome key = press(index, way);
        QCOMPARE(key.pictures, click.pictures);
        QCOMPARE(key.requests, click.requests);
        QCOMPARE(key.pointers, click.pointers);
        QCOMPARE(key.batchKind, click.batchKind);
    }

    // Focus leaving while Space is held puts the picture back and opens
    // nothing, as a mouse button released outside does.
    void focusLostWhileSpaceHeld()
    {
        TestEnv env(true);
        frmReports* w = mainWindow();
        Navigator::instance().showModeless("frmReports");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        PictureBox* b = w->button(1);
        b->setFocus(Qt::TabFocusReason);
        Navigator::instance().clearRequests();
        Navigator::instance().setRecordOnly(true);
        QTest::keyPress(b, Qt::Key_Space);
        QVERIFY(b->picturePath().endsWith("/bd workshopideas.jpg"));
        w->button(2)->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(b, Qt::Key_Space);
        Navigator::instance().setRecordOnly(false);
        QVERIFY(b->picturePath().endsWith("/bu workshopideas.jpg"));
        QVERIFY(Navigator::instance().requests().isEmpty());
    }

    void slideArrowsAreNamed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << "Select The Cast";
        QTest::newRow("quotation") << 2 << "Select Quote from Jung";
        QTest::newRow("access key inside a word") << 4 << "Select Individual Benefits";
        QTest::newRow("doubled ampersand") << 18 << "Select Temperament Pathways & Pitfalls";
        QTest::newRow("last") << 19 << "Select Ten Commandments Outline";
    }
    void slideArrowsAreNamed()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        TestEnv env;
        auto* w = qobject_cast<frmPowerPoint*>(Navigator::instance().form("frmPowerPoint"));
        QVERIFY(w);
        QAccessibleInterface* a = accessible(w->cmdSelect[size_t(row)]);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        // Every arrow has a name of its own.
        QSet<QString> names;
        for (int k = 1; k <= 19; ++k)
            names << accessible(w->cmdSelect[size_t(k)])->text(QAccessible::Name);
        QCOMPARE(names.size(), 19);
        QVERIFY(!names.contains(QString()));
    }
};

// The child's side of quitWhileAskedEndsCleanly: data entry over the main
// window, its Delete question open, and the quit `argv[2]` names ("quit":
// the application's, as the desktop session asks; "exit": the main window's
// Exit) while it is. Says so on its output, then returns what the program's
// event loop returns.
int quitWhileAsked(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QApplication::setStyle(new AppStyle);
    const QByteArray how = argv[2];
    ProgramWindows::Program p;
    QTimer::singleShot(0, &app, [how] {
        auto* main = static_cast<frmReports*>(ProgramWindows::openingOf("frmReports")->open());
        QWidget* entry = ProgramWindows::openingOf("frmDataEntry")->open();
        if (!main || !entry)
            qFatal("the windows did not open");
        entry->activateWindow();
        if (!QTest::qWaitForWindowActive(entry))
            qFatal("data entry is not active");
        Ui::install(nullptr);
        const QPointer<frmReports> quitFrom = main;
        QTimer::singleShot(200, [how, quitFrom] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) || !quitFrom)
                qFatal("no question open");
            std::fputs("quit while asked\n", stdout);
            std::fflush(stdout);
            if (how == "exit")
                quitFrom->mnuExit_Click();
            else
                QApplication::quit();
        });
        entry->findChild<QAbstractButton*>(QStringLiteral("SSCommand4"))->click();
    });
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--quit-while-asked") == 0)
        return quitWhileAsked(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAccessibility tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_accessibility.moc"

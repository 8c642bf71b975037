// Every window of the program, opened as the user first meets it, on the
// data file a new user starts with: no control reaches past its window or
// the frame it stands in, and every caption, label, button text, option
// text, column heading and value in a grid has the room its own font
// needs. The places of the windows were drawn for a smaller face than the
// one the program runs with; where the two disagree, the text wins.
//
// The windows are the table of ProgramWindows.
#include "ProgramWindows.h"
#include "platform/AppStyle.h"
#include "selection/ChooserTabs.h"

#include <QAbstractItemDelegate>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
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
#include <optional>

namespace {

using ProgramWindows::kScreen;
using ProgramWindows::openingOf;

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
    ProgramWindows::Program p;
    const QStringList missing = ProgramWindows::withoutRow();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("windows without a row: ") + missing.join(QStringLiteral(", "))));
}

void TestWindowFit::fits_data()
{
    ProgramWindows::addWindowRows();
}

void TestWindowFit::fits()
{
    QFETCH(QString, window);
    if (!ProgramWindows::isBuilt(window))
        QSKIP("the program is built without the web engine");
    ProgramWindows::Program p;
    QWidget* w = openingOf(window)->open();
    QVERIFY2(w, "the window did not open");
    QVERIFY(w->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(keepPicture(w, window));
    const QStringList problems = problemsOf(w, openingOf(window)->sideways);
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"

/*
 * Builds a chooser dialog from a Design table: its boxes become check boxes on the window, on a
 * framed panel or on tab pages, along with OK and Cancel buttons. A box with children ticks and
 * locks them. On OK, the ticks are written through each box's flag accessor and the batch kind is
 * set, and the job is handed to the design's next window. When nothing is ticked, a fresh copy of
 * this window opens instead. Cancel can clear every flag before unloading.
 */
#include "selection/ChooserForm.h"

#include "platform/AccessibleNames.h"
#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Ui.h"
#include "selection/ChooserTabs.h"
#include "shared/Global.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>

namespace Chooser {

// Boxes with a null flag are left out, so callers can call every accessor returned.
std::vector<Flag> flagsOf(const Design& table)
{
    std::vector<Flag> out;
    for (const Box& b : table.boxes)
        if (b.flag)
            out.push_back(b.flag);
    return out;
}

} // namespace Chooser

namespace {
// Default check-box height, in the table's own units, used when a box's height is 0 or less.
constexpr double kBoxHeight = 240;
}

ChooserForm::ChooserForm(const Chooser::Design& table)
    : Form(table.form)
    , m_design(table)
{
    setWindowTitle(table.caption);
    Controls::fixedDialog(this);
    if (table.minMaxButtons)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
    else if (table.sizable)
        setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // A window with min/max buttons or a sizable one is sized in pixels from its twip size, the
    // height by the vertical ratio; the others get their fixed design size.
    if (table.sizable || table.minMaxButtons)
        resize(Twips::toPx(table.width), Twips::toPx(table.height, Twips::kPerPixelY));
    else
        setDesignSize(table.width, table.height);

    QWidget* area = this;
    double areaWidth = table.width;
    const QRect framePlace = Controls::at(table.frameLeft, table.frameTop, table.frameWidth, table.frameHeight);
    // Tabs take precedence over a plain frame. With tabs, `area` stays the window, because each
    // box is parented to its page below.
    if (!table.tabs.isEmpty()) {
        m_tabs = new ChooserTabs(table.tabs, table.tabsPerRow, Twips::toPx(table.tabRowHeight, Twips::kPerPixelY), this);
        m_tabs->setObjectName(table.frame);
        m_tabs->setGeometry(framePlace);
        areaWidth = table.frameWidth;
    } else if (!table.frame.isEmpty()) {
        m_frame = new QFrame(this);
        m_frame->setObjectName(table.frame);
        m_frame->setFrameShape(QFrame::StyledPanel);
        m_frame->setGeometry(framePlace);
        area = m_frame;
        areaWidth = table.frameWidth;
    }

    for (const Chooser::Box& b : table.boxes) {
        // A box of width 0 or less stretches to the area's right edge less 60: left 120 in a frame
        // 4000 wide gives 3820.
        const double width = b.width > 0 ? b.width : areaWidth - b.left - 60;
        QRect place = Controls::at(b.left, b.top, width, b.height > 0 ? b.height : kBoxHeight);
        QWidget* parent = area;
        if (m_tabs) {
            // Placed on the tab control, standing on its page.
            parent = m_tabs->page(b.page);
            // Box tops are measured from the tab control, so the page's top offset is subtracted.
            place.translate(0, -m_tabs->pageTop());
        }
        auto* c = Controls::make<QCheckBox>(parent, "", b.caption, place);
        c->setObjectName(b.control);
        QFont f = font();
        f.setBold(b.bold);
        c->setFont(f);
        m_boxes.emplace_back(&b, c);
        // Qt emits clicked only for user clicks, not for setChecked, so children that a master
        // sets do not cascade further.
        if (!b.children.isEmpty())
            connect(c, &QCheckBox::clicked, this, [this, &b] { Master_Click(b); });
    }

    m_ok = makeButton(table.ok);
    m_cancel = makeButton(table.cancel);
    connect(m_ok, &QAbstractButton::clicked, this, [this] { OK_Click(); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { Cancel_Click(); });
    // Escape presses Cancel, so closing by key goes through Cancel_Click.
    setEscapeButton(m_cancel);
}

QWidget* ChooserForm::boxArea() const
{
    return m_frame ? static_cast<QWidget*>(m_frame) : const_cast<ChooserForm*>(this);
}

QAbstractButton* ChooserForm::makeButton(const Chooser::Button& b)
{
    const QRect place = Controls::at(b.left, b.top, b.width, b.height);
    QAbstractButton* w = nullptr;
    if (b.plain) {
        auto* p = Controls::make<QPushButton>(this, "", b.caption, place);
        // With autoDefault off, the button does not become the default button merely by taking
        // focus.
        p->setAutoDefault(false);
        w = p;
    } else {
        w = Controls::pictureButton(this, "", b.caption, b.picture, place);
    }
    w->setObjectName(b.control);
    w->setAccessibleName(AccessibleNames::words(b.caption));
    return w;
}

QCheckBox* ChooserForm::box(const QString& control) const
{
    // A linear search by control name; the first match wins, and null means there is no such box.
    for (const auto& [b, c] : m_boxes)
        if (b->control == control)
            return c;
    return nullptr;
}

void ChooserForm::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
    // AtLoad clears the batch kind as the window opens, before loadExtras runs.
    if (m_design.zeroBatchKind == Chooser::ZeroBatchKind::AtLoad)
        Global::request.gBatchKind = 0;
    if (m_tabs)
        m_tabs->setCurrentIndex(0);
    loadExtras();
}

void ChooserForm::Form_Activate()
{
    if (m_tabs)
        m_tabs->setFocus(Qt::OtherFocusReason);
}

void ChooserForm::Master_Click(const Chooser::Box& master)
{
    const QCheckBox* m = box(master.control);
    // A missing master counts as unticked. Children take the master's state and are locked while
    // it is ticked.
    const bool ticked = m && m->isChecked();
    for (const QString& child : master.children)
        if (QCheckBox* c = box(child))
            c->setChecked(ticked);
    for (const QString& child : master.children)
        if (QCheckBox* c = box(child))
            c->setEnabled(!ticked);
}

void ChooserForm::OK_Click()
{
    // Extras are checked before anything is written, so a failed check leaves the flags and the
    // request as they were.
    if (!checkExtras())
        return;
    writeExtras();
    auto& request = Global::request;
    if (m_design.zeroBatchKind == Chooser::ZeroBatchKind::AtOk)
        request.gBatchKind = 0;
    // Every flagged box is written as 1 or 0. Any ticked box sets the batch kind to the design's
    // kind, otherwise the kind keeps its earlier value.
    for (const auto& [b, c] : m_boxes) {
        if (!b->flag)
            continue;
        const bool ticked = c->isChecked();
        b->flag() = ticked ? 1 : 0;
        if (ticked)
            request.gBatchKind = int(m_design.kind);
    }
    Navigator& nav = Navigator::instance();
    if (request.gBatchKind != 0) {
        if (m_design.beepOnHandOver)
            Ui::beepIfSoundOn(Global::defaults.gSoundOn);
        request.gChoiceCode = 0;
        request.gChooserId = int(m_design.id);
        nav.handOver(this, m_design.next);
        return;
    }
    // With no batch kind set, the user is warned and the window is handed over to a new copy of
    // itself.
    Ui::message(m_design.emptyMessage, Ui::Buttons::Ok, Ui::Icon::Critical);
    Ui::beepIfSoundOn(Global::defaults.gSoundOn);
    nav.handOver(this, formName()); // a fresh, blank window
}

void ChooserForm::Cancel_Click()
{
    // Only designs with cancelClearsFlags zero their flags; the others leave earlier choices in
    // place.
    if (m_design.cancelClearsFlags)
        for (Chooser::Flag f : Chooser::flagsOf(m_design))
            f() = 0;
    Navigator::instance().unload(this);
}

#pragma once
// One chooser window made from a table: the trainer ticks items, masters
// tick whole groups, and OK records one flag per item and hands the job on
// (to the audience window or the print dialog). Every chooser of reports,
// handouts, tips, workshop items and studies is a table of this; a window
// adds only its extras (the report chooser's cut-off boxes and buttons).
//
// Written once here:
// - Load: the arrow pointer, the window centred, every box clear and
//   enabled, gBatchKind 0 when the table says so.
// - A master: ticked, it ticks and disables its children in order;
//   unticked, it unticks and enables them all. A disabled ticked child
//   counts as ticked.
// - OK: every flag written (1 or 0); anything ticked: gBatchKind, gChoiceCode
//   0, gChooserId, a beep when the table says so, the next window; nothing
//   ticked: the table's message (critical icon), a beep when sound is on,
//   and a fresh, blank window.
// - Cancel, the close box and Escape: the window goes (and the flags are
//   cleared when the table says so).
// - A table with tabs: the boxes stand on the pages of a tab control, the
//   first tab in front at every showing, and Activate puts the keyboard
//   focus on the tab control.
#include "platform/Form.h"
#include "selection/ChooserFlags.h"
#include "shared/CodeTables.h"

#include <QStringList>
#include <QStyle>
#include <vector>

class ChooserTabs;
class QAbstractButton;
class QCheckBox;
class QFrame;

namespace Chooser {

// One check box: an item with its flag, or a master over other boxes.
struct Box {
    QString control; // the control's name, e.g. "chkTypeChart(0)"
    QString caption;
    Flag flag = nullptr;  // null: a master that records nothing of its own
    bool bold = false;
    double left = 0, top = 0; // twips, inside the frame
    double width = 0;         // 0: to the frame's right edge
    QStringList children = {}; // a master: the boxes it sets, in this order
    double height = 0; // twips; 0: the usual height of a box
    int page = 0;      // a table with tabs: the page the box stands on
    // The item as a message names it where its caption alone would not
    // say which it is; empty: the caption (after its master's).
    QString name = {};
};

struct Button {
    QString control;
    QString caption;
    double left = 0, top = 0, width = 0, height = 0;
    QStyle::StandardPixmap picture = QStyle::SP_DialogOkButton;
    bool plain = false; // an ordinary command button, without a picture
};

enum class ZeroBatchKind { AtLoad, AtOk };

struct Design {
    QString form;
    QString caption;
    double width = 0, height = 0; // client area, twips
    bool sizable = false;
    // Sizable, with minimize and maximize buttons and an entry in the
    // taskbar (the controls keep their places when it is resized).
    bool minMaxButtons = false;
    // The frame holding the boxes (empty name: the boxes stand on the window).
    QString frame;
    double frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
    // With captions here the frame is a tab control: these tabs, in rows of
    // tabsPerRow over one page area; a box's place counts from the tab
    // control's top left corner, as the frame's does.
    QStringList tabs;
    int tabsPerRow = 5;
    double tabRowHeight = 450; // twips
    std::vector<Box> boxes;
    Button ok, cancel;
    BatchKind kind = BatchKind::Single;
    ChooserId id = ChooserId::None;
    QString next; // the window OK hands over to
    QString emptyMessage;
    bool beepOnHandOver = false;
    ZeroBatchKind zeroBatchKind = ZeroBatchKind::AtLoad;
    bool cancelClearsFlags = false;
};

// Every flag of a table, in table order (masters without a flag left out).
std::vector<Flag> flagsOf(const Design& table);

} // namespace Chooser

class ChooserForm : public Form {
    Q_OBJECT
public:
    explicit ChooserForm(const Chooser::Design& table);

    void Form_Load() override;
    void Form_Activate() override;

    const Chooser::Design& table() const { return m_design; }
    QCheckBox* box(const QString& control) const;
    // The tab control of a table with tabs, else null.
    ChooserTabs* tabs() const { return m_tabs; }
    QAbstractButton* okButton() const { return m_ok; }
    QAbstractButton* cancelButton() const { return m_cancel; }

    // The table's OK and Cancel (the buttons' Click handlers).
    void OK_Click();
    void Cancel_Click();
    // A master's Click.
    void Master_Click(const Chooser::Box& master);

protected:
    // Extras of a window. Load: fill its own boxes. Before the flags are
    // written: false keeps the window open as it is (the extra has told
    // the user why). After the check: record its own values.
    virtual void loadExtras() {}
    virtual bool checkExtras() { return true; }
    virtual void writeExtras() {}

    QWidget* boxArea() const;
    QAbstractButton* makeButton(const Chooser::Button& b);

private:
    const Chooser::Design& m_design;
    QFrame* m_frame = nullptr;
    ChooserTabs* m_tabs = nullptr;
    QAbstractButton* m_ok = nullptr;
    QAbstractButton* m_cancel = nullptr;
    std::vector<std::pair<const Chooser::Box*, QCheckBox*>> m_boxes;
};

/*
 * Puts the program's own interface in front of each interface Qt makes for one of its own kinds of
 * control. A screen reader reads what Qt reports, but changes a control only where
 * AccessibleActions allows it. The factory asks Qt for its interface while the control is marked
 * as being asked for, so that its own call steps aside, and wraps Qt's answer in a Control.
 * Guarded passes each call on to Qt's interface while that interface lives. It refuses selection,
 * cursor, scroll and action calls unless the control is reachable, and text and value changes
 * unless it is typable. Each interface Qt hands back goes through outward: the control's own
 * becomes its Control, one with no object becomes a Part kept in the Control's table, and another
 * widget's goes out as it is.
 */
#include "platform/AccessibleControls.h"

#include "platform/AccessibleActions.h"

#include <QAccessible>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace AccessibleControls {

namespace {

// The classes Qt makes its own interfaces for, by the names it makes them
// for: the program's own interfaces answer first for theirs.
bool madeByQt(const QString& className)
{
    // Built once, on the first call. A name matches only exactly as written here, and for any
    // other name the factory answers null.
    static const QSet<QString> names = {
        QStringLiteral("QAbstractButton"),    QStringLiteral("QAbstractScrollArea"), QStringLiteral("QAbstractSlider"),
        QStringLiteral("QAbstractSpinBox"),   QStringLiteral("QCalendarWidget"),     QStringLiteral("QCheckBox"),
        QStringLiteral("QComboBox"),          QStringLiteral("QDial"),               QStringLiteral("QDialog"),
        QStringLiteral("QDialogButtonBox"),   QStringLiteral("QDockWidget"),         QStringLiteral("QDoubleSpinBox"),
        QStringLiteral("QFrame"),             QStringLiteral("QGroupBox"),           QStringLiteral("QLabel"),
        QStringLiteral("QLCDNumber"),         QStringLiteral("QLineEdit"),           QStringLiteral("QListView"),
        QStringLiteral("QMainWindow"),        QStringLiteral("QMdiArea"),            QStringLiteral("QMdiSubWindow"),
        QStringLiteral("QMenu"),              QStringLiteral("QMenuBar"),            QStringLiteral("QMessageBox"),
        QStringLiteral("QPlainTextEdit"),     QStringLiteral("QProgressBar"),        QStringLiteral("QPushButton"),
        QStringLiteral("QRadioButton"),       QStringLiteral("QRubberBand"),         QStringLiteral("QScrollArea"),
        QStringLiteral("QScrollBar"),         QStringLiteral("QSizeGrip"),           QStringLiteral("QSlider"),
        QStringLiteral("QSpinBox"),           QStringLiteral("QSplitter"),           QStringLiteral("QSplitterHandle"),
        QStringLiteral("QStackedWidget"),     QStringLiteral("QStatusBar"),          QStringLiteral("QTabBar"),
        QStringLiteral("QTableView"),         QStringLiteral("QTextBrowser"),        QStringLiteral("QTextEdit"),
        QStringLiteral("QTipLabel"),          QStringLiteral("QToolBar"),            QStringLiteral("QToolBox"),
        QStringLiteral("QToolButton"),        QStringLiteral("QTreeView"),           QStringLiteral("QWidget"),
        QStringLiteral("QWindowContainer"),
    };
    return names.contains(className);
}

// One of Qt's interfaces, kept behind the program's: every call is passed
// on, with the interfaces Qt answers given as a screen reader is to meet
// them, and a call that changes anything only where typing or a click
// could.
class Guarded : public QAccessibleInterface,
                public QAccessibleTextInterface,
                public QAccessibleEditableTextInterface,
                public QAccessibleValueInterface,
                public QAccessibleActionInterface,
                public QAccessibleTableInterface,
                public QAccessibleTableCellInterface,
                public QAccessibleImageInterface {
public:
    // The id is taken now, while Qt's interface surely lives, so that qt() can later tell whether
    // Qt has deleted it.
    explicit Guarded(QAccessibleInterface* qt)
        : m_qt(qt)
        , m_qtId(QAccessible::uniqueId(qt))
    {
    }

    // Qt's interface, while it is there (Qt deletes a grid's cells when
    // its rows change).
    QAccessibleInterface* qt() const
    {
        // The pointer alone can outlive what it points to, so the id is looked up on each call.
        // Once Qt deletes its interface, the lookup no longer gives back this pointer, and every
        // method below then answers empty, zero or null.
        return m_qt && QAccessible::accessibleInterface(m_qtId) == m_qt ? m_qt : nullptr;
    }

    // The control a click or typing would have to reach.
    virtual QWidget* control() const = 0;
    // What a screen reader meets for an interface Qt answers.
    virtual QAccessibleInterface* outward(QAccessibleInterface* i) const = 0;

    // ---- the interface
    bool isValid() const override
    {
        // A screen reader thus learns that the wrapper is dead as soon as Qt's interface is gone,
        // not only when Qt's reports itself invalid.
        QAccessibleInterface* q = qt();
        return q && q->isValid();
    }
    QWindow* window() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        // The other end of each relation goes out through outward, so a part or this control comes
        // back as the program's wrapper and never as Qt's bare interface.
        if (QAccessibleInterface* q = qt())
            for (const auto& [other, relation] : q->relations(match))
                found.append({outward(other), relation});
        return found;
    }
    QAccessibleInterface* focusChild() const override
    {
        QAccessibleInterface* q = qt();
        // Focus, the child at a point, the parent and each child are mapped the same way, so a
        // screen reader walking the tree stays among the wrappers.
        return q ? outward(q->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* q = qt();
        return q ? outward(q->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* q = qt();
        return q ? outward(q->parent()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        QAccessibleInterface* q = qt();
        return q ? outward(q->child(index)) : nullptr;
    }
    int childCount() const override
    {
        QAccessibleInterface* q = qt();
        // Zero when Qt's interface is gone, which matches child() giving null for every index.
        return q ? q->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        QAccessibleInterface* q = qt();
        // A Part is turned back into Qt's part, since Qt knows only its own. A Part whose Qt part
        // is gone maps to null and gets -1.
        const QAccessibleInterface* own = c ? inward(c) : nullptr;
        if (!q || !own)
            return -1;
        const int index = q->indexOfChild(own);
        // When own == c, nothing was mapped (c is a control's interface or not the program's), so
        // Qt's answer stands even when it is -1.
        if (index >= 0 || own == c)
            return index;
        // Qt knows its tabs by the tab bar's own interface, which it never
        // is in the screen reader's hands: they are found by going through
        // them (a tab bar has a few).
        const int count = std::min(q->childCount(), 256);
        // Qt's children are compared one by one, capped at 256. A control with 300 children is
        // searched only through its first 256, and a part beyond them gets -1.
        for (int i = 0; i < count; ++i)
            if (q->child(i) == own)
                return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // Text set through the interface is a change a keyboard would make, so it needs typable
        // and not only reachable.
        if (QAccessibleInterface* q = qt(); q && typable())
            q->setText(t, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessibleInterface* q = qt();
        if (q)
            return q->state();
        // With Qt's interface gone, the state says invalid and nothing else, so a screen reader
        // can drop the wrapper.
        QAccessible::State s;
        s.invalid = true;
        return s;
    }
    QColor foregroundColor() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->backgroundColor() : QColor();
    }
    void virtual_hook(int id, void* data) override
    {
        if (QAccessibleInterface* q = qt())
            q->virtual_hook(id, data);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        QAccessibleInterface* q = qt();
        // A kind is offered only when Qt's interface offers it too, so a screen reader sees the
        // same kinds as before. Each kind it gets is this wrapper, so no call reaches Qt's side
        // unguarded.
        if (!q || !q->interface_cast(t))
            return nullptr;
        switch (t) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TableInterface:
            return static_cast<QAccessibleTableInterface*>(this);
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ImageInterface:
            return static_cast<QAccessibleImageInterface*>(this);
        // Any kind not listed above is refused even when Qt offers it, as the wrapper has nothing
        // to guard it with.
        default:
            return nullptr;
        }
    }

    // ---- text: read as it is; the cursor and a selection moved only
    // where a click could, the text changed only where typing could.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The offsets were already set to zero, so a caller reads 0 and 0 when Qt's interface is
        // gone.
        if (QAccessibleTextInterface* t = qtText())
            t->selection(selectionIndex, startOffset, endOffset);
    }
    int selectionCount() const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->selectionCount() : 0;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        // Selecting text moves no text, but it is still a change a click makes, so it needs only
        // reachable.
        if (QAccessibleTextInterface* t = qtText(); t && reachable())
            t->addSelection(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (QAccessibleTextInterface* t = qtText(); t && reachable())
            t->removeSelection(selectionIndex);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (QAccessibleTextInterface* t = qtText(); t && reachable())
            t->setSelection(selectionIndex, startOffset, endOffset);
    }
    int cursorPosition() const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->cursorPosition() : 0;
    }
    void setCursorPosition(int position) override
    {
        // Moving the cursor is likewise refused while a modal window or an open question blocks
        // the control's window.
        if (QAccessibleTextInterface* t = qtText(); t && reachable())
            t->setCursorPosition(position);
    }
    QString text(int startOffset, int endOffset) const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->text(startOffset, endOffset) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        // The offsets were preset to -1, so with Qt's interface gone a caller sees no range around
        // an empty string.
        QAccessibleTextInterface* t = qtText();
        return t ? t->textBeforeOffset(offset, type, startOffset, endOffset) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        QAccessibleTextInterface* t = qtText();
        return t ? t->textAfterOffset(offset, type, startOffset, endOffset) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        QAccessibleTextInterface* t = qtText();
        return t ? t->textAtOffset(offset, type, startOffset, endOffset) : QString();
    }
    int characterCount() const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->characterCount() : 0;
    }
    QRect characterRect(int offset) const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        QAccessibleTextInterface* t = qtText();
        return t ? t->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Scrolling moves what the window shows, so it is kept to where a click could reach.
        if (QAccessibleTextInterface* t = qtText(); t && reachable())
            t->scrollToSubstring(startIndex, endIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        // The offsets were preset to an empty range at offset, which a caller gets back when Qt's
        // interface is gone.
        QAccessibleTextInterface* t = qtText();
        return t ? t->attributes(offset, startOffset, endOffset) : QString();
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting, inserting and replacing text all need typable, so a read-only text box refuses
        // them even while it can be reached.
        if (QAccessibleEditableTextInterface* e = qtEditable(); e && typable())
            e->deleteText(startOffset, endOffset);
    }
    void insertText(int offset, const QString& text) override
    {
        if (QAccessibleEditableTextInterface* e = qtEditable(); e && typable())
            e->insertText(offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (QAccessibleEditableTextInterface* e = qtEditable(); e && typable())
            e->replaceText(startOffset, endOffset, text);
    }

    // ---- value: set only where typing could (a spin box made read-only
    // takes none).
    QVariant currentValue() const override
    {
        QAccessibleValueInterface* v = qtValue();
        return v ? v->currentValue() : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        // A value set while the control is not typable is dropped without a word. A read-only spin
        // box thus keeps its value.
        if (QAccessibleValueInterface* v = qtValue(); v && typable())
            v->setCurrentValue(value);
    }
    QVariant maximumValue() const override
    {
        QAccessibleValueInterface* v = qtValue();
        return v ? v->maximumValue() : QVariant();
    }
    QVariant minimumValue() const override
    {
        QAccessibleValueInterface* v = qtValue();
        return v ? v->minimumValue() : QVariant();
    }
    QVariant minimumStepSize() const override
    {
        QAccessibleValueInterface* v = qtValue();
        return v ? v->minimumStepSize() : QVariant();
    }

    // ---- actions: only where a click could; a step up or down of a value
    // only where typing could.
    QStringList actionNames() const override
    {
        QAccessibleActionInterface* a = qtAction();
        return a ? a->actionNames() : QStringList();
    }
    QString localizedActionName(const QString& name) const override
    {
        QAccessibleActionInterface* a = qtAction();
        return a ? a->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString& name) const override
    {
        QAccessibleActionInterface* a = qtAction();
        return a ? a->localizedActionDescription(name) : QString();
    }
    void doAction(const QString& name) override
    {
        QAccessibleActionInterface* a = qtAction();
        if (!a || !reachable())
            return;
        // A step up or down changes a value as typing would. A read-only spin box refuses it
        // though it is enabled and reachable, while its other actions go on.
        if ((name == increaseAction() || name == decreaseAction()) && !typable())
            return;
        // The action runs at once through Qt's own doAction; nothing here delays it.
        a->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        QAccessibleActionInterface* a = qtAction();
        return a ? a->keyBindingsForAction(name) : QStringList();
    }

    // ---- a grid: rows and columns selected only where a click could.
    QAccessibleInterface* caption() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? outward(t->caption()) : nullptr;
    }
    QAccessibleInterface* summary() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? outward(t->summary()) : nullptr;
    }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        QAccessibleTableInterface* t = qtTable();
        // outward hands back the same Part each time for a cell Qt still keeps, so a screen reader
        // can compare cells by pointer.
        return t ? outward(t->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->selectedCellCount() : 0;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QAccessibleTableInterface* t = qtTable();
        // Each cell in the list goes out as its Part, in Qt's order.
        return t ? outwardAll(t->selectedCells()) : QList<QAccessibleInterface*>();
    }
    QString columnDescription(int column) const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->rowDescription(row) : QString();
    }
    int selectedColumnCount() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->selectedColumnCount() : 0;
    }
    int selectedRowCount() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->selectedRowCount() : 0;
    }
    int columnCount() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->columnCount() : 0;
    }
    int rowCount() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->rowCount() : 0;
    }
    QList<int> selectedColumns() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->selectedColumns() : QList<int>();
    }
    QList<int> selectedRows() const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t ? t->selectedRows() : QList<int>();
    }
    bool isColumnSelected(int column) const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t && t->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override
    {
        QAccessibleTableInterface* t = qtTable();
        return t && t->isRowSelected(row);
    }
    bool selectRow(int row) override
    {
        QAccessibleTableInterface* t = qtTable();
        // The checks come before the call, so an unreachable grid answers false and Qt's selection
        // never changes.
        return t && reachable() && t->selectRow(row);
    }
    bool selectColumn(int column) override
    {
        QAccessibleTableInterface* t = qtTable();
        return t && reachable() && t->selectColumn(column);
    }
    bool unselectRow(int row) override
    {
        QAccessibleTableInterface* t = qtTable();
        return t && reachable() && t->unselectRow(row);
    }
    bool unselectColumn(int column) override
    {
        QAccessibleTableInterface* t = qtTable();
        return t && reachable() && t->unselectColumn(column);
    }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // A model change is always passed on, as it tells Qt's interface what changed and is not a
        // screen reader's act.
        if (QAccessibleTableInterface* t = qtTable())
            t->modelChange(event);
    }

    // ---- a grid's cell
    bool isSelected() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c && c->isSelected();
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? outwardAll(c->columnHeaderCells()) : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? outwardAll(c->rowHeaderCells()) : QList<QAccessibleInterface*>();
    }
    int columnIndex() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? c->columnIndex() : -1;
    }
    int rowIndex() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? c->rowIndex() : -1;
    }
    int columnExtent() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? c->columnExtent() : 0;
    }
    int rowExtent() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        return c ? c->rowExtent() : 0;
    }
    QAccessibleInterface* table() const override
    {
        QAccessibleTableCellInterface* c = qtCell();
        // The table a cell belongs to comes back as the grid's Control, because outward maps Qt's
        // own interface of the control to the wrapper.
        return c ? outward(c->table()) : nullptr;
    }

    // ---- a picture
    QString imageDescription() const override
    {
        QAccessibleImageInterface* i = qtImage();
        return i ? i->imageDescription() : QString();
    }
    QSize imageSize() const override
    {
        QAccessibleImageInterface* i = qtImage();
        return i ? i->imageSize() : QSize();
    }
    QPoint imagePosition() const override
    {
        QAccessibleImageInterface* i = qtImage();
        return i ? i->imagePosition() : QPoint();
    }

protected:
    // A part has no widget of its own, so its reachability and typing are judged on its owner's
    // control.
    bool reachable() const { return AccessibleActions::reachable(control()); }
    bool typable() const { return AccessibleActions::typable(control()); }

    // What Qt knows for an interface a screen reader holds: its own for a
    // part (null when Qt's is gone); the control's interface as it is.
    static const QAccessibleInterface* inward(const QAccessibleInterface* i)
    {
        // A part is known by having no object: it maps to Qt's part, or to null when that is gone.
        // Anything else is passed as it is.
        const auto* guarded = dynamic_cast<const Guarded*>(i);
        return guarded && !guarded->object() ? guarded->qt() : i;
    }
    QList<QAccessibleInterface*> outwardAll(const QList<QAccessibleInterface*>& list) const
    {
        QList<QAccessibleInterface*> out;
        // The list keeps its length and order; a null entry stays null.
        out.reserve(list.size());
        for (QAccessibleInterface* i : list)
            out.append(outward(i));
        return out;
    }

private:
    template <typename I>
    I* qtAs(QAccessible::InterfaceType t) const
    {
        QAccessibleInterface* q = qt();
        // Null when Qt's interface is gone or lacks this kind. Otherwise Qt's pointer for the
        // kind, for calling Qt's side directly.
        return q ? static_cast<I*>(q->interface_cast(t)) : nullptr;
    }
    QAccessibleTextInterface* qtText() const { return qtAs<QAccessibleTextInterface>(QAccessible::TextInterface); }
    QAccessibleEditableTextInterface* qtEditable() const
    {
        return qtAs<QAccessibleEditableTextInterface>(QAccessible::EditableTextInterface);
    }
    QAccessibleValueInterface* qtValue() const { return qtAs<QAccessibleValueInterface>(QAccessible::ValueInterface); }
    QAccessibleActionInterface* qtAction() const { return qtAs<QAccessibleActionInterface>(QAccessible::ActionInterface); }
    QAccessibleTableInterface* qtTable() const { return qtAs<QAccessibleTableInterface>(QAccessible::TableInterface); }
    QAccessibleTableCellInterface* qtCell() const
    {
        return qtAs<QAccessibleTableCellInterface>(QAccessible::TableCellInterface);
    }
    QAccessibleImageInterface* qtImage() const { return qtAs<QAccessibleImageInterface>(QAccessible::ImageInterface); }

    // Guarded never deletes m_qt. A Control deletes Qt's interface of its widget, and Qt deletes
    // its parts.
    QAccessibleInterface* m_qt;
    QAccessible::Id m_qtId;
};

// Declared ahead because a Part hands control() and outward() on to its owner.
class Control;

// A part of a control without an object of its own (a grid's cell or
// header, a tab bar's tab), as its control's interface gives it.
class Part final : public Guarded {
public:
    Part(const Control* owner, QAccessibleInterface* qt)
        : Guarded(qt)
        , m_owner(owner)
    {
    }

    // The null object is what inward and Control::outward use to tell a part from a control.
    QObject* object() const override { return nullptr; }
    QWidget* control() const override;
    QAccessibleInterface* outward(QAccessibleInterface* i) const override;

    // A Control compares this with itself, so a registered id that now holds another control's
    // part is never deleted or reused by it.
    const Control* owner() const { return m_owner; }

private:
    // Not owned. Each Part is deleted by its Control, either when forgotten or when the Control
    // goes, so it never outlives this pointer.
    const Control* m_owner;
};

// A control of the program whose interface is Qt's. It deletes Qt's
// interface and its parts when it goes.
class Control final : public Guarded {
public:
    Control(QWidget* widget, QAccessibleInterface* qt)
        : Guarded(qt)
        , m_widget(widget)
    {
    }

    ~Control() override
    {
        // Each part is deleted only if its id still holds a part of this control. An id that now
        // names another interface is left alone.
        for (const QAccessible::Id id : std::as_const(m_parts))
            if (const auto* part = dynamic_cast<Part*>(QAccessible::accessibleInterface(id)); part && part->owner() == this)
                QAccessible::deleteAccessibleInterface(id);
        // Qt's interface of the widget is deleted only while its id still holds it.
        if (qt())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(qt()));
    }

    QObject* object() const override { return m_widget; }
    QWidget* control() const override { return m_widget; }

    QAccessibleInterface* outward(QAccessibleInterface* i) const override
    {
        if (!i)
            return nullptr;
        // Qt's own interface of this widget becomes the wrapper, so the screen reader never holds
        // the unguarded one.
        if (i == qt())
            return const_cast<Control*>(this);
        // An interface with an object belongs to some other widget. It goes out as it is, and if
        // its class is one the factory wraps, it was wrapped when Qt made it.
        if (i->object())
            return i;
        return partFor(i);
    }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Qt may delete cells when rows or columns change, so after passing the change on, the
        // parts whose Qt parts died are dropped.
        Guarded::modelChange(event);
        forgetGoneParts();
    }

private:
    // The part for Qt's part `qt`: the same one each time, while Qt keeps
    // its own.
    QAccessibleInterface* partFor(QAccessibleInterface* qt) const
    {
        // A cached part is reused only if its id still holds this control's part wrapping the same
        // live Qt part. A stale entry is forgotten and a fresh part made in its place.
        if (const auto it = m_parts.constFind(qt); it != m_parts.cend()) {
            auto* part = dynamic_cast<Part*>(QAccessible::accessibleInterface(*it));
            if (part && part->owner() == this && part->qt() == qt)
                return part;
            forget(qt);
        }
        // The sweep runs only when the table reaches the mark, and the mark is then set to twice
        // what is left, never under 64. With 64 parts and 40 left the next sweep is at 80; with 10
        // left it stays at 64.
        if (m_parts.size() >= m_countToSweep) {
            forgetGoneParts();
            m_countToSweep = std::max<qsizetype>(64, 2 * m_parts.size());
        }
        // Registering gives the part an id, and keeping only the id lets every later lookup tell
        // whether the part was deleted.
        auto* part = new Part(this, qt);
        m_parts.insert(qt, QAccessible::registerAccessibleInterface(part));
        return part;
    }

    // Forgets the part for Qt's part `qt`, deleting it.
    void forget(QAccessibleInterface* qt) const
    {
        // take removes the entry even when the part is already gone. The delete happens only if
        // the id still holds this control's part.
        const QAccessible::Id id = m_parts.take(qt);
        if (const auto* part = dynamic_cast<Part*>(QAccessible::accessibleInterface(id)); part && part->owner() == this)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Forgets the parts whose Qt parts are gone.
    void forgetGoneParts() const
    {
        // The keys are gathered first and forgotten after, because forget removes entries from the
        // table being walked.
        QList<QAccessibleInterface*> gone;
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            const auto* part = dynamic_cast<Part*>(QAccessible::accessibleInterface(it.value()));
            if (!part || part->owner() != this || !part->qt())
                gone.append(it.key());
        }
        for (QAccessibleInterface* qt : std::as_const(gone))
            forget(qt);
    }

    // A QPointer turns null when the widget is deleted, so control() and object() never hand out a
    // dangling widget.
    QPointer<QWidget> m_widget;
    // Maps Qt's part to the id of its Part. It is mutable because const outward fills it.
    mutable QHash<QAccessibleInterface*, QAccessible::Id> m_parts;
    // The table size at which partFor next sweeps out gone parts.
    mutable qsizetype m_countToSweep = 64;
};

QWidget* Part::control() const
{
    // A part is reached only as its owner's control is, so a cell of a blocked grid is blocked
    // too.
    return m_owner->control();
}

QAccessibleInterface* Part::outward(QAccessibleInterface* i) const
{
    // A part's parent, children and relations map through its owner, and so reuse the owner's
    // table of parts.
    return m_owner->outward(i);
}

// The controls whose own interface Qt is being asked for (the program's
// step aside for them meanwhile).
QSet<QObject*>& askingQt()
{
    // One set for the whole program, shared by every call of the factory; an object stays in it
    // only while Qt is asked for its interface.
    static QSet<QObject*> asking;
    return asking;
}

QAccessibleInterface* controlInterface(const QString& className, QObject* object)
{
    // A non-widget, a name not in the set, or an object already being asked for gets null here, so
    // Qt falls back on its own factories.
    if (!object || !object->isWidgetType() || !madeByQt(className) || askingQt().contains(object))
        return nullptr;
    // The object is marked before the nested query, so the factory steps aside for it and Qt makes
    // its own interface. The mark is removed right after, so later queries wrap again.
    askingQt().insert(object);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    askingQt().remove(object);
    // No wrapper is made when Qt has no interface of its own for the object.
    return qt ? new Control(static_cast<QWidget*>(object), qt) : nullptr;
}

} // namespace

void install()
{
    // The factory is installed by the first call only; the static makes every later call do
    // nothing.
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleControls

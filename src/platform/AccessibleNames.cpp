#include "platform/AccessibleNames.h"

#include "platform/AccessibleActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace AccessibleNames {

namespace {

// Marks a combo box that goes by the name it is given.
const char* const kOwnName = "zivirezNamedByItsName";

// A combo box that no words on the screen name, as a screen reader meets
// it: its value the text it shows, with its list and, when it is typed
// into, its text box; its action opens and closes the list. One typed into
// goes by the name it is given (Qt's own names a combo box by its value on
// this desktop, "54%"): a screen reader reads the value in its text box.
// One only chosen from goes by its value, as Qt has it: a screen reader
// finds the value nowhere else.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        if (t == QAccessible::Name)
            return box()->isEditable() && !box()->accessibleName().isEmpty() ? box()->accessibleName()
                                                                             : text(QAccessible::Value);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (!c)
            return -1;
        if (c->object() == box()->view())
            return 0;
        if (box()->isEditable() && c->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* edit = box()->isEditable() ? box()->lineEdit() : nullptr;
        if (edit && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // The box is the focus proxy of its text box, which is where the
    // typing goes.
    QAccessibleInterface* focusChild() const override
    {
        QLineEdit* edit = box()->lineEdit();
        return edit && edit->hasFocus() ? QAccessible::queryAccessibleInterface(edit) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (!AccessibleActions::reachable(box()))
            return;
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return {};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* namedComboBoxInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QComboBox") || !object || !object->property(kOwnName).toBool())
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new NamedComboBox(box) : nullptr;
}

// `box` is met as a NamedComboBox, by a screen reader that already met it
// as well.
void nameByItsName(QComboBox* box)
{
    static const bool installed = [] {
        AccessibleActions::install();
        QAccessible::installFactory(namedComboBoxInterface);
        return true;
    }();
    Q_UNUSED(installed);
    box->setProperty(kOwnName, true);
    // An interface made before (a screen reader being there as the box was
    // made) names it by its value: it goes, and the next is made anew.
    QAccessibleInterface* met = QAccessible::queryAccessibleInterface(box);
    if (met && !dynamic_cast<NamedComboBox*>(met))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

} // namespace

QString plain(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // "&&" is an ampersand; a single one marks the access key.
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                out += caption.at(++i);
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QString words(const QString& caption)
{
    QString plain = AccessibleNames::plain(caption).simplified();
    const auto endsALabel = [](const QString& t) {
        return t.endsWith(u':') || t.endsWith(u'*') || t == QLatin1String("=") || t.endsWith(QLatin1String(" ="));
    };
    while (endsALabel(plain))
        plain = plain.chopped(1).trimmed();
    return plain;
}

QString inGrid(const QString& rowCaption, const QString& columnCaption)
{
    QString column = words(columnCaption);
    const bool capitals = column == column.toUpper();
    if (!capitals && !column.isEmpty())
        column[0] = column.at(0).toLower();
    const QString row = words(rowCaption);
    if (row.isEmpty() || column.isEmpty())
        return row + column;
    return row + u' ' + column;
}

QString gridCell(const QString& columnCaption, int row)
{
    const QString column = words(columnCaption);
    const QString where = QStringLiteral("row %1").arg(row);
    return column.isEmpty() ? where : column + QStringLiteral(", ") + where;
}

void labelledBy(QWidget* control, QLabel* label)
{
    label->setBuddy(control);
    control->setAccessibleName(words(label->text()));
}

void labelledByUnshown(QWidget* control, const QString& name)
{
    auto* label = new QLabel(name, control->parentWidget());
    label->setObjectName(control->objectName() + QStringLiteral("Label"));
    label->hide();
    labelledBy(control, label);
    QObject::connect(control, &QObject::destroyed, label, &QObject::deleteLater);
    if (auto* box = qobject_cast<QComboBox*>(control))
        nameByItsName(box);
}

void labelledBy(QWidget* control, const QAbstractButton* button)
{
    control->setAccessibleName(words(button->text()));
}

} // namespace AccessibleNames

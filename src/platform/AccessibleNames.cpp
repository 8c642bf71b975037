#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace AccessibleNames {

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
}

void labelledBy(QWidget* control, const QAbstractButton* button)
{
    control->setAccessibleName(words(button->text()));
}

} // namespace AccessibleNames

#include "data/FindHandOver.h"

#include "platform/Navigator.h"

namespace FindHandOver {

void show(Recordset* list, const QString& dialog)
{
    gFindRecordset = list;
    gFindRecordsetCopy = list;
    if (list)
        list->moveFirst();
    Navigator::instance().showModal(dialog);
}

int findPrefix(const Recordset& list, const QString& column, const QString& text)
{
    // A list read as it scrolls is searched whole.
    list.fetchAll();
    for (int row = 0; row < list.count(); ++row) {
        const QVariant v = list.value(row, column);
        const QString s = v.isNull() ? QString() : v.toString();
        if (s.isEmpty())
            continue;
        if (s.startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

} // namespace FindHandOver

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
    // One read of the column, also for a list that reads its rows lazily.
    const QVariantList values = list.columnValues(column);
    for (int row = 0; row < values.size(); ++row) {
        const QVariant& v = values[row];
        const QString s = v.isNull() ? QString() : v.toString();
        if (s.isEmpty())
            continue;
        if (s.startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

} // namespace FindHandOver

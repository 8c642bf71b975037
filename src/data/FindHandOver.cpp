/*
 * Hands a list to the find dialog modally and forwards prefix searches to it.
 */
#include "data/FindHandOver.h"

#include "platform/Navigator.h"

namespace FindHandOver {

void show(Recordset* list, const QString& dialog)
{
    gFindRecordset = list;
    gFindRecordsetCopy = list;
    // So a cancelled dialog leaves the list on its first row.
    if (list)
        list->moveFirst();
    Navigator::instance().showModal(dialog);
}

int findPrefix(const Recordset& list, const QString& column, const QString& text)
{
    return list.findPrefix(column, text);
}

} // namespace FindHandOver

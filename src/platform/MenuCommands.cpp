/*
 * Holds one table, shared by the whole process, from control name to handler; setHandler fills it,
 * and run looks a name up and calls that handler with the index.
 */
#include "platform/MenuCommands.h"

#include <QHash>

namespace MenuCommands {
namespace {

QHash<QString, Handler>& handlers()
{
    static QHash<QString, Handler> h;
    return h;
}

} // namespace

void setHandler(const QString& control, Handler h)
{
    // A second handler for the same control replaces the first.
    handlers().insert(control, std::move(h));
}

bool hasHandler(const QString& control)
{
    return handlers().contains(control);
}

void run(const QString& control, int index)
{
    const auto it = handlers().constFind(control);
    // A registered but empty handler is skipped as well, so run does nothing for it.
    if (it != handlers().cend() && *it)
        (*it)(index);
}

} // namespace MenuCommands

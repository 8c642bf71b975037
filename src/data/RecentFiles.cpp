/*
 * Keeps the four recent data file paths in the settings store under keys MRU0 to MRU3 and mirrors
 * them onto the File menu's recent items, reading the store afresh on every call.
 */
#include "data/RecentFiles.h"

#include "platform/SettingsStore.h"

#include <QAction>

namespace RecentFileList {
namespace {

QString key(int k)
{
    return QStringLiteral("MRU%1").arg(k);
}

QString get(int k)
{
    return SettingsStore::read(key(k));
}

void set(int k, const QString& v)
{
    SettingsStore::write(key(k), v);
}

void hide(const MenuItems& w, int k)
{
    if (QAction* a = w.items[static_cast<size_t>(k)])
        a->setVisible(false);
}

} // namespace

QStringList read()
{
    return {get(0), get(1), get(2), get(3)};
}

void push(const QString& path)
{
    // The old MRU3 drops off; a path already listed is not removed here, so it can stand twice
    // until repair runs.
    const QStringList old = read();
    set(3, old[2]);
    set(2, old[1]);
    set(1, old[0]);
    set(0, path);
}

void repair(const MenuItems& w)
{
    // Each rule reads the values as the rules before it left them.
    for (int other : {2, 1, 0})
        if (get(3) == get(other)) {
            set(3, QString());
            hide(w, 3);
        }
    // Example: with A, B, A, C stored, MRU2 equals MRU0, so C moves up into MRU2 and MRU3 is
    // emptied, leaving A, B, C and an empty slot.
    for (int other : {1, 0})
        if (get(2) == get(other)) {
            set(2, get(3));
            set(3, QString());
            hide(w, 3);
        }
    if (get(1) == get(0)) {
        set(1, get(2));
        set(2, QString());
        hide(w, 2);
        set(2, get(3));
        set(3, QString());
        hide(w, 3);
    }

    const QStringList list = read();
    for (int k = 0; k < 4; ++k) {
        QAction* a = w.items[static_cast<size_t>(k)];
        if (!a)
            continue;
        QString shown = list[k];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&")); // a path's "&" is no access key
        a->setText(shown);
        a->setData(list[k]);
    }
    // Items are only shown here: an empty slot's item keeps its visibility, and the separator
    // appears once any slot holds a path.
    for (int k = 0; k < 4; ++k) {
        if (list[k].isEmpty())
            continue;
        if (w.separator)
            w.separator->setVisible(true);
        if (QAction* a = w.items[static_cast<size_t>(k)])
            a->setVisible(true);
    }
}

QString pathOfItem(const QAction* item)
{
    return item ? item->data().toString() : QString();
}

} // namespace RecentFileList

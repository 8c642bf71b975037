#pragma once
// The recent data files: MRU0 (newest) to MRU3 in the settings store
// (section "Defaults") and the four recent-file items of the main window's
// File menu. There is no copy in memory: every reader reads the store.
#include <QString>
#include <QStringList>
#include <array>

class QAction;

namespace RecentFileList {

// MRU0 .. MRU3 as stored (missing values are empty).
QStringList read();

// Puts `path` on top: MRU3 := MRU2, MRU2 := MRU1, MRU1 := MRU0, MRU0 :=
// path. Duplicates stay until the next repair.
void push(const QString& path);

// The recent-file items of the main window's File menu: mnuMRU(0..3) and
// the separator mnuSepc below them. The main window hands them in.
struct MenuItems {
    std::array<QAction*, 4> items{};
    QAction* separator = nullptr;
};

// The main window's repair on activation: removes duplicates by the
// program's six rules (exact comparison; two empty values count as equal),
// writing each change to the store at once and hiding the items the rules
// empty, then sets the captions of mnuMRU(0..3) and shows every item with
// a caption and the separator mnuSepc.
void repair(const MenuItems& menu);

// The path an item stands for (its caption as set by repair()).
QString pathOfItem(const QAction* item);

} // namespace RecentFileList

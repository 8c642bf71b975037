#pragma once
// Words for a plain window to draw: a menu bar of seven titles and a line
// of text under it, what any window that shows words needs on top of a
// blank one (fonts found and loaded, text laid out and drawn). Header only:
// the start-up floor's program links nothing but Qt.
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

namespace TextWindow {

inline void addMenuBarAndText(QWidget& w)
{
    auto* layout = new QVBoxLayout(&w);
    auto* bar = new QMenuBar(&w);
    for (const char* title : {"&File", "&Reports", "&Workshop", "&Applications", "Hand&outs", "&Trainer Tips", "&Help"})
        bar->addMenu(QString::fromLatin1(title));
    layout->setMenuBar(bar);
    layout->addWidget(new QLabel(QStringLiteral("A line of text under the menu bar, as a window shows it."), &w));
}

} // namespace TextWindow

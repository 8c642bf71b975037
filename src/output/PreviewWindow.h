#pragma once
// The Screen Preview of a report: its pages, and a tool bar to zoom, turn
// the pages and print. Every button of the tool bar is reached by Tab as
// well as by the mouse, Ctrl+P prints, and the zoom box, the page box and
// the pages carry names a screen reader says.
#include <QString>
#include <functional>

class QPrintPreviewDialog;
class QPrinter;

namespace PreviewWindow {

// The names the preview's boxes and pages go by.
inline const QString kZoomName = QStringLiteral("Zoom");
inline const QString kPageName = QStringLiteral("Page");
QString pagesName(const QString& title);

// Shows the preview modally: `paint` paints the pages on the printer it is
// given. Its Print calls `print` with the number of the page shown (from
// 1); true: printed, and the preview closes.
void show(QPrinter& printer, const QString& title, const std::function<void(QPrinter*)>& paint,
          const std::function<bool(int currentPage)>& print);

// Makes `preview`'s tool bar reachable by keyboard, its boxes and pages
// named, its pages where the focus is when it opens, and Ctrl+P trigger
// its Print.
void makeReachable(QPrintPreviewDialog& preview, const QString& title);

} // namespace PreviewWindow

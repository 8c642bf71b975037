#include "output/PreviewWindow.h"

#include "platform/AccessibleNames.h"
#include "platform/TabKeys.h"
#include "platform/Ui.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace PreviewWindow {
namespace {

QString printText()
{
    return QCoreApplication::translate("QPrintPreviewDialog", "Print");
}

// The preview takes the text of its zoom box as the zoom whenever the box
// is left or Enter is pressed in it, and turns "Fit page" and "Fit width"
// off: also when nothing was typed, so that Tab through the tool bar lost
// the fit. Only a text the user typed is taken now (an entry picked from
// the box's list is taken by the preview itself, as it is picked).
// Otherwise the box shows the zoom of the pages again: Enter in a box whose
// text is all selected, as Tab leaves it, puts the first entry of the list
// there without taking it.
void zoomOnlyWhenTyped(QPrintPreviewDialog& preview, QComboBox* zoom)
{
    QLineEdit* edit = zoom->lineEdit();
    if (!edit || !QObject::disconnect(edit, &QLineEdit::editingFinished, &preview, nullptr))
        return;
    QObject::connect(edit, &QLineEdit::editingFinished, &preview, [&preview, edit] {
        // (Taking the zoom sets the text anew, which clears the mark.)
        QMetaObject::invokeMethod(&preview, edit->isModified() ? "_q_zoomFactorChanged" : "_q_previewChanged");
    });
}

} // namespace

QString pagesName(const QString& title)
{
    return QStringLiteral("Pages of %1").arg(title);
}

void makeReachable(QPrintPreviewDialog& preview, const QString& title)
{
    if (auto* bar = preview.findChild<QToolBar*>()) {
        TabKeys::reachToolBar(*bar);
        // The zoom box and the page box, in the order they stand.
        for (QWidget* w : bar->findChildren<QWidget*>()) {
            if (auto* zoom = qobject_cast<QComboBox*>(w)) {
                AccessibleNames::labelledByUnshown(zoom, kZoomName);
                zoomOnlyWhenTyped(preview, zoom);
            }
            else if (auto* page = qobject_cast<QLineEdit*>(w); page && !qobject_cast<QComboBox*>(page->parentWidget()))
                page->setAccessibleName(kPageName);
        }
    }
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) {
        pages->setAccessibleName(pagesName(title));
        if (auto* view = pages->findChild<QGraphicsView*>()) {
            view->setAccessibleName(pagesName(title));
            // The preview opens with the focus on its pages, which the
            // arrow keys scroll and which show the focus: not on the box
            // around them, which shows nothing.
            pages->setFocusProxy(view);
        }
    }
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text() == printText()) {
            a->setShortcut(QKeySequence::Print);
            a->setShortcutContext(Qt::WindowShortcut);
        }
}

void show(QPrinter& printer, const QString& title, const std::function<void(QPrinter*)>& paint,
          const std::function<bool(int currentPage)>& print)
{
    QPrintPreviewDialog dlg(&printer, QApplication::activeWindow());
    dlg.setWindowTitle(title);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    auto* pages = dlg.findChild<QPrintPreviewWidget*>();
    // The preview's own Print would paint on whatever printer its print
    // window gives back: the program's print takes its place.
    for (QAction* a : dlg.findChildren<QAction*>())
        if (a->text() == printText()) {
            QObject::disconnect(a, &QAction::triggered, &dlg, nullptr);
            QObject::connect(a, &QAction::triggered, &dlg, [&dlg, &print, pages] {
                if (print(pages ? pages->currentPage() : 1))
                    dlg.accept();
            });
        }
    makeReachable(dlg, title);
    dlg.resize(900, 700);
    const Ui::ArrowPointer arrow;
    dlg.exec();
}

} // namespace PreviewWindow

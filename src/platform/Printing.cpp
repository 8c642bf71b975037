#include "platform/Printing.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>

namespace Printing {
QPrinter& systemPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QRectF textArea(const QPageLayout& layout, int resolution)
{
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = mm.minimumMargins();
    const QMarginsF own = mm.mode() == QPageLayout::FullPageMode ? QMarginsF() : mm.margins();
    const auto edge = [](double a, double b) { return std::max({kPageMarginMm, a, b}); };
    const double perMm = resolution / 25.4;
    const QMarginsF margins(edge(minimum.left(), own.left()) * perMm, edge(minimum.top(), own.top()) * perMm,
                            edge(minimum.right(), own.right()) * perMm, edge(minimum.bottom(), own.bottom()) * perMm);
    const QRectF paint = layout.paintRectPixels(resolution);
    const QRectF area = QRectF(layout.fullRectPixels(resolution)).marginsRemoved(margins).translated(-paint.topLeft());
    // A page too small for the margins is printed on as far as it goes.
    if (area.width() <= 0 || area.height() <= 0)
        return QRectF(QPointF(0, 0), paint.size());
    return area;
}
}

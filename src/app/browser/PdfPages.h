#pragma once
// The pages of a PDF document picked and put in another order, as the
// pages themselves: their text stays text (it can be searched and copied)
// and a page printed again costs only a few bytes more.
#include <QByteArray>
#include <QList>

namespace PdfPages {

// The PDF document `pdf` with the pages `sheets` (numbers of its pages,
// 1 = the first, in the order they go, as often as they go; sheetOrder()
// of Printing) and no others. Empty when `pdf` can't be read or a number
// is not one of its pages.
QByteArray arranged(const QByteArray& pdf, const QList<int>& sheets);

} // namespace PdfPages

#include "platform/Printing.h"

#include <QPrinter>

namespace Printing {
QPrinter& systemPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
}

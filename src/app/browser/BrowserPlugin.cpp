// The entry of the browser library that the program loads when the web
// browser window is first asked for (see app/BrowserWindow).
#include "app/browser/frmBrowser.h"

extern "C" Q_DECL_EXPORT Form* zivirez_create_browser()
{
    return new frmBrowser;
}

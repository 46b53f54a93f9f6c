// The wait cursor over the whole page, from the page's style sheet.
#include "platform/ui/BusyCursor.h"

#include "platform/ui/web/Dom.h"

void ShowWaitCursor(bool wait) { dom::SetBusy(wait); }

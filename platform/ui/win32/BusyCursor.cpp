// The wait cursor on Windows. Windows asks each window for its cursor as the
// pointer moves (WM_SETCURSOR), and the layer's windows answer with the wait
// cursor while it is shown; it is set at once too, since a command runs
// without the pointer moving.
#include "platform/ui/win32/BusyCursor.h"

#include <windows.h>

#include "platform/ui/BusyCursor.h"

void ShowWaitCursor(bool wait) { ::SetCursor(::LoadCursorA(nullptr, wait ? IDC_WAIT : IDC_ARROW)); }

bool SetWaitCursorIfShown()
{
    if (!WaitCursorShown()) return false;
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return true;
}

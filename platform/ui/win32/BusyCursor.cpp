#include "platform/ui/BusyCursor.h"

#include <windows.h>

#include "platform/ui/win32/Cursor.h"

namespace {

int busyScopes = 0;
int normalScopes = 0;
bool waitShown = false;

// Shows the cursor that so many scopes of each kind ask for. Windows asks
// each window for its cursor as the pointer moves (WM_SETCURSOR), and the
// layer's windows answer with the wait cursor while it is shown; the cursor
// is set at once too, since a command runs without the pointer moving.
void Become(int busy, int normal)
{
    busyScopes = busy;
    normalScopes = normal;
    const bool wait = busy > 0 && normal == 0;
    if (wait == waitShown) return;
    waitShown = wait;
    ::SetCursor(::LoadCursorA(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

}  // namespace

TBusyCursor::TBusyCursor() { Become(busyScopes + 1, normalScopes); }

TBusyCursor::~TBusyCursor() { Become(busyScopes - 1, normalScopes); }

TNormalCursor::TNormalCursor() { Become(busyScopes, normalScopes + 1); }

TNormalCursor::~TNormalCursor() { Become(busyScopes, normalScopes - 1); }

bool SetWaitCursorIfShown()
{
    if (!waitShown) return false;
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return true;
}

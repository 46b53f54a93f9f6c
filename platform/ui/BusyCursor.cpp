// Which cursor the scopes alive ask for, the same on every back end: the wait
// cursor while a TBusyCursor lives and no TNormalCursor does.
#include "platform/ui/BusyCursor.h"

namespace {

int busyScopes = 0;
int normalScopes = 0;
bool waitShown = false;

// Shows the cursor that so many scopes of each kind ask for. Should showing it
// fail, nothing has changed.
void Become(int busy, int normal)
{
    const bool wait = busy > 0 && normal == 0;
    if (wait != waitShown) ShowWaitCursor(wait);
    waitShown = wait;
    busyScopes = busy;
    normalScopes = normal;
}

}  // namespace

TBusyCursor::TBusyCursor() { Become(busyScopes + 1, normalScopes); }

TBusyCursor::~TBusyCursor() { Become(busyScopes - 1, normalScopes); }

TNormalCursor::TNormalCursor() { Become(busyScopes, normalScopes + 1); }

TNormalCursor::~TNormalCursor() { Become(busyScopes, normalScopes - 1); }

bool WaitCursorShown() { return waitShown; }

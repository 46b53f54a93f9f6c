// The wait cursor over the whole page while a command runs.
#include "platform/ui/BusyCursor.h"

#include "platform/ui/web/Dom.h"

namespace {

int busyScopes = 0;
int normalScopes = 0;

void Show() { dom::SetBusy(busyScopes > 0 && normalScopes == 0); }

}  // namespace

TBusyCursor::TBusyCursor()
{
    ++busyScopes;
    Show();
}

TBusyCursor::~TBusyCursor()
{
    --busyScopes;
    Show();
}

TNormalCursor::TNormalCursor()
{
    ++normalScopes;
    Show();
}

TNormalCursor::~TNormalCursor()
{
    --normalScopes;
    Show();
}

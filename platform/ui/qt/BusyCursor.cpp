#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int busyScopes = 0;
int normalScopes = 0;
bool waitShown = false;

// Shows the cursor that so many scopes of each kind ask for. Should showing it
// fail, nothing has changed.
void Become(int busy, int normal)
{
    const bool wait = busy > 0 && normal == 0;
    if (wait && !waitShown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (!wait && waitShown) QGuiApplication::restoreOverrideCursor();
    waitShown = wait;
    busyScopes = busy;
    normalScopes = normal;
}

}  // namespace

TBusyCursor::TBusyCursor() { Become(busyScopes + 1, normalScopes); }

TBusyCursor::~TBusyCursor() { Become(busyScopes - 1, normalScopes); }

TNormalCursor::TNormalCursor() { Become(busyScopes, normalScopes + 1); }

TNormalCursor::~TNormalCursor() { Become(busyScopes, normalScopes - 1); }

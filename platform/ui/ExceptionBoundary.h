// The exception boundary every event handler runs inside: what a handler
// throws ends that handler, is shown in the error box, and goes no further,
// so the run goes on.
//
// Shared: the same on every back end, HandleException in
// platform/ui/ExceptionBoundary.cpp and the rest here.
#pragma once

#include "platform/ui/BusyCursor.h"
#include "platform/ui/Types.h"

// Shows the exception being handled in the error box: the message of the
// layer's Exception, "Out of memory" for a failed allocation, else "An
// unexpected error occurred". Call only from inside a catch block; never throws.
void HandleException() noexcept;

// Runs an event handler inside the boundary.
template <class Handler>
void RunGuarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        HandleException();
    }
}

// Raises an event: runs its handler, if one is bound, inside the boundary.
inline void Fire(const TNotifyEvent& event) noexcept
{
    if (event) RunGuarded(event);
}

// Raises a command, a menu item chosen or a button pressed: its handler runs
// inside the boundary and under the wait cursor, which is gone again before
// the error box shows what the handler threw.
inline void FireCommand(const TNotifyEvent& event) noexcept
{
    if (event) {
        RunGuarded([&event] {
            TBusyCursor busy;
            event();
        });
    }
}

// The wait cursor, over every window of the program, while a command runs.
// Every menu command and button click runs under one (FireCommand in
// ExceptionBoundary.h); every modal window lifts it while it is up, since a
// message box or a file dialog waits for the user and shows the normal cursor.
//
// Shared, in platform/ui/BusyCursor.cpp: the counting of the scopes alive,
// which says which cursor shows. Each back end supplies ShowWaitCursor.
#pragma once

// Shows the wait cursor for as long as it lives, unless a TNormalCursor does too.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Shows the normal cursor for as long as it lives, inside a TBusyCursor too.
class TNormalCursor {
public:
    TNormalCursor();
    ~TNormalCursor();
    TNormalCursor(const TNormalCursor&) = delete;
    TNormalCursor& operator=(const TNormalCursor&) = delete;
};

// True while the scopes alive ask for the wait cursor.
bool WaitCursorShown();

// Back end: shows the wait cursor over every window of the program, or the
// normal one again. Should that fail, it throws, and the cursor stays as it was.
void ShowWaitCursor(bool wait);

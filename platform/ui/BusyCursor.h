// The wait cursor, over every window of the program, while a command runs.
// Every menu command and button click runs under one (FireCommand in
// ExceptionBoundary.h); every modal window lifts it while it is up, since a
// message box or a file dialog waits for the user and shows the normal cursor.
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

// The wait cursor as the windows' procedures show it (platform/ui/BusyCursor.h).
#pragma once

// Handles WM_SETCURSOR for a window of the layer's: shows the wait cursor and
// returns true while it is shown; false leaves the cursor to the window.
bool SetWaitCursorIfShown();

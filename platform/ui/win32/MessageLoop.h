// The application's message loop, one message at a time.
#pragma once

#include <windows.h>

// Handles one message as the application's message loop does: the forms' keys
// (Tab, Enter, Esc, access keys) first, then the window's own procedure. Tests
// that pump messages themselves call it for each one.
void ProcessMessage(MSG& message);

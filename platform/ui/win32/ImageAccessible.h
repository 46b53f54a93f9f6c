// What a screen reader is told of an image control on Windows: the answer to
// WM_GETOBJECT for its client area, an accessible object that is a picture
// (ROLE_SYSTEM_GRAPHIC) named by the control's window text and described by
// the picture's size, as the Qt back end tells it on Linux.
#pragma once

#include <windows.h>

#include <string>

// The description of the picture `window` shows, asked for each time a
// screen reader reads it; empty while it shows none. Called only while the
// window exists.
using PictureDescriber = std::wstring (*)(HWND window);

// Answers WM_GETOBJECT sent to an image control's `window`: for its client
// area, the picture object (through LresultFromObject); for anything else,
// what the system answers.
LRESULT AnswerImageObjectRequest(HWND window, WPARAM wParam, LPARAM lParam, PictureDescriber describe);

// Tells screen readers that the picture `window` shows has changed, so that
// they read its description again.
void NotifyPictureChanged(HWND window);

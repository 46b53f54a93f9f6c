// The layer's own window classes (forms, holders, bevels, image controls),
// each registered the first time a window of it is made.
#pragma once

#include <windows.h>

// A class of `name` whose windows run `procedure`, belong to this program and
// show the arrow cursor; the caller adds what else its windows need, then
// registers it.
inline WNDCLASSEXW WindowClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return windowClass;
}

// Starting Windows's windowing for the application, and its message loop.
#include "platform/ui/Application.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/MessageLoop.h"

// Windows's windowing starts with the process: there is nothing to hold.
class TApplicationPeer {};

void TApplicationPeerEnd::operator()(TApplicationPeer* peer) const { delete peer; }

void TApplication::Initialize()
{
    // Before any window exists, as the manifest says it too.
    BecomeDpiAware();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    ::InitCommonControlsEx(&controls);
}

void TApplication::RunMessageLoop()
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
}

void TApplication::EndMessageLoop() { ::PostQuitMessage(0); }

// The windows that hold controls, a form's client area and a panel: they
// paint their background and hand their controls' messages to the controls.
#include "platform/ui/win32/Holders.h"

#include "platform/graphics/Exceptions.h"
#include "platform/ui/win32/BusyCursor.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/WindowClass.h"
#include "platform/ui/win32/WindowCreation.h"

namespace {

constexpr wchar_t ClientClassName[] = L"KalvoshClientArea";
constexpr wchar_t PanelClassName[] = L"KalvoshPanel";

void FillBackground(HWND window, HDC dc)
{
    RECT area;
    ::GetClientRect(window, &area);
    // A window without a peer is filled with clBtnFace, the colour a peer starts with.
    const auto* holder = static_cast<THolderPeer*>(PeerOf(window));
    ::FillRect(dc, &area, BrushOf(holder ? holder->Color() : clBtnFace));
}

// A lowered outer bevel around a raised inner one: the edge Windows calls etched.
void PaintPanelBevels(HWND window)
{
    PAINTSTRUCT paint;
    // BeginPaint sends WM_ERASEBKGND when an erase is due, so the colour is down before the bevels
    // are drawn over it.
    HDC dc = ::BeginPaint(window, &paint);
    RECT area;
    ::GetClientRect(window, &area);
    ::DrawEdge(dc, &area, EDGE_ETCHED, BF_RECT);
    ::EndPaint(window, &paint);
}

LRESULT CALLBACK HolderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ForwardToControl(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND: FillBackground(window, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_SETCURSOR:
        if (SetWaitCursorIfShown()) return TRUE;
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A panel is a client area that also draws its bevels.
LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return HolderProcedure(window, message, wParam, lParam);
    PaintPanelBevels(window);
    return 0;
}

// Registered on first use.
void RegisterHolderClasses()
{
    static const bool registered = [] {
        const WNDCLASSEXW client = WindowClass(ClientClassName, HolderProcedure);
        ::RegisterClassExW(&client);
        const WNDCLASSEXW panel = WindowClass(PanelClassName, PanelProcedure);
        ::RegisterClassExW(&panel);
        return true;
    }();
    (void)registered;
}

HWND CreateHolderWindow(const wchar_t* className, DWORD style, HWND parent)
{
    RegisterHolderClasses();
    HWND window = ::CreateWindowExW(WS_EX_CONTROLPARENT, className, L"",
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | style, 0, 0, 0, 0, parent, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (!window) ThrowWindowNotCreated(className);
    return window;
}

}  // namespace

void THolderPeer::SetColor(TColor color)
{
    // The repaint must include an erase, as the colour is painted only there.
    color_ = color;
    ::InvalidateRect(Window(), nullptr, TRUE);
}

HWND CreateClientWindow(HWND frame) { return CreateHolderWindow(ClientClassName, 0, frame); }

HWND CreatePanelWindow(const TControlPeer& parent)
{
    return CreateHolderWindow(PanelClassName, WS_CLIPSIBLINGS, parent.Window());
}

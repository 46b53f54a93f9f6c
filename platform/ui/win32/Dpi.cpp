// Scaling the designed sizes, pixels at 96 dots per inch, to each screen's
// DPI, through functions looked up where Windows has them.
#include "platform/ui/win32/Dpi.h"

namespace {

// The functions that know each screen's DPI came with Windows 10; they are
// looked up, so that the program still starts where one is missing, and
// scales nothing there.
template <class Function>
Function FromUser32(const char* name)
{
    // The handle adds no reference to user32.dll, so none is released.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SetAwarenessFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);

}  // namespace

void BecomeDpiAware()
{
    if (const auto setAwareness = FromUser32<SetAwarenessFunction>("SetProcessDpiAwarenessContext"))
        setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT DpiOf(HWND window)
{
    static const auto getDpi = FromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    // GetDpiForWindow gives 0 for an invalid window, which then counts as 96 too.
    const UINT dpi = getDpi && window ? getDpi(window) : 0;
    return dpi ? dpi : DesignDpi;
}

// MulDiv keeps a 64-bit product: 13 at 144 DPI is 19.5, rounded to 20.
int ScaledToDpi(int designed, UINT dpi) { return ::MulDiv(designed, static_cast<int>(dpi), DesignDpi); }

RECT ScaledToDpi(const RECT& designed, UINT dpi)
{
    // Edges are scaled, not widths, so rectangles sharing an edge still meet.
    return {ScaledToDpi(designed.left, dpi), ScaledToDpi(designed.top, dpi), ScaledToDpi(designed.right, dpi),
            ScaledToDpi(designed.bottom, dpi)};
}

void AdjustFrameForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi)
{
    static const auto adjust = FromUser32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjust)
        adjust(&rect, style, menu, exStyle, dpi);
    else
        ::AdjustWindowRectEx(&rect, style, menu, exStyle);
}

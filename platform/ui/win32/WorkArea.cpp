// The work areas of Windows's screens, and places in them by the shared
// arithmetic of Geometry.h.
#include "platform/ui/win32/WorkArea.h"

#include "platform/ui/Geometry.h"

namespace {

// Finds the work area of the screen a window or a point is on, and places windows within such an
// area. A placement turns the RECT's edges into an origin and a size, lets the shared arithmetic
// choose the spot and turns the answer back. Centring ends in WholeIn too, so an oversized window
// follows one rule.
RECT WorkAreaOfMonitor(HMONITOR monitor)
{
    MONITORINFO information{};
    // GetMonitorInfoW fails unless cbSize is set before the call.
    information.cbSize = sizeof information;
    ::GetMonitorInfoW(monitor, &information);
    return information.rcWork;
}

PixelRect ToPixelRect(const RECT& rect)
{
    // Edges 100, 50, 900, 650 become 100, 50 with size 800 x 600.
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
            static_cast<int>(rect.bottom - rect.top)};
}

}  // namespace

RECT WorkAreaOf(HWND window) { return WorkAreaOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)); }

RECT WorkAreaAt(POINT point) { return WorkAreaOfMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

POINT CentredIn(const RECT& area, SIZE size)
{
    const PixelPoint centred = CentredOn(ToPixelRect(area), static_cast<int>(size.cx), static_cast<int>(size.cy));
    return WholeIn(area, {centred.x, centred.y}, size);
}

POINT WholeIn(const RECT& area, POINT place, SIZE size)
{
    const PixelRect window{static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(size.cx),
                           static_cast<int>(size.cy)};
    const PixelPoint whole = WholeIn(ToPixelRect(area), window);
    return {whole.x, whole.y};
}

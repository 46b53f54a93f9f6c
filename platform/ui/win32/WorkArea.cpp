#include "platform/ui/win32/WorkArea.h"

#include <algorithm>

namespace {

RECT WorkAreaOfMonitor(HMONITOR monitor)
{
    MONITORINFO information{};
    information.cbSize = sizeof information;
    ::GetMonitorInfoW(monitor, &information);
    return information.rcWork;
}

// A span of `length` from `start`, moved as little as it takes to lie within
// the area from `areaStart` over `areaLength`. One longer than the area starts
// where the area does: its start (the title bar, the menu bar) is then on the
// screen, and as much of the rest as the area holds.
LONG Within(LONG start, LONG length, LONG areaStart, LONG areaLength)
{
    if (length > areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

RECT WorkAreaOf(HWND window) { return WorkAreaOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)); }

RECT WorkAreaAt(POINT point) { return WorkAreaOfMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

POINT CentredIn(const RECT& area, SIZE size)
{
    const POINT centred{area.left + (area.right - area.left - size.cx) / 2,
                        area.top + (area.bottom - area.top - size.cy) / 2};
    return WholeIn(area, centred, size);
}

POINT WholeIn(const RECT& area, POINT place, SIZE size)
{
    return {Within(place.x, size.cx, area.left, area.right - area.left),
            Within(place.y, size.cy, area.top, area.bottom - area.top)};
}

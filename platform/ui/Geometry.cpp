// The arithmetic of rectangles and window places, the same on every back end.
#include "platform/ui/Geometry.h"

#include <algorithm>

namespace {

// Where a span of `length` that starts at `start` goes to lie within the area
// from `areaStart` over `areaLength`: as little moved as that takes; one
// longer than the area starts where the area does.
int Within(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelPoint CentredOn(const PixelRect& area, int width, int height)
{
    return {area.left + (area.width - width) / 2, area.top + (area.height - height) / 2};
}

PixelPoint WholeIn(const PixelRect& area, const PixelRect& window)
{
    return {Within(window.left, window.width, area.left, area.width),
            Within(window.top, window.height, area.top, area.height)};
}

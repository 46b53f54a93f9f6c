// Rectangles of whole pixels, and where a window goes in an area of the
// screen: the arithmetic every back end places pictures and windows with.
//
// Shared: all of it is defined in platform/ui/Geometry.cpp.
#pragma once

// A rectangle of whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The pixels both rectangles cover; empty when they do not meet.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// Where a window of `width` x `height` goes to lie centred on `area`.
PixelPoint CentredOn(const PixelRect& area, int width, int height);

// Where `window` goes to lie whole in `area`: moved as little as that takes.
// Across or down, a window larger than the area starts at the area's left or
// top edge: no place shows all of it, and there its start (the title bar, the
// menu bar) and as much of the rest as the area holds are on the screen.
PixelPoint WholeIn(const PixelRect& area, const PixelRect& window);

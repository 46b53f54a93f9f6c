// Where windows go on the screen: the work area of a screen (without the
// taskbar), and places within it.
#pragma once

#include <windows.h>

// The work area of the screen that holds most of the window.
RECT WorkAreaOf(HWND window);
// The work area of the screen that holds the point, or the nearest one.
RECT WorkAreaAt(POINT point);

// The place of a window of `size` centred in the area; across or down, one
// larger than the area starts at its edge, as WholeIn puts it.
POINT CentredIn(const RECT& area, SIZE size);
// Where a window of `size` at `place` goes to lie whole in the area: moved as
// little as that takes. Across or down, one larger than the area starts at the
// area's left or top edge, so that a window that fits nowhere has its
// top-left corner at the area's.
POINT WholeIn(const RECT& area, POINT place, SIZE size);

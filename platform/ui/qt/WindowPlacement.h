// Where a window goes on the screen, by its outer frame. Qt learns a window's
// frame only once the window manager has put one around it, so a window about
// to be mapped is placed by the frame it is expected to get: the one the
// window manager put around it before, else around the program's other
// windows. The window manager then puts the frame, not the client area, at the
// place asked.
#pragma once

class QWidget;

// Places the frame of a window about to be mapped at left, top.
void PlaceFrameAt(QWidget& window, int left, int top);

// The same, except that a window that fits on the screen but would be cut
// there moves just enough to be whole. Across or down, a window larger than
// the screen starts at the screen's left or top edge (of its area without
// the panels): one that fits nowhere has its top-left corner at the area's.
void PlaceFrameWholeAt(QWidget& window, int left, int top);

// Places the frame of a window about to be mapped in the middle of the
// screen; across or down, one larger than the screen at its edge.
void PlaceFrameAtScreenCentre(QWidget& window);

// Places the frame of a window about to be mapped in the middle of the frame
// of `owner`, kept whole on the screen as PlaceFrameWholeAt does.
void PlaceFrameCentredOn(QWidget& window, const QWidget& owner);

// True once the window manager has put its frame around the window.
bool FrameKnown(const QWidget& window);

// Moves a mapped window whose frame is known just enough to be whole on the
// screen, as PlaceFrameWholeAt does; one already whole stays where it is.
void KeepFrameWhole(QWidget& window);

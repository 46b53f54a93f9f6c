// A horizontal scroll bar that behaves as on Windows: it takes the keyboard
// focus in tab order; Right and Down add SmallChange, Left and Up take it
// away; Page Down adds LargeChange, Page Up takes it away; Home and End go to
// Min and Max; a click in the trough moves by LargeChange towards the click,
// and held there it repeats, as a held arrow button does, until the thumb
// reaches the pointer.
//
// Shared, in platform/ui/ScrollBar.cpp: the settings, the range they give and
// how far each step goes. Each back end supplies the bar itself, marked below.
#pragma once

#include "platform/ui/Controls.h"

// The steps a user takes with the keys, the arrow buttons and the trough.
enum class TScrollStep {
    LineBack,  // Left, Up, the left arrow: SmallChange back
    LineOn,    // Right, Down, the right arrow: SmallChange on
    PageBack,  // Page Up, the trough before the thumb: LargeChange back
    PageOn,    // Page Down, the trough after the thumb: LargeChange on
    ToMin,     // Home
    ToMax,     // End
};

class TScrollBar : public TControl {
public:
    explicit TScrollBar(TControlPeer& parent);  // back end

    int Min() const { return min_; }
    int Max() const { return max_; }
    // A PageSize above 0 sizes the thumb to that share of the range, and the
    // highest position becomes Max - PageSize + 1.
    int PageSize() const { return pageSize_; }
    void SetParams(int min, int max, int pageSize);
    // Back end: the thumb's place; a position outside the range is moved inside.
    int Position() const;
    void SetPosition(int position);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int change);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int change) { largeChange_ = change; }

    // Where the step goes from the current position; SetPosition then moves
    // it inside the range.
    int PositionAfter(TScrollStep step) const;

    // Raised on every change of position, each step of a thumb drag included.
    TNotifyEvent OnChange;

private:
    // The highest position the settings allow.
    int HighestPosition() const;
    // How much of the range the thumb shows: PageSize, at most the whole
    // range; 0 without a page size, for the smallest thumb the bar draws.
    int ThumbSize() const;
    // Back end: hands the settings the bar draws and steps by to it.
    void ApplySettings();

    int min_ = 0;
    int max_ = 100;
    int pageSize_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

// What the scroll bar decides the same on every back end: its settings, kept
// sound, and the range of positions they give.
#include "platform/ui/ScrollBar.h"

#include <algorithm>

void TScrollBar::SetParams(int min, int max, int pageSize)
{
    min_ = min;
    max_ = std::max(min, max);
    pageSize_ = std::max(0, pageSize);
    ApplySettings();
}

void TScrollBar::SetSmallChange(int change)
{
    smallChange_ = change;
    ApplySettings();
}

int TScrollBar::HighestPosition() const { return pageSize_ > 0 ? std::max(min_, max_ - pageSize_ + 1) : max_; }

// What the scroll bar decides the same on every back end: its settings, kept
// sound, the range of positions they give and how far each step goes.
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

int TScrollBar::ThumbSize() const { return std::min(pageSize_, max_ - min_ + 1); }

int TScrollBar::PositionAfter(TScrollStep step) const
{
    switch (step) {
    case TScrollStep::LineBack: return Position() - smallChange_;
    case TScrollStep::LineOn: return Position() + smallChange_;
    case TScrollStep::PageBack: return Position() - largeChange_;
    case TScrollStep::PageOn: return Position() + largeChange_;
    case TScrollStep::ToMin: return min_;
    case TScrollStep::ToMax: return max_;
    }
    return Position();
}

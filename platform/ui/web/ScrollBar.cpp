// The scroll bar, a control of the page's own (Page.js draws and steps it);
// the range and the position are kept here.
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/web/WebPeers.h"

TScrollBar::TScrollBar(TControlPeer& parent)
    : TControl(std::make_unique<TControlPeer>(dom::MakeControl(parent.Element(), "scrollbar"), &parent))
{
    ApplySettings();
    dom::Listen(ElementOf(*this), [this](dom::Event event, int value) {
        if (event == dom::Event::ScrollTo) SetPosition(value);
        if (event == dom::Event::StepSmall) SetPosition(Position() + value * SmallChange());
        if (event == dom::Event::StepLarge) SetPosition(Position() + value * LargeChange());
    });
}

// A position the new range leaves out moves inside it, as a change.
void TScrollBar::ApplySettings()
{
    if (const int inside = std::clamp(Peer().position, min_, HighestPosition()); inside != Peer().position) {
        Peer().position = inside;
        Fire(OnChange);
    }
    dom::SetScrollBar(ElementOf(*this), min_, max_, pageSize_, Peer().position);
}

int TScrollBar::Position() const { return Peer().position; }

void TScrollBar::SetPosition(int position)
{
    const int clamped = std::clamp(position, min_, HighestPosition());
    if (clamped == Peer().position) return;
    Peer().position = clamped;
    ApplySettings();
    Fire(OnChange);
}

// The scroll bar on Windows: the system's own SCROLLBAR control, which asks
// its parent for every move.
#include "platform/ui/ScrollBar.h"

#include <windows.h>

#include <algorithm>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

// The system's own scroll bar control. It draws itself, takes the focus in
// tab order and turns the arrow buttons, trough clicks (repeated while held,
// until the thumb reaches the pointer), thumb drags and keys (Left, Up, Right,
// Down, Page Up, Page Down, Home, End) into requests to its parent, which
// hands them here (WM_HSCROLL). It moves only when told to: each request
// sets the position it asks for.
class ScrollBarPeer final : public TControlPeer {
public:
    ScrollBarPeer(const TControlPeer& parent, TScrollBar& bar)
        : TControlPeer(CreateControlWindow(L"SCROLLBAR", WS_TABSTOP | SBS_HORZ, parent), parent), bar_(bar)
    {
    }

    void Scroll(WORD request) override
    {
        switch (request) {
        case SB_LINELEFT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::LineBack)); break;
        case SB_LINERIGHT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::LineOn)); break;
        case SB_PAGELEFT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::PageBack)); break;
        case SB_PAGERIGHT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::PageOn)); break;
        case SB_LEFT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::ToMin)); break;
        case SB_RIGHT: bar_.SetPosition(bar_.PositionAfter(TScrollStep::ToMax)); break;
        case SB_THUMBTRACK:                                               // every step of a drag
        case SB_THUMBPOSITION: bar_.SetPosition(TrackPosition()); break;  // the drag's end
        default: break;                                                   // SB_ENDSCROLL
        }
    }

private:
    // Where the thumb is dragged to. WM_HSCROLL carries only 16 bits of it;
    // the control keeps all 32.
    int TrackPosition() const
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(Window(), SB_CTL, &info);
        return info.nTrackPos;
    }

    TScrollBar& bar_;
};

// A focused bar blinks its thumb: the control shows a caret over it, made
// where the thumb is when the focus comes. Wine leaves the caret there when
// the position changes, so it blinks where the thumb was; it is moved with
// the thumb here. Where the control marks the thumb otherwise there is no
// caret to move.
void KeepFocusMarkOnThumb(HWND window)
{
    if (::GetFocus() != window) return;
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (::GetScrollBarInfo(window, OBJID_CLIENT, &info)) ::SetCaretPos(info.xyThumbTop + 1, 1);
}

int PositionOf(HWND window)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    ::GetScrollInfo(window, SB_CTL, &info);
    return info.nPos;
}

}  // namespace

TScrollBar::TScrollBar(TControlPeer& parent) : TControl(std::make_unique<ScrollBarPeer>(parent, *this)) { ApplySettings(); }

// The system's range is the same as ours: with a page size above 0 its
// highest position is Max - PageSize + 1, and it sizes the thumb to that share
// of the range. A position that falls outside the new range is moved inside,
// which is a change of position too.
void TScrollBar::ApplySettings()
{
    const int before = Position();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = min_;
    info.nMax = max_;
    info.nPage = static_cast<UINT>(ThumbSize());
    ::SetScrollInfo(WindowOf(*this), SB_CTL, &info, TRUE);
    KeepFocusMarkOnThumb(WindowOf(*this));
    if (Position() != before) Fire(OnChange);
}

int TScrollBar::Position() const { return PositionOf(WindowOf(*this)); }

void TScrollBar::SetPosition(int position)
{
    position = std::clamp(position, min_, HighestPosition());
    if (position == Position()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = position;
    ::SetScrollInfo(WindowOf(*this), SB_CTL, &info, TRUE);
    KeepFocusMarkOnThumb(WindowOf(*this));
    Fire(OnChange);
}

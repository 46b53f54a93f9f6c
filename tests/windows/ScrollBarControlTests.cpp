// The scroll bar on Windows: the system's control turns keys, clicks and
// drags into requests, which move the position as they ask and raise a change
// for every step.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

// The threshold dialog's bar, where it has it.
class TBarForm : public TForm {
public:
    TScrollBar* Bar = nullptr;
    void BarChange() { positions.push_back(Bar->Position()); }
    std::vector<int> positions;
    static const TFormDescription<TBarForm> Description;
};

using D = TFormDescription<TBarForm>;
const D TBarForm::Description = {
    .Caption = "Bar",
    .ClientWidth = 314,
    .ClientHeight = 120,
    .Position = poDesigned,
    .Left = 0,
    .Top = 0,
    .Controls = {
        D::ScrollBar{.Name = &TBarForm::Bar, .Left = 24, .Top = 40, .Width = 217, .Height = 25,
                     .Settings = {.Min = 0, .Max = 255, .PageSize = 0, .Position = 128, .SmallChange = 1,
                                  .LargeChange = 1, .TabOrder = 0, .OnChange = &TBarForm::BarChange}},
    },
};

void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

class ScrollBarControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Application.CreateForm(form);
        form->Show();
        PumpMessages();
        bar = WindowOf(*form->Bar);
    }
    void TearDown() override { Application.DestroyForms(); }

    // Starts from `position` with no change recorded.
    void StartAt(int position)
    {
        form->Bar->SetPosition(position);
        form->positions.clear();
    }

    // The thumb's span along the bar and the bar's middle, in its client coordinates.
    struct Thumb {
        int left, right, middle;
    };
    Thumb ThumbOf() const
    {
        SCROLLBARINFO info{};
        info.cbSize = sizeof(info);
        ::GetScrollBarInfo(bar, OBJID_CLIENT, &info);
        return {info.xyThumbTop, info.xyThumbBottom, (info.rcScrollBar.bottom - info.rcScrollBar.top) / 2};
    }

    TBarForm* form = nullptr;
    HWND bar = nullptr;
};

}  // namespace

// What each request the parent hands on does, from a given position: steps of
// SmallChange and LargeChange, the ends, and never past Max - PageSize + 1.
TEST_F(ScrollBarControlTest, EachRequestMovesThePositionAsItAsks)
{
    struct Case {
        const char* name;
        WORD request;
        int pageSize, smallChange, largeChange, from, to;
    };
    const Case cases[] = {
        {"line right", SB_LINERIGHT, 0, 1, 1, 128, 129},
        {"line left", SB_LINELEFT, 0, 1, 1, 128, 127},
        {"line right by 5", SB_LINERIGHT, 0, 5, 1, 128, 133},
        {"page right", SB_PAGERIGHT, 0, 1, 10, 128, 138},
        {"page left", SB_PAGELEFT, 0, 1, 10, 128, 118},
        {"to the left end", SB_LEFT, 0, 1, 1, 128, 0},
        {"to the right end", SB_RIGHT, 0, 1, 1, 128, 255},
        {"past the right end", SB_LINERIGHT, 0, 1, 1, 255, 255},
        {"past the left end", SB_PAGELEFT, 0, 1, 10, 5, 0},
        {"to the right end of a paged bar", SB_RIGHT, 16, 1, 1, 128, 240},
        {"past the right end of a paged bar", SB_PAGERIGHT, 16, 1, 10, 235, 240},
        {"end of a scroll", SB_ENDSCROLL, 0, 1, 1, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Bar->SetParams(0, 255, c.pageSize);
        form->Bar->SetSmallChange(c.smallChange);
        form->Bar->SetLargeChange(c.largeChange);
        StartAt(c.from);
        ::SendMessageW(::GetParent(bar), WM_HSCROLL, MAKEWPARAM(c.request, 0), reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(form->Bar->Position(), c.to);
        EXPECT_EQ(form->positions, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
    }
}

// The system's control takes the keys itself and asks its parent for the
// same steps as on Windows.
TEST_F(ScrollBarControlTest, TheKeysOfTheSystemsControlArriveAsItsRequests)
{
    form->Bar->SetLargeChange(10);
    struct Case {
        const char* name;
        WPARAM key;
        int to;
    };
    const Case cases[] = {
        {"Left", VK_LEFT, 127}, {"Up", VK_UP, 127},         {"Right", VK_RIGHT, 129}, {"Down", VK_DOWN, 129},
        {"Page Up", VK_PRIOR, 118}, {"Page Down", VK_NEXT, 138}, {"Home", VK_HOME, 0},    {"End", VK_END, 255},
    };
    ::SetFocus(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(128);
        ::SendMessageW(bar, WM_KEYDOWN, c.key, 1);
        ::SendMessageW(bar, WM_KEYUP, c.key, 0xC0000001);
        PumpMessages();
        EXPECT_EQ(form->Bar->Position(), c.to);
        EXPECT_EQ(form->positions, std::vector<int>{c.to});
    }
}

// SetPosition moves inside the range and raises a change only when the
// position changes; a narrower range that moves it raises one too.
TEST_F(ScrollBarControlTest, SetPositionAndNewRangesRaiseAChangeOnlyWhenThePositionMoves)
{
    StartAt(128);
    form->Bar->SetPosition(300);
    form->Bar->SetPosition(255);
    form->Bar->SetPosition(-4);
    form->Bar->SetParams(10, 100, 0);
    form->Bar->SetParams(10, 100, 41);
    form->Bar->SetPosition(80);
    EXPECT_EQ(form->positions, (std::vector<int>{255, 0, 10, 60}));
    EXPECT_EQ(form->Bar->Position(), 60);
}

// Dragging the thumb changes the position at every step of the drag, each
// change raised while the mouse button is still down.
TEST_F(ScrollBarControlTest, DraggingTheThumbRaisesAChangeAtEveryStep)
{
    StartAt(0);
    const Thumb thumb = ThumbOf();
    const int from = (thumb.left + thumb.right) / 2;
    ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, thumb.middle));
    const int steps[] = {3, 6, 9, 30, 60};
    for (const int step : steps) ::PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from + step, thumb.middle));
    ::PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(from + 60, thumb.middle));
    PumpMessages();
    ASSERT_EQ(form->positions.size(), std::size(steps)) << "one change for each step";
    for (std::size_t i = 1; i < form->positions.size(); ++i) EXPECT_GT(form->positions[i], form->positions[i - 1]);
    EXPECT_EQ(form->Bar->Position(), form->positions.back());
    EXPECT_GT(form->Bar->Position(), 60);
}

// Held in the trough, a click pages again and again, until the thumb reaches
// the pointer, and there it stops.
TEST_F(ScrollBarControlTest, AClickHeldInTheTroughPagesUntilTheThumbReachesThePointer)
{
    form->Bar->SetLargeChange(10);
    StartAt(20);
    const Thumb thumb = ThumbOf();
    RECT client;
    ::GetClientRect(bar, &client);
    const int pointer = client.right * 3 / 4;
    ASSERT_GT(pointer, thumb.right);
    POINT onScreen{pointer, thumb.middle};
    ::ClientToScreen(bar, &onScreen);
    ::SetCursorPos(onScreen.x, onScreen.y);

    // The button is let go from another thread once the thumb has held still
    // under the pointer for a few repeats; the press runs the control's own
    // loop on this one.
    std::atomic<bool> reached = false;
    std::thread release([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const Thumb now = ThumbOf();
            if (now.left <= pointer && pointer < now.right) {
                reached = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several repeats' time, to see it stay
        ::PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(pointer, thumb.middle));
    });
    ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pointer, thumb.middle));
    PumpMessages();  // returns when the control's loop has seen the button let go
    release.join();
    PumpMessages();
    EXPECT_TRUE(reached) << "the thumb did not reach the pointer";
    ASSERT_GE(form->positions.size(), 3u) << "the press did not repeat";
    for (std::size_t i = 0; i < form->positions.size(); ++i) EXPECT_EQ(form->positions[i], 30 + 10 * static_cast<int>(i));
    const Thumb last = ThumbOf();
    EXPECT_TRUE(last.left <= pointer && pointer < last.right) << "the thumb went past the pointer";
}

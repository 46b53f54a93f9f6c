// The threshold dialog where Windows decides what shows: it stays on top of
// the main window without disabling it, and a held trough repeats until the
// thumb is under the pointer, the preview following each step. The scenarios
// every system shares are in tests/scenarios/ThresholdScenarios.cpp.
#include <string>
#include <utility>

#include "tests/windows/FormsFixture.h"

namespace {

HWND Dialog() { return WindowOf(*OKThresholdDlg); }
HWND Bar() { return WindowOf(*OKThresholdDlg->ScrollBar1); }
// Both asked of the bar by message, which its thread answers even inside a
// modal loop (the bar's own, while its button is held).
int BarPosition() { return static_cast<int>(::SendMessageW(Bar(), SBM_GETPOS, 0, 0)); }

// The thumb's left and right edges, in the bar's client area.
std::pair<int, int> Thumb()
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ::SendMessageW(Bar(), SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.xyThumbTop, info.xyThumbBottom};
}

std::vector<int> Preview() { return LevelsOf(OKThresholdDlg->Image1->Picture().Bitmap()); }

class ThresholdTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        OpenGreyed();
    }
};

}  // namespace

TEST_F(ThresholdTest, TheDialogStaysOnTopWithTheMainWindowEnabled)
{
    bool mainWindowEnabled = false;
    Drive([&](Hands& hands) {
        hands.Menu('P', 'T');
        hands.WaitUntil([] { return ::IsWindowVisible(Dialog()) && ::GetForegroundWindow() == Dialog(); },
                        "the threshold dialog in front");
        mainWindowEnabled = ::IsWindowEnabled(MainWindow());
    });
    EXPECT_TRUE(mainWindowEnabled);
    EXPECT_TRUE(::GetWindowLongW(Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    ShowAndActivate(*Form1);
    Choose('P', 'G');
    EXPECT_TRUE(OKThresholdDlg->Visible());
    EXPECT_TRUE(IsAbove(Dialog(), MainWindow()));
}

// Held a little right of the thumb, the thumb walks there one step at a time
// (about 20 a second) and stops under the pointer, the preview following each
// step. While the bar runs its own loop, the thumb is found from the
// position: asked of the bar then, Wine's control stops repeating.
TEST_F(ThresholdTest, AHeldTroughRepeatsToThePointer)
{
    Choose('P', 'T');
    user->Press(Key::Tab);
    user->Press(Key::Tab);
    ASSERT_EQ(::GetFocus(), Bar());
    const int middle = OKThresholdDlg->ScrollBar1->Height() / 2;
    const auto [left, right] = Thumb();
    const SIZE bar = ClientSizeOf(Bar());
    const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    const int thumbWidth = right - left;
    const auto thumbLeftAt = [&](int position) {
        return arrow + ((bar.cx - 2 * arrow - thumbWidth) * position + 127) / 255;
    };
    ASSERT_NEAR(thumbLeftAt(BarPosition()), left, 1);
    const int target = right + 12;
    int reached = 0;
    Drive([&](Hands& hands) {
        hands.HoldAt(Bar(), {target, middle});
        hands.WaitUntil([&] { return thumbLeftAt(BarPosition()) + thumbWidth > target; },
                        "the thumb under the pointer");
        hands.OnGuiThread([&] {
            reached = OKThresholdDlg->ScrollBar1->Position();
            EXPECT_EQ(Preview(), Binarised(reached));
        });
        ::Sleep(300);  // several repeats' time, to see that the thumb stays
        hands.Release();
    });
    EXPECT_GT(reached, 140);
    EXPECT_EQ(OKThresholdDlg->ScrollBar1->Position(), BarPosition());
    EXPECT_EQ(ThresholdValue, BarPosition());
    EXPECT_EQ(TextOf(WindowOf(*OKThresholdDlg->Label1)), std::to_string(BarPosition()));
    EXPECT_EQ(Preview(), Binarised(BarPosition()));
    const auto [lastLeft, lastRight] = Thumb();
    EXPECT_LE(lastLeft, target);
    EXPECT_GT(lastRight, target);
}

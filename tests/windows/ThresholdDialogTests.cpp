// PROCESS > Thresholding and the threshold dialog: shown without a modal loop
// and on top, its preview following every step of the scroll bar (keys,
// trough clicks, a held trough, a dragged thumb), OK and Enter, Cancel and Esc.
#include <string>
#include <utility>

#include "tests/windows/FormsFixture.h"
#include "tests/windows/Pictures.h"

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
std::vector<int> Working() { return LevelsOf(Form1->Image2->Picture().Bitmap()); }

// The bar, the threshold, the value label and the preview all show `position`.
void ExpectShowing(int position)
{
    EXPECT_EQ(BarPosition(), position);
    EXPECT_EQ(OKThresholdDlg->ScrollBar1->Position(), position);
    EXPECT_EQ(ThresholdValue, position);
    EXPECT_EQ(TextOf(WindowOf(*OKThresholdDlg->Label1)), std::to_string(position));
    EXPECT_EQ(Preview(), Binarised(position));
}

class ThresholdTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        WriteBytes(Path("photo.bmp"), ColourFile());
        OpenTyped(Path("photo.bmp"));
        Choose('P', 'G');
        ASSERT_TRUE(GreyToneDone);
    }

    // PROCESS > Thresholding, then Tab until the scroll bar has the focus:
    // the dialog gives it back to the control that had it last.
    static void ThresholdingWithTheBarFocused()
    {
        Drive([](Hands& hands) {
            hands.Menu('P', 'T');
            hands.WaitUntil([] { return ::GetForegroundWindow() == Dialog() && ::IsChild(Dialog(), KeyboardFocus()); },
                            "the threshold dialog in front with the focus");
            for (int tab = 0; tab < 3 && KeyboardFocus() != Bar(); ++tab) {
                const HWND before = KeyboardFocus();
                hands.Press(VK_TAB);
                hands.WaitUntil([before] { return KeyboardFocus() && KeyboardFocus() != before; },
                                "the focus moved on by Tab");
            }
        });
        ASSERT_EQ(::GetFocus(), Bar()) << ClassOf(::GetFocus()) << " \"" << TextOf(::GetFocus()) << "\" has the focus";
    }
};

}  // namespace

TEST_F(ThresholdTest, TheDialogComesUpOnTopWithoutAModalLoopAndPreviewsAt128)
{
    bool mainWindowEnabled = false;
    Drive([&](Hands& hands) {
        hands.Menu('P', 'T');
        hands.WaitUntil([] { return ::IsWindowVisible(Dialog()) && ::GetForegroundWindow() == Dialog(); },
                        "the threshold dialog in front");
        mainWindowEnabled = ::IsWindowEnabled(MainWindow());
    });
    EXPECT_TRUE(mainWindowEnabled);
    EXPECT_TRUE(OKThresholdDlg->Visible());
    EXPECT_TRUE(::GetWindowLongW(Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(::GetFocus(), WindowOf(*OKThresholdDlg->OKBtn));
    ExpectShowing(128);  // 127 black, 128 white

    // The main window stays usable, and the dialog stays above it.
    ShowAndActivate(*Form1);
    Choose('P', 'G');
    EXPECT_TRUE(OKThresholdDlg->Visible());
    EXPECT_TRUE(IsAbove(Dialog(), MainWindow()));
    EXPECT_EQ(Working(), GreyLevels());  // the preview leaves the working picture alone

    // Thresholding again while the dialog is up brings it to the front.
    Drive([](Hands& hands) {
        hands.Menu('P', 'T');
        hands.WaitUntil([] { return ::GetForegroundWindow() == Dialog(); }, "the threshold dialog in front again");
    });
    ExpectShowing(128);
}

TEST_F(ThresholdTest, TabReachesTheBarWhoseKeysStepThePreview)
{
    Drive([](Hands& hands) {
        hands.Menu('P', 'T');
        hands.WaitUntil([] { return ::GetForegroundWindow() == Dialog(); }, "the threshold dialog in front");
        hands.Press(VK_TAB);
    });
    EXPECT_EQ(::GetFocus(), WindowOf(*OKThresholdDlg->CancelBtn));
    Drive([](Hands& hands) { hands.Press(VK_TAB); });
    ASSERT_EQ(::GetFocus(), Bar());

    const std::pair<WORD, int> steps[] = {
        {VK_RIGHT, 129}, {VK_DOWN, 130}, {VK_LEFT, 129}, {VK_UP, 128}, {VK_NEXT, 129},
        {VK_PRIOR, 128}, {VK_END, 255}, {VK_RIGHT, 255}, {VK_HOME, 0}, {VK_PRIOR, 0},
    };
    for (const auto& [key, expected] : steps) {
        SCOPED_TRACE("key " + std::to_string(key) + " to " + std::to_string(expected));
        Drive([key](Hands& hands) { hands.Press(key); });
        ExpectShowing(expected);
        EXPECT_TRUE(OKThresholdDlg->Visible());  // the keys are the bar's, not the buttons'
    }
    Drive([](Hands& hands) { hands.Press(VK_TAB); });
    EXPECT_EQ(::GetFocus(), WindowOf(*OKThresholdDlg->OKBtn));  // round again
}

TEST_F(ThresholdTest, TroughClicksStepByOneAndAHeldTroughRepeatsToThePointer)
{
    ThresholdingWithTheBarFocused();
    const int middle = OKThresholdDlg->ScrollBar1->Height() / 2;
    const auto [left, right] = Thumb();
    Drive([&](Hands& hands) { hands.ClickAt(Bar(), {right + 20, middle}); });
    ExpectShowing(129);
    Drive([&](Hands& hands) { hands.ClickAt(Bar(), {left - 20, middle}); });
    ExpectShowing(128);

    // Held a little right of the thumb, the thumb walks there one step at a
    // time (about 20 a second) and stops under the pointer, the preview
    // following each step. While the bar runs its own loop, the thumb is found
    // from the position: asked of the bar then, Wine's control stops
    // repeating.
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
    ExpectShowing(BarPosition());
    const auto [lastLeft, lastRight] = Thumb();
    EXPECT_LE(lastLeft, target);
    EXPECT_GT(lastRight, target);
}

TEST_F(ThresholdTest, TheThumbDraggedMovesThePreviewAtEveryStep)
{
    ThresholdingWithTheBarFocused();
    const int middle = OKThresholdDlg->ScrollBar1->Height() / 2;
    const auto [left, right] = Thumb();
    const int grip = (left + right) / 2;
    std::vector<int> positions;
    Drive([&](Hands& hands) {
        hands.HoldAt(Bar(), {grip, middle});
        for (int step = 1; step <= 4; ++step) {
            hands.MoveTo(Bar(), {grip + 12 * step, middle});
            hands.WaitUntil([&] { return BarPosition() > (positions.empty() ? 128 : positions.back()); },
                            "the thumb following the pointer");
            hands.OnGuiThread([&] {
                positions.push_back(OKThresholdDlg->ScrollBar1->Position());
                EXPECT_EQ(ThresholdValue, positions.back());
                EXPECT_EQ(Preview(), Binarised(positions.back()));
            });
        }
        hands.Release();
    });
    ASSERT_EQ(positions.size(), 4u);
    ExpectShowing(positions.back());
}

TEST_F(ThresholdTest, OkAndEnterCommitCancelAndEscLeaveTheWorkingPicture)
{
    struct Case {
        const char* name;
        bool commits;
        void (*close)(Hands&);
    };
    const Case cases[] = {
        {"OK clicked", true, [](Hands& hands) { hands.Click(WindowOf(*OKThresholdDlg->OKBtn)); }},
        {"Enter", true, [](Hands& hands) { hands.Press(VK_RETURN); }},
        {"Cancel clicked", false, [](Hands& hands) { hands.Click(WindowOf(*OKThresholdDlg->CancelBtn)); }},
        {"Esc", false, [](Hands& hands) { hands.Press(VK_ESCAPE); }},
    };
    int position = 128;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose('P', 'G');  // the grey image again, after a commit
        ThresholdingWithTheBarFocused();
        ExpectShowing(position);  // the last position, kept from the last use
        Drive([&](Hands& hands) {
            for (int i = 0; i < 5; ++i) hands.Press(VK_RIGHT);
            c.close(hands);
        });
        position += 5;
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_EQ(ThresholdValue, position);
        EXPECT_EQ(Working(), c.commits ? Binarised(position) : GreyLevels());
        EXPECT_EQ(TextOf(WindowOf(*OKThresholdDlg->Label1)), std::to_string(position));
    }
}

// After OK, the preview shows the committed binary image at every threshold
// from 1 to 255.
TEST_F(ThresholdTest, AfterOkThePreviewShowsTheCommittedImage)
{
    ThresholdingWithTheBarFocused();
    Drive([](Hands& hands) { hands.Press(VK_RETURN); });
    ThresholdingWithTheBarFocused();
    Drive([](Hands& hands) { hands.Press(VK_END); });
    EXPECT_EQ(Preview(), Binarised(128));
    Drive([](Hands& hands) { hands.Press(VK_HOME); });
    EXPECT_EQ(Preview(), Binarised(0));
}

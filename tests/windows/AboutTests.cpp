// HELP > About: the about box, shown without a modal loop, hidden by OK or
// Enter and not by Esc, and back where the user left it.
#include "tests/windows/FormsFixture.h"

namespace {

HWND Box() { return WindowOf(*AboutBox); }

POINT Middle(const RECT& frame) { return {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}; }

}  // namespace

TEST_F(FormsTest, AboutShowsTheBoxWithItsTextsBesideAUsableMainWindow)
{
    Choose('H', 'A');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_EQ(::GetForegroundWindow(), Box());
    EXPECT_TRUE(::IsWindowEnabled(MainWindow()));
    EXPECT_EQ(TextOf(Box()), "About");
    const SIZE client = ClientSizeOf(Box());
    EXPECT_EQ(client.cx, 354);
    EXPECT_EQ(client.cy, 236);
    EXPECT_FALSE(::GetWindowLongW(Box(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Centred on the screen the first time.
    const POINT middle = Middle(FrameOf(Box()));
    EXPECT_NEAR(middle.x, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR(middle.y, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    const std::pair<TLabel*, const char*> texts[] = {
        {AboutBox->ProductName, "Orvelin\u3000\u3000"},
        {AboutBox->Copyright, "範例一：開啟BMP檔"},
        {AboutBox->Comments, "二元化   "},
        {AboutBox->Version, "版本 1.0      "},
        {AboutBox->Label3, "日期：2004-08-24        "},
    };
    for (const auto& [label, text] : texts) {
        EXPECT_EQ(TextOf(WindowOf(*label)), text);
        EXPECT_TRUE(::IsWindowVisible(WindowOf(*label))) << text;
    }
    EXPECT_EQ(TextOf(WindowOf(*AboutBox->OKButton)), "OK");

    // The main window's menu works while the box is up.
    ShowAndActivate(*Form1);
    SeenBox box = ChooseAndReadBox('P', 'G');
    EXPECT_EQ(box.text, "You need to load an image first!");
    EXPECT_TRUE(AboutBox->Visible());
}

TEST_F(FormsTest, EscLeavesTheAboutBoxUpEnterAndOkHideIt)
{
    struct Case {
        const char* name;
        void (*press)(Hands&);
        bool hides;
    };
    const Case cases[] = {
        {"Esc", [](Hands& hands) { hands.Press(VK_ESCAPE); }, false},
        {"Enter", [](Hands& hands) { hands.Press(VK_RETURN); }, true},
        {"OK clicked", [](Hands& hands) { hands.Click(WindowOf(*AboutBox->OKButton)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAndActivate(*Form1);
        Drive([&](Hands& hands) {
            hands.Menu('H', 'A');
            hands.WaitUntil([] { return ::GetForegroundWindow() == Box(); }, "the about box in front");
            c.press(hands);
        });
        EXPECT_EQ(AboutBox->Visible(), !c.hides);
    }
}

// The user drags the box by its caption; hidden and shown again, it comes
// back there, not centred again.
TEST_F(FormsTest, TheAboutBoxComesBackWhereItWasLeft)
{
    Choose('H', 'A');
    const RECT first = FrameOf(Box());
    POINT caption{(first.left + first.right) / 2, first.top + ::GetSystemMetrics(SM_CYFRAME) +
                                                     ::GetSystemMetrics(SM_CYCAPTION) / 2};
    ::ScreenToClient(Box(), &caption);
    Drive([&](Hands& hands) {
        hands.HoldAt(Box(), caption);
        hands.MoveTo(Box(), {caption.x + 40, caption.y + 10});
        hands.MoveTo(Box(), {caption.x + 80, caption.y + 30});
        hands.Release();
        hands.WaitUntil([&] { return FrameOf(Box()).left != first.left; }, "the box moved");
    });
    const RECT moved = FrameOf(Box());
    EXPECT_EQ(moved.left, first.left + 80);
    EXPECT_EQ(moved.top, first.top + 30);
    Drive([](Hands& hands) { hands.Press(VK_RETURN); });
    ASSERT_FALSE(AboutBox->Visible());
    ShowAndActivate(*Form1);
    Choose('H', 'A');
    const RECT again = FrameOf(Box());
    EXPECT_EQ(again.left, moved.left);
    EXPECT_EQ(again.top, moved.top);
}

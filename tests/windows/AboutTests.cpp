// HELP > About: the about box, shown without a modal loop, hidden by OK or
// Enter and not by Esc.
#include "tests/windows/FormsFixture.h"

namespace {

HWND Box() { return WindowOf(*AboutBox); }

// How many of the control's pixels the screen shows in the colour.
int PixelsIn(HWND control, COLORREF colour)
{
    const SIZE size = ClientSizeOf(control);
    const HDC dc = ::GetDC(control);
    int count = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) count += ::GetPixel(dc, x, y) == colour;
    ::ReleaseDC(control, dc);
    return count;
}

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
    // The rights line is written in blue, the other lines are not.
    EXPECT_GT(PixelsIn(WindowOf(*AboutBox->Label5), RGB(0, 0, 255)), 20);
    EXPECT_EQ(PixelsIn(WindowOf(*AboutBox->Label4), RGB(0, 0, 255)), 0);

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

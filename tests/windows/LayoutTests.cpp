// The three windows' frames on Windows: dialog frames, no sizing border,
// which have a minimise box and which stay on top; and the secondary forms
// centred at first, then where the user dragged them. Captions, sizes,
// places and fonts are the shared layout scenario's (tests/scenarios).
#include <algorithm>

#include "platform/ui/win32/Text.h"
#include "tests/scenarios/Designed.h"
#include "tests/windows/FormsFixture.h"

TEST_F(FormsTest, TheFormsHaveTheirFrames)
{
    OKThresholdDlg->Show();
    AboutBox->Show();
    struct FormCase {
        const char* name;
        TForm* form;
        bool topmost, minimizeBox;
    };
    const FormCase cases[] = {
        {"main window", Form1, false, true},
        {"threshold dialog", OKThresholdDlg, true, false},
        {"about box", AboutBox, false, false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = WindowOf(*c.form);
        const auto style = ::GetWindowLongW(window, GWL_STYLE);
        EXPECT_FALSE(style & WS_THICKFRAME) << "resizable";
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.minimizeBox);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_EQ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
        EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME || c.form == Form1) << "dialog frame";
    }
}

// A control whose text is all in the characters of its designed font draws
// it in that font; the back end chooses another for text the font lacks
// (the about box's Chinese lines).
TEST_F(FormsTest, TextInTheDesignedFontsCharactersIsDrawnInThatFont)
{
    std::vector<DesignedControl> designed = DesignedControls(*Form1);
    for (const DesignedControl& control : DesignedControls(*OKThresholdDlg)) designed.push_back(control);
    for (const DesignedControl& control : DesignedControls(*AboutBox)) designed.push_back(control);
    int checked = 0;
    for (const DesignedControl& control : designed) {
        SCOPED_TRACE(control.name);
        const std::string text = TextOf(WindowOf(*control.control));
        if (control.fontHeight == 0 || !std::all_of(text.begin(), text.end(), [](char c) { return c > 0; })) continue;
        EXPECT_EQ(Utf8(FontOf(*control.control).lfFaceName), control.fontName);
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// The about box and the threshold dialog open centred on the screen the first
// time. The user drags one by its caption; hidden with Enter and shown again,
// it comes back there.
TEST_F(FormsTest, TheSecondaryFormsOpenCentredThenWhereTheyWereLeft)
{
    OpenGreyed();
    struct Case {
        const char* name;
        TForm* form;
        char dropDown, command;
    };
    const Case cases[] = {
        {"about box", AboutBox, 'H', 'A'},
        {"threshold dialog", OKThresholdDlg, 'P', 'T'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = WindowOf(*c.form);
        Choose(c.dropDown, c.command);
        ASSERT_EQ(::GetForegroundWindow(), window);
        const RECT first = FrameOf(window);
        EXPECT_NEAR((first.left + first.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((first.top + first.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);

        // On the screen, not in the window, which moves under the pointer.
        const HWND screen = ::GetDesktopWindow();
        const POINT grip{(first.left + first.right) / 2,
                         first.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
        const auto at = [&](int dx, int dy) { return POINT{grip.x + dx, grip.y + dy}; };
        const auto frameAt = [&](int dx, int dy) {
            const RECT now = FrameOf(window);
            return now.left == first.left + dx && now.top == first.top + dy;
        };
        Drive([&](Hands& hands) {
            // Each step once the system has taken the one before: a move
            // that comes before the system's move loop has started is lost.
            hands.HoldAt(screen, grip);
            hands.WaitUntil([&] { return MovingOrSizing(window); }, "the system moving the window");
            hands.MoveTo(screen, at(40, 10));
            hands.WaitUntil([&] { return frameAt(40, 10); }, "the window following the pointer");
            hands.MoveTo(screen, at(80, 30));
            hands.WaitUntil([&] { return frameAt(80, 30); }, "the window following the pointer");
            hands.Release();
            hands.WaitUntil([&] { return !MovingOrSizing(window); }, "the move to end");
        });
        const RECT moved = FrameOf(window);
        EXPECT_EQ(moved.left, first.left + 80);
        EXPECT_EQ(moved.top, first.top + 30);

        Drive([](Hands& hands) { hands.Press(VK_RETURN); });
        ASSERT_FALSE(c.form->Visible());
        ShowAndActivate(*Form1);
        Choose(c.dropDown, c.command);
        const RECT again = FrameOf(window);
        EXPECT_EQ(again.left, moved.left);
        EXPECT_EQ(again.top, moved.top);
        Drive([](Hands& hands) { hands.Press(VK_RETURN); });
        ShowAndActivate(*Form1);
    }
}

// The three windows' frames on Windows: dialog frames, no sizing border,
// which have a minimise box and which stay on top; and the fonts text is
// drawn in. Captions, sizes, places and font heights are the shared layout
// scenarios' (tests/scenarios).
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

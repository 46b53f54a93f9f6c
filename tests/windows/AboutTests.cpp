// The about box on Windows: not on top, the main window enabled beside it,
// the rights line drawn in blue. Its texts, places and keys are the shared
// scenarios' (tests/scenarios).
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

TEST_F(FormsTest, TheAboutBoxLeavesTheMainWindowEnabledAndWritesTheRightsLineInBlue)
{
    Choose('H', 'A');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_TRUE(::IsWindowEnabled(MainWindow()));
    EXPECT_FALSE(::GetWindowLongW(Box(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The rights line is written in blue, the other lines are not.
    EXPECT_GT(PixelsIn(WindowOf(*AboutBox->Label5), RGB(0, 0, 255)), 20);
    EXPECT_EQ(PixelsIn(WindowOf(*AboutBox->Label4), RGB(0, 0, 255)), 0);
}

// Where the main window goes on the screen, across and down alike: where it
// fits, at its designed place (105, 50 at 100 %), moved only as little as it
// takes to lie whole in the work area; where it does not, at the work area's
// edge, so that on a screen too small for it its top-left corner is the work
// area's. Run at 100 % and, in a prefix at 200 % on the 1280 x 1024 screen
// (KALVOSH_TEST_DPI=192), where the window is larger than the screen both ways.
#include <cstdlib>

#include "tests/windows/FormsFixture.h"
#include "tests/windows/support/SystemWindows.h"

namespace {

// Where a span of the window starts along one axis.
LONG ExpectedStart(LONG designed, LONG length, LONG areaStart, LONG areaEnd)
{
    if (length > areaEnd - areaStart) return areaStart;
    if (designed < areaStart) return areaStart;
    if (designed + length > areaEnd) return areaEnd - length;
    return designed;
}

}  // namespace

TEST_F(FormsTest, TheMainWindowStartsAtTheWorkAreasEdgeWhereverItIsLargerThanIt)
{
    const HWND main = MainWindow();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT area = monitor.rcWork;
    const RECT frame = FrameOf(main);
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int dpi = static_cast<int>(::GetDpiForWindow(main));
    if (const char* asked = std::getenv("KALVOSH_TEST_DPI")) {
        ASSERT_EQ(dpi, std::atoi(asked)) << "the screen is not scaled as asked";
        if (dpi >= 192) {
            ASSERT_GT(width, area.right - area.left) << "the window fits across";
            ASSERT_GT(height, area.bottom - area.top) << "the window fits down";
        }
    }
    EXPECT_EQ(frame.left, ExpectedStart(::MulDiv(105, dpi, 96), width, area.left, area.right));
    EXPECT_EQ(frame.top, ExpectedStart(::MulDiv(50, dpi, 96), height, area.top, area.bottom));
}

// On a scaled screen too small for the main window, across and down, the
// window's top-left corner goes to the screen's: its title bar and menu bar
// stay reachable, where the designed position would put half the window off
// the screen.
#include <QTest>

#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, AWindowLargerThanTheScreenHasItsTopLeftCornerAtTheScreens)
{
    const XWindow main = WindowOf(*Form1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(main); }, kWindowManagerPatienceMs));
    // Scaled by 2, the window is larger than the 1600 x 1000 screen both ways,
    // and its designed 105, 50 would be 210, 100.
    ASSERT_GT(FrameGeometry(main).width(), 1600);
    ASSERT_GT(FrameGeometry(main).height(), 1000);
    const auto atTheCorner = [&] { return FrameGeometry(main).topLeft() == QPoint(0, 0); };
    EXPECT_TRUE(QTest::qWaitFor(atTheCorner, kWindowManagerPatienceMs))
        << "the frame stands at " << FrameGeometry(main).x() << ", " << FrameGeometry(main).y();
}

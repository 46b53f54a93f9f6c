// On a screen that holds the main window only away from its designed
// position, the window moves just enough to be whole, its status bar on the
// screen.
#include <QTest>

#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, AWindowTheDesignedPositionWouldCutMovesJustEnoughToBeWhole)
{
    const XWindow main = WindowOf(*Form1);
    const QRect screen(0, 0, 1800, 1200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(main); }, kWindowManagerPatienceMs));
    // Scaled by 2, the designed 105, 50 is 210, 100 on the screen. Moved just
    // enough, the frame ends at the screen's right and bottom edges, less than
    // one of the program's pixels (two of the screen's) from them: Qt rounds
    // the frame's one-pixel border to half a pixel of its own.
    const auto whole = [&] {
        const QRect frame = FrameGeometry(main);
        return screen.contains(frame) && screen.right() - frame.right() < 2 && screen.bottom() - frame.bottom() < 2;
    };
    EXPECT_TRUE(QTest::qWaitFor(whole, kWindowManagerPatienceMs))
        << "the frame stands at " << FrameGeometry(main).x() << ", " << FrameGeometry(main).y() << ", "
        << FrameGeometry(main).width() << " x " << FrameGeometry(main).height();
    const QRect frame = FrameGeometry(main);
    EXPECT_GT(frame.x(), 0);
    EXPECT_GT(frame.y(), 0);
    EXPECT_LT(frame.x(), 210);
    EXPECT_LT(frame.y(), 100);
}

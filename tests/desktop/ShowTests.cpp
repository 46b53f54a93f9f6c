// A form's Show brings back a window the user has minimised: HELP > About and
// PROCESS > Thresholding restore their window where it was, in front and with
// the focus.
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, ShowingAMinimisedWindowRestoresItInFrontWithTheFocus)
{
    ShowThresholdDialog();
    struct Case {
        const char* name;
        TForm* form;
        char menu, command;
    };
    const Case cases[] = {
        {"about box", AboutBox, 'h', 'a'},
        {"threshold dialog", OKThresholdDlg, 'p', 't'},
    };
    const XWindow main = WindowOf(*Form1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XWindow window = WindowOf(*c.form);
        ChooseMenu(*Form1, c.menu, c.command);
        // Qt has the focus too, so its own request for it is not still on its way.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*c.form), kWindowManagerPatienceMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(window) && ActiveWindow() == window; }, kWindowManagerPatienceMs));
        const QRect frame = FrameGeometry(window);

        Minimise(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Viewable(window) && WidgetOf(*c.form)->isMinimized(); }, kWindowManagerPatienceMs));
        ChooseMenu(*Form1, c.menu, c.command);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(window) && ActiveWindow() == window; }, kWindowManagerPatienceMs));
        // Asked to activate a window that is not mapped, Qt waits until it has
        // read the window's map event, and only then sends the request. The
        // window manager may have given the window the focus before that, on
        // its own: without this wait the request would still be on its way, to
        // take the focus back from the window the next case shows.
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*c.form), kWindowManagerPatienceMs));
        EXPECT_TRUE(StandsAbove(window, main));
        EXPECT_FALSE(WidgetOf(*c.form)->isMinimized());
        // The window manager may show it coming back before it stands still.
        EXPECT_TRUE(QTest::qWaitFor([&] { return FrameGeometry(window) == frame; }, kWindowManagerPatienceMs)) << "moved";
    }
}

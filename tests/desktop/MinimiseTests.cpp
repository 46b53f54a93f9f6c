// Minimising the main window takes the program's other shown windows with
// it; restoring it brings them back where they were, the threshold dialog
// still above the main window, which has the focus. A window that was hidden
// stays hidden.
#include <QTest>
#include <algorithm>
#include <vector>

#include "platform/ui/qt/QtPeers.h"
#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, MinimisingTheMainWindowTakesTheOtherShownWindowsAlong)
{
    ShowThresholdDialog();
    ChooseMenu(*Form1, 'h', 'a');
    const XWindow main = WindowOf(*Form1);
    const XWindow dialog = WindowOf(*OKThresholdDlg);
    struct Round {
        const char* name;
        bool aboutShown;
    };
    // The order matters: the menu command above opened the about box, the second round closes it
    // with its OK button, and nothing opens it again.
    const Round rounds[] = {{"about box shown", true}, {"about box closed", false}};
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        if (!round.aboutShown) QTest::mouseClick(WidgetOf(*AboutBox->OKButton), Qt::LeftButton);
        ASSERT_EQ(AboutBox->Visible(), round.aboutShown);
        const XWindow about = WindowOf(*AboutBox);
        // Holds only what should be on the screen: two windows in the first round, the dialog
        // alone in the second, where a wait for the closed about box would time out.
        std::vector<XWindow> others = {dialog};
        if (round.aboutShown) others.push_back(about);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return Viewable(main) && std::all_of(others.begin(), others.end(), Viewable);
        }, kWindowManagerPatienceMs));
        // Read only once every window is viewable, and in the order of `others`, so that frames[i]
        // is where others[i] must come back to.
        std::vector<QRect> frames;
        for (XWindow window : others) frames.push_back(FrameGeometry(window));

        Minimise(main);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !Viewable(main) && std::none_of(others.begin(), others.end(), Viewable);
        }, kWindowManagerPatienceMs)) << "a window stayed on the screen";

        Restore(main);
        // Each poll starts afresh, and all the conditions must hold in the same one, since the
        // windows may come back one after another.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            bool back = Viewable(main) && ActiveWindow() == main && StandsAbove(dialog, main);
            for (std::size_t i = 0; i < others.size(); ++i) back = back && Viewable(others[i]) && FrameGeometry(others[i]) == frames[i];
            return back;
        }, kWindowManagerPatienceMs)) << "not all came back where they were";
        // The wait above goes by the X windows; Qt's own state, which follows as it handles
        // events, must come to agree.
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*Form1), kWindowManagerPatienceMs));
        EXPECT_EQ(AboutBox->Visible(), round.aboutShown);
        EXPECT_FALSE(WidgetOf(*Form1)->isMinimized());
        EXPECT_FALSE(WidgetOf(*OKThresholdDlg)->isMinimized());
    }
}

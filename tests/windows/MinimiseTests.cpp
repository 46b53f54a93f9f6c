// Minimising the main window takes the other shown windows along, and
// restoring it brings back those still shown for the program; one closed
// while it was minimised stays closed.
#include "tests/windows/FormsFixture.h"

TEST_F(FormsTest, RestoringTheMainWindowBringsBackTheWindowsMinimisedWithItButNotOneClosedMeanwhile)
{
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "the about box closed while minimised" : "the about box left shown");
        Choose('H', 'A');
        const HWND box = WindowOf(*AboutBox);
        ASSERT_TRUE(::IsWindowVisible(box));

        // As the caption's minimise and restore buttons do.
        ::SendMessageW(MainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        HandlePendingMessages();
        ASSERT_TRUE(::IsIconic(MainWindow()));
        EXPECT_FALSE(::IsWindowVisible(box));
        EXPECT_TRUE(AboutBox->Visible());

        if (closed) {
            AboutBox->Close();
            EXPECT_FALSE(AboutBox->Visible());
        }
        ::SendMessageW(MainWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
        HandlePendingMessages();
        ASSERT_FALSE(::IsIconic(MainWindow()));
        EXPECT_EQ(::IsWindowVisible(box) != FALSE, !closed);
        EXPECT_EQ(AboutBox->Visible(), !closed);

        AboutBox->Close();
        ShowAndActivate(*Form1);
    }
}

// Exit, chosen in the running program's own message loop, closes the main
// window and ends the loop.
#include "tests/windows/FormsFixture.h"

TEST_F(FormsTest, ExitEndsTheMessageLoop)
{
    const HWND main = MainWindow();
    DriveWhile([] { Application.Run(); }, [main](Hands& hands) {
        hands.WaitUntil([main] { return ::GetForegroundWindow() == main; }, "the main window");
        hands.Menu('F', 'E');
    });
    EXPECT_FALSE(::IsWindow(main) && ::IsWindowVisible(main));
    Form1 = nullptr;  // destroyed with the other forms when Run returned
}

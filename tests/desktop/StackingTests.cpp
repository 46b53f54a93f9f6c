// The threshold dialog stays on top of the program's other windows, but never
// covers a message box or a file dialog: while one is up it comes above the
// dialog, and the dialog is on top again, where it was, once it closes.
#include <QTest>

#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, ModalWindowsComeAboveTheThresholdDialog)
{
    ShowThresholdDialog();
    const XWindow dialog = WindowOf(*OKThresholdDlg);
    const XWindow main = WindowOf(*Form1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return KeptAbove(dialog) && StandsAbove(dialog, main); }, kWindowManagerPatienceMs));
    const QRect frame = FrameGeometry(dialog);
    WriteText(Path("notes.bmp"), "this is no bitmap");

    script.WatchEach([&](QWidget* modal) {
        const XWindow window = modal->winId();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(window) && StandsAbove(window, dialog); }, kWindowManagerPatienceMs))
            << "\"" << modal->windowTitle().toStdString() << "\" is under the threshold dialog";
    });
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"an open that fails", [&] {
             script.TypeFileName(QString::fromStdString(Path("notes.bmp")));
             script.AnswerBox();
             ChooseMenu(*Form1, 'f', 'o');
         }},
        {"a save that fails", [&] {
             script.TypeFileName(QString::fromStdString(Path("no-such-folder/out.bmp")));
             script.AnswerBox();
             ChooseMenu(*Form1, 'f', 's');
         }},
        {"a message", [&] {
             script.AnswerBox();
             ShowMessage("Hello!");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(QTest::qWaitFor([&] { return KeptAbove(dialog) && StandsAbove(dialog, main); }, kWindowManagerPatienceMs));
        EXPECT_TRUE(OKThresholdDlg->Visible());
        EXPECT_TRUE(Viewable(dialog));
        EXPECT_EQ(FrameGeometry(dialog), frame);
    }
}

// The typical run, as a user makes it: Open through the open dialog, Save
// right away, Grey Tone, Save, Thresholding set by keys, OK, Save, About;
// every saved file the same, byte for byte, as the Linux program writes.
#include "tests/windows/FormsFixture.h"
#include "tests/windows/Pictures.h"

TEST_F(FormsTest, TheTypicalRunSavesWhatTheLinuxProgramSaves)
{
    const std::string photo = Path("照片 photo.bmp");
    WriteBytes(photo, ColourFile());

    // The dialogs add the extension to a name typed without one.
    const SeenFileDialog open = OpenTyped(Path("照片 photo"));
    EXPECT_EQ(open.caption, "Open");
    EXPECT_EQ(open.fileType, "BMP files (*.bmp)");
    EXPECT_TRUE(ImageLoaded);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), photo);
    EXPECT_EQ(TextOf(WindowOf(*Form1->Label4)), std::to_string(kHeight));
    EXPECT_EQ(TextOf(WindowOf(*Form1->Label5)), std::to_string(kWidth));
    EXPECT_TRUE(::IsWindowVisible(WindowOf(*Form1->Stretch)));
    EXPECT_TRUE(::IsWindowVisible(WindowOf(*Form1->Center)));

    const SeenFileDialog save = SaveTyped(Path("as-read"));
    EXPECT_EQ(save.caption, "Save As");
    EXPECT_EQ(save.fileType, "Bitmap image file (*.bmp)");
    EXPECT_EQ(ReadBytes(Path("as-read.bmp")), ColourFile());
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("as-read.bmp"));

    Choose('P', 'G');
    EXPECT_TRUE(GreyToneDone);
    // The save dialog shows the last name it gave.
    const std::string shown = SaveTyped(Path("grey.bmp")).fileName;
    EXPECT_TRUE(shown.ends_with("as-read.bmp")) << shown;
    EXPECT_EQ(ReadBytes(Path("grey.bmp")), GreyFile());

    // Tab from OK to Cancel to the scroll bar, three steps right and one page
    // back, then Enter for OK.
    Drive([](Hands& hands) {
        hands.Menu('P', 'T');
        hands.WaitUntil([] { return ::GetForegroundWindow() == WindowOf(*OKThresholdDlg); }, "the threshold dialog");
        hands.Press(VK_TAB);
        hands.Press(VK_TAB);
        for (WORD key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_PRIOR}) hands.Press(key);
        hands.Press(VK_RETURN);
    });
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(ThresholdValue, 130);
    SaveTyped(Path("binary.bmp"));
    EXPECT_EQ(ReadBytes(Path("binary.bmp")), BinaryFile(130));

    // Saving onto an existing file replaces it without a question.
    SaveTyped(Path("grey.bmp"));
    EXPECT_EQ(ReadBytes(Path("grey.bmp")), BinaryFile(130));
    EXPECT_EQ(ReadBytes(photo), ColourFile());

    Choose('H', 'A');
    EXPECT_TRUE(AboutBox->Visible());
    EXPECT_EQ(::GetForegroundWindow(), WindowOf(*AboutBox));
}

// Exit, chosen in the running program's message loop, closes the main window
// and ends the loop.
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

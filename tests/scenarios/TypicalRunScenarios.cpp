// The typical run, as a user makes it on any system: Open through the open
// dialog, Save right away, Grey Tone, Save, Thresholding set by keys, OK,
// Save, About; every saved file compared byte for byte with the one the pixel
// rules give, so that every system writes the same bytes.
#include "tests/scenarios/ScenarioTest.h"

using TypicalRunScenario = ScenarioTest;

TEST_F(TypicalRunScenario, EverySavedFileHoldsTheBytesThePixelRulesGive)
{
    const std::string photo = Path("照片 photo.bmp");
    WriteBytes(photo, ColourFile());

    // The dialogs add the extension to a name typed without one.
    const ShownFileDialog open = OpenTyped(Path("照片 photo"));
    // The browser's picker shows the page neither.
    if (user->FilesHaveFullPaths()) {
        EXPECT_EQ(open.caption, "Open");
        EXPECT_EQ(open.fileType, "BMP files (*.bmp)");
    }
    EXPECT_TRUE(ImageLoaded);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), NameGiven(photo));
    EXPECT_EQ(user->TextOf(*Form1->Label1), "Image Height: ");
    EXPECT_EQ(user->TextOf(*Form1->Label2), "Image Width: ");
    EXPECT_EQ(user->TextOf(*Form1->Label4), std::to_string(kHeight));
    EXPECT_EQ(user->TextOf(*Form1->Label5), std::to_string(kWidth));
    for (TControl* shown : {static_cast<TControl*>(Form1->Label1), static_cast<TControl*>(Form1->Label2),
                            static_cast<TControl*>(Form1->Stretch), static_cast<TControl*>(Form1->Center)})
        EXPECT_TRUE(user->IsShown(*shown));

    const ShownFileDialog save = SaveTyped(Path("as-read"));
    EXPECT_EQ(save.caption, "Save As");
    if (user->FilesHaveFullPaths()) {
        EXPECT_EQ(save.fileType, "Bitmap image file (*.bmp)");
    }
    EXPECT_EQ(ReadBytes(Path("as-read.bmp")), ColourFile());
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), NameGiven(Path("as-read.bmp")));

    user->Choose('P', 'G');
    EXPECT_TRUE(GreyToneDone);
    // The save dialog shows the last name it gave.
    const std::string shown = SaveTyped(Path("grey.bmp")).fileName;
    EXPECT_TRUE(shown.ends_with("as-read.bmp")) << shown;
    EXPECT_EQ(ReadBytes(Path("grey.bmp")), GreyFile());

    // Tab from OK to Cancel to the scroll bar, three steps right and one page
    // back, then Enter for OK.
    user->Choose('P', 'T');
    ASSERT_TRUE(user->IsActive(*OKThresholdDlg));
    for (Key key : {Key::Tab, Key::Tab, Key::Right, Key::Right, Key::Right, Key::PageUp, Key::Enter}) user->Press(key);
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(ThresholdValue, 130);
    SaveTyped(Path("binary.bmp"));
    EXPECT_EQ(ReadBytes(Path("binary.bmp")), BinaryFile(130));

    // Saving onto an existing file replaces it without a question.
    SaveTyped(Path("grey.bmp"));
    EXPECT_EQ(ReadBytes(Path("grey.bmp")), BinaryFile(130));
    EXPECT_EQ(ReadBytes(photo), ColourFile());

    user->Choose('H', 'A');
    EXPECT_TRUE(AboutBox->Visible());
    EXPECT_TRUE(user->IsActive(*AboutBox));
}

// Each refusal and each failed open, on any system: the message in a box
// captioned with the application's title, with one button and an error icon
// for a failure only, belonging to the main window; nothing changes.
#include <functional>

#include "tests/scenarios/ScenarioTest.h"

using RefusalScenario = ScenarioTest;

// One table drives the whole test: each row prepares a state, chooses a menu command, answers the
// windows it brings up and names the one box expected. The loop records the flags, status bar and
// working picture after the preparation and before the command, then compares them afterwards. The
// rows share one set of forms, so a picture opened by one row is still open in the next, and their
// order matters.
TEST_F(RefusalScenario, EveryRefusalShowsItsMessageAndChangesNothing)
{
    WriteBytes(Path("colour.bmp"), ColourFile());
    WriteBytes(Path("palette.bmp"), BuildBmp(GreyBmp8Spec(4, 2)));
    WriteBytes(Path("notes.bmp"), {'n', 'o', 't', 'e', 's'});
    struct Case {
        const char* name;
        std::function<void()> before;
        char dropDown, command;
        // What the user does with the file dialog the command shows first:
        // a name typed, "" for Esc; none when it shows none.
        const char* fileDialog;
        std::string message;
        bool errorIcon;
        // Rows that leave this out close the box with Enter; the palette row for Grey Tone uses
        // Esc, which must close it too.
        Key answer = Key::Enter;
    };
    // The rows with nothing opened come first, as no row closes a picture again. "Thresholding of
    // a palette image" has no preparation of its own and works on the palette.bmp opened by the
    // row before it.
    const Case cases[] = {
        {"Save, nothing opened, the name given", nullptr, 'F', 'S', "nothing.bmp", "There is no image to be saved!!!", false},
        {"Save, nothing opened, cancelled", nullptr, 'F', 'S', "", "There is no image to be saved!!!", false},
        {"Grey Tone, nothing opened", nullptr, 'P', 'G', nullptr, "You need to load an image first!", false},
        {"Thresholding, nothing opened", nullptr, 'P', 'T', nullptr, "You need to load an image first!", false},
        {"Open of a missing file", nullptr, 'F', 'O', "missing.bmp", "Cannot open file " + Path("missing.bmp") + ".", true},
        {"Open of a file that is no bitmap", nullptr, 'F', 'O', "notes.bmp", "Bitmap image is not valid.", true},
        {"Grey Tone of a palette image, answered with Esc", [this] { OpenTyped(Path("palette.bmp")); }, 'P', 'G',
         nullptr, "Only RBG image is processed!", false, Key::Escape},
        {"Thresholding of a palette image", nullptr, 'P', 'T', nullptr, "The image needs to be converted to grey tone!",
         false},
        {"Thresholding before Grey Tone", [this] { OpenTyped(Path("colour.bmp")); }, 'P', 'T', nullptr,
         "The image needs to be converted to grey tone!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A picker offers only the files there are.
        const bool opensAMissingFile = c.command == 'O' && c.fileDialog && !FileExists(Path(c.fileDialog));
        if (opensAMissingFile && !user->FilesHaveFullPaths()) continue;
        if (c.before) c.before();
        // Taken after the preparation, which may itself open a picture and change all of these.
        const bool loadedBefore = ImageLoaded, greyToneBefore = GreyToneDone;
        const bool viewBoxesBefore = user->IsShown(*Form1->Stretch);
        const std::string statusBefore = Form1->StatusBar1->SimpleText();
        const TBitmap& working = Form1->Image2->Picture().Bitmap();
        const TPixelFormat formatBefore = working.PixelFormat();
        // For a picture that is not 24-bit this list is empty, and the comparison of the pixel
        // format is what remains.
        const std::vector<int> workingBefore = LevelsOf(working);
        std::vector<Reply> replies;
        if (c.fileDialog) replies.push_back(*c.fileDialog ? TypeFileName(Path(c.fileDialog)) : CancelFileDialog());
        // The box's answer goes last because the file dialog, where there is one, comes up before
        // the message. Save asks for a name even with nothing opened and refuses afterwards.
        replies.push_back(AnswerBox(c.answer));
        const Shown shown = user->Choose(c.dropDown, c.command, replies);

        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(shown.boxes.size(), 1u);
        const ShownBox& box = shown.boxes.front();
        EXPECT_EQ(box.caption, Application.Title());
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.errorIcon, c.errorIcon);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_EQ(box.ownerCaption, user->CaptionOf(*Form1));
        EXPECT_EQ(ImageLoaded, loadedBefore);
        EXPECT_EQ(GreyToneDone, greyToneBefore);
        EXPECT_EQ(user->IsShown(*Form1->Stretch), viewBoxesBefore);
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), statusBefore);
        EXPECT_EQ(Form1->Image2->Picture().Bitmap().PixelFormat(), formatBefore);
        EXPECT_EQ(LevelsOf(Form1->Image2->Picture().Bitmap()), workingBefore);
        EXPECT_FALSE(OKThresholdDlg->Visible());
        // Checked on every pass, though only the first row types this name: the refused save must
        // not have created the file.
        EXPECT_FALSE(FileExists(Path("nothing.bmp")));
    }
}

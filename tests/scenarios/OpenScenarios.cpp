// FILE > Open on any system: what the main window shows before and after an
// open (the sizes, the file's name, the view boxes), a second open, one
// cancelled, and one that fails, which keeps the picture shown before.
#include "tests/scenarios/ScenarioTest.h"

namespace {

// The tests write small red bitmaps into the fixture's folder, open them through the menu and
// compare what the form shows with the file's size and name. Widths and heights differ, so labels
// that were swapped would show. SizesShown reads both labels as a pair, which lets one comparison
// cover them. The cancelled and failed opens look at the same labels and status bar for what must
// not move. RedFile's bytes run blue, green, red.
FileBytes RedFile(int width, int height)
{
    return BuildBmp(Bmp24Spec(width, height, [](int, int) { return std::array<std::uint8_t, 3>{0, 0, 255}; }));
}

class OpenScenario : public ScenarioTest {
protected:
    // The sizes the labels show, height then width.
    std::pair<std::string, std::string> SizesShown()
    {
        return {user->TextOf(*Form1->Label4), user->TextOf(*Form1->Label5)};
    }
};

}  // namespace

TEST_F(OpenScenario, BeforeAnyOpenTheSizesAndStatusBarAreBlankAndBothBoxesChecked)
{
    EXPECT_EQ(SizesShown(), std::make_pair(std::string(), std::string()));
    EXPECT_TRUE(user->IsShown(*Form1->Label4));
    EXPECT_FALSE(user->IsShown(*Form1->Label1));
    EXPECT_FALSE(user->IsShown(*Form1->Stretch));
    // The boxes hold their checked state while hidden, so it is read from the control and not from
    // the screen.
    EXPECT_TRUE(Form1->Stretch->Checked());
    EXPECT_TRUE(Form1->Center->Checked());
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
}

TEST_F(OpenScenario, OpenShowsTheSizesTheFileNameAndTheViewBoxes)
{
    struct Case {
        std::string onDisk, typed;
    };
    // The first name keeps its upper-case extension in the status bar. The second is typed as
    // "plain" and must find and show plain.bmp, so the extension is added on the way.
    for (const Case& c : {Case{"photo.BMP", "photo.BMP"}, Case{"plain.bmp", "plain"}}) {
        SCOPED_TRACE(c.typed);
        WriteBytes(Path(c.onDisk), RedFile(3, 2));
        OpenTyped(Path(c.typed));

        EXPECT_TRUE(ImageLoaded);
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), NameGiven(Path(c.onDisk)));
        for (TControl* shown : std::initializer_list<TControl*>{Form1->Label1, Form1->Label2, Form1->Stretch,
                                                                Form1->Center})
            EXPECT_TRUE(user->IsShown(*shown));
        // Height comes first: a picture 3 wide and 2 high reads "2", "3".
        EXPECT_EQ(SizesShown(), std::make_pair(std::string("2"), std::string("3")));
        EXPECT_EQ(Form1->Image1->Picture().Bitmap().Width(), 3);
        EXPECT_EQ(Form1->Image2->Picture().Bitmap().Height(), 2);
    }
}

TEST_F(OpenScenario, ASecondOpenShowsItsSizesAndNameAndUndoesTheGreyTone)
{
    WriteBytes(Path("small.bmp"), RedFile(3, 2));
    WriteBytes(Path("wide.bmp"), RedFile(120, 7));
    OpenTyped(Path("small.bmp"));
    user->Choose('P', 'G');
    // Without this the later check that the flag is false would prove nothing, since SetUp already
    // cleared it.
    ASSERT_TRUE(GreyToneDone);

    OpenTyped(Path("wide.bmp"));
    EXPECT_FALSE(GreyToneDone);
    EXPECT_EQ(SizesShown(), std::make_pair(std::string("7"), std::string("120")));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), NameGiven(Path("wide.bmp")));
}

TEST_F(OpenScenario, ACancelledOpenChangesNothing)
{
    user->Choose('F', 'O', {CancelFileDialog()});
    EXPECT_FALSE(ImageLoaded);
    EXPECT_FALSE(user->IsShown(*Form1->Label1));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
}

TEST_F(OpenScenario, AFailedOpenKeepsThePictureShownBefore)
{
    WriteBytes(Path("good.bmp"), RedFile(3, 2));
    WriteBytes(Path("notes.bmp"), {'n', 'o', 't', 'e', 's'});
    OpenTyped(Path("good.bmp"));

    struct Case {
        std::string name, message;
    };
    std::vector<Case> cases{{"notes.bmp", "Bitmap image is not valid."}};
    // A picker offers only the files there are.
    if (user->FilesHaveFullPaths()) cases.push_back({"missing.bmp", "Cannot open file " + Path("missing.bmp") + "."});
    // The good picture is opened once, before the loop, so each failure must leave it in place for
    // the next one as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The replies are in the order the windows appear: the file dialog takes the name, then
        // the error box is answered.
        const Shown shown = user->Choose('F', 'O', {TypeFileName(Path(c.name)), AnswerBox()});
        ASSERT_EQ(shown.boxes.size(), 1u);
        EXPECT_EQ(shown.boxes.front().text, c.message);
        EXPECT_TRUE(shown.boxes.front().errorIcon);
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), NameGiven(Path("good.bmp")));
        EXPECT_EQ(SizesShown(), std::make_pair(std::string("2"), std::string("3")));
        EXPECT_EQ(Form1->Image1->Picture().Bitmap().Width(), 3);
    }
}

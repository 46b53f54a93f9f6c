// PROCESS > Thresholding and the threshold dialog on any system: shown
// without a modal loop, its preview following every step of the scroll bar
// (keys, trough clicks, a dragged thumb), OK and Enter that commit, Cancel,
// Esc and the close box that do not, and the last position kept.
#include <algorithm>
#include <functional>

#include "tests/scenarios/ScenarioTest.h"

namespace {

std::vector<int> Preview() { return LevelsOf(OKThresholdDlg->Image1->Picture().Bitmap()); }
std::vector<int> Working() { return LevelsOf(Form1->Image2->Picture().Bitmap()); }

class ThresholdScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        OpenGreyed();
    }

    // PROCESS > Thresholding, the dialog then in front.
    void Thresholding()
    {
        user->Choose('P', 'T');
        ASSERT_TRUE(OKThresholdDlg->Visible());
        ASSERT_TRUE(user->IsActive(*OKThresholdDlg));
    }

    // The bar, the threshold, the value label and the preview all show `position`.
    void ExpectShowing(int position)
    {
        EXPECT_EQ(OKThresholdDlg->ScrollBar1->Position(), position);
        EXPECT_EQ(ThresholdValue, position);
        EXPECT_EQ(user->TextOf(*OKThresholdDlg->Label1), std::to_string(position));
        EXPECT_EQ(Preview(), Binarised(position));
    }
};

}  // namespace

TEST_F(ThresholdScenario, TheDialogComesUpWithOkFocusedAndTheMainWindowStaysUsable)
{
    Thresholding();
    EXPECT_TRUE(user->HasFocus(*OKThresholdDlg->OKBtn));
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), kWidth);
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Height(), kHeight);
    ExpectShowing(128);  // 127 black, 128 white

    // No modal loop holds the main window: its commands still run, and the
    // preview leaves the working picture alone.
    user->Activate(*Form1);
    user->Choose('P', 'G');
    EXPECT_TRUE(OKThresholdDlg->Visible());
    EXPECT_EQ(Working(), GreyLevels());

    // Thresholding again while the dialog is up brings it to the front with
    // its preview rendered again.
    OKThresholdDlg->ScrollBar1->SetPosition(70);
    TBitmap& preview = OKThresholdDlg->Image1->Picture().Bitmap();
    for (int y = 0; y < preview.Height(); ++y) std::fill_n(preview.ScanLine(y), 3 * preview.Width(), 17);
    user->Activate(*Form1);
    Thresholding();
    ExpectShowing(70);
}

TEST_F(ThresholdScenario, TabReachesTheBarWhoseKeysStepThePreview)
{
    Thresholding();
    user->Press(Key::Tab);
    EXPECT_TRUE(user->HasFocus(*OKThresholdDlg->CancelBtn));
    user->Press(Key::Tab);
    ASSERT_TRUE(user->HasFocus(*OKThresholdDlg->ScrollBar1));

    struct Step {
        const char* name;
        Key key;
        int position;
    };
    const Step steps[] = {
        {"Right", Key::Right, 129},       {"Down", Key::Down, 130},   {"Left", Key::Left, 129},
        {"Up", Key::Up, 128},             {"Page Down", Key::PageDown, 129}, {"Page Up", Key::PageUp, 128},
        {"End", Key::End, 255},           {"Right at the end", Key::Right, 255}, {"Home", Key::Home, 0},
        {"Page Up at the start", Key::PageUp, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        user->Press(step.key);
        ExpectShowing(step.position);
        EXPECT_TRUE(OKThresholdDlg->Visible());  // the keys are the bar's, not the buttons'
    }
    user->Press(Key::Tab);
    EXPECT_TRUE(user->HasFocus(*OKThresholdDlg->OKBtn));  // round again
}

TEST_F(ThresholdScenario, TroughClicksStepByOne)
{
    Thresholding();
    user->ClickTrough(*OKThresholdDlg->ScrollBar1, Side::AfterTheThumb);
    ExpectShowing(129);
    user->ClickTrough(*OKThresholdDlg->ScrollBar1, Side::BeforeTheThumb);
    ExpectShowing(128);
}

TEST_F(ThresholdScenario, TheThumbDraggedMovesThePreviewAtEveryStep)
{
    Thresholding();
    std::vector<int> positions;
    user->DragThumb(*OKThresholdDlg->ScrollBar1, 12, 4, [&] {
        positions.push_back(OKThresholdDlg->ScrollBar1->Position());
        EXPECT_EQ(ThresholdValue, positions.back());
        EXPECT_EQ(Preview(), Binarised(positions.back()));
    });
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_GT(positions.front(), 128);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    ExpectShowing(positions.back());
}

// Each way of closing the dialog, after five steps right: the ones that
// commit binarise the working picture and GreyImage; the others leave both.
// Either way the dialog comes back at the last position.
TEST_F(ThresholdScenario, OkAndEnterCommitCancelEscAndTheCloseBoxDoNot)
{
    struct Case {
        const char* name;
        bool commits;
        std::function<void(User&)> close;
    };
    const Case cases[] = {
        {"OK clicked", true, [](User& user) { user.Click(*OKThresholdDlg->OKBtn); }},
        {"Enter", true, [](User& user) { user.Press(Key::Enter); }},
        {"Cancel clicked", false, [](User& user) { user.Click(*OKThresholdDlg->CancelBtn); }},
        {"Esc", false, [](User& user) { user.Press(Key::Escape); }},
        {"the close box", false, [](User& user) { user.CloseBox(*OKThresholdDlg); }},
    };
    int position = 128;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->Choose('P', 'G');  // the grey image again, after a commit
        Thresholding();
        ExpectShowing(position);
        for (int tab = 0; tab < 3 && !user->HasFocus(*OKThresholdDlg->ScrollBar1); ++tab) user->Press(Key::Tab);
        ASSERT_TRUE(user->HasFocus(*OKThresholdDlg->ScrollBar1));
        for (int i = 0; i < 5; ++i) user->Press(Key::Right);
        c.close(*user);
        position += 5;
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_EQ(ThresholdValue, position);
        const std::vector<int> expected = c.commits ? Binarised(position) : GreyLevels();
        EXPECT_EQ(Working(), expected);
        std::vector<int> grey;
        for (int y = 0; y < GreyImage.Height(); ++y)
            for (int x = 0; x < GreyImage.Width(); ++x) grey.push_back(GreyImage[y][x]);
        EXPECT_EQ(grey, expected);
        EXPECT_EQ(user->TextOf(*OKThresholdDlg->Label1), std::to_string(position));
        user->Activate(*Form1);
    }
}

// After OK, the preview shows the committed binary image at every threshold
// from 1 to 255, and a second commit works on the first one's result.
TEST_F(ThresholdScenario, AfterOkThePreviewShowsTheCommittedImage)
{
    Thresholding();
    OKThresholdDlg->ScrollBar1->SetPosition(100);
    user->Press(Key::Enter);
    ASSERT_FALSE(OKThresholdDlg->Visible());
    ASSERT_EQ(Working(), Binarised(100));

    user->Activate(*Form1);
    Thresholding();
    EXPECT_EQ(Preview(), Binarised(100));
    for (const int position : {1, 128, 255}) {
        OKThresholdDlg->ScrollBar1->SetPosition(position);
        EXPECT_EQ(Preview(), Binarised(100)) << position;
    }
    OKThresholdDlg->ScrollBar1->SetPosition(0);
    EXPECT_EQ(Preview(), Binarised(0));

    OKThresholdDlg->ScrollBar1->SetPosition(200);
    user->Click(*OKThresholdDlg->OKBtn);
    EXPECT_EQ(Working(), Binarised(100));
}

TEST_F(ThresholdScenario, PositionZeroIsAllWhiteAnd255OnlyTheWhitest)
{
    Thresholding();
    for (const int position : {0, 255}) {
        SCOPED_TRACE(position);
        OKThresholdDlg->ScrollBar1->SetPosition(position);
        ExpectShowing(position);
        const std::vector<int> preview = Preview();
        EXPECT_EQ(std::count(preview.begin(), preview.end(), 255), position == 0 ? kWidth * kHeight : 1);
    }
}

// The dialog belongs to the image it was opened for: opening another one
// hides it (an open that fails leaves it up), and the new image needs its own
// grey tone before it can be thresholded. Even a stale preview larger than
// the new GreyImage is rendered only where both exist.
TEST_F(ThresholdScenario, OpeningAnotherImageHidesTheDialogAndNothingGoesOutOfBounds)
{
    const FileBytes small = BuildBmp(Bmp24Spec(4, 3, [](int, int) { return std::array<std::uint8_t, 3>{9, 9, 9}; }));
    WriteBytes(Path("notes.bmp"), {'n', 'o', 't', 'e', 's'});
    struct Case {
        const char* name;
        FileBytes other;
    };
    const Case cases[] = {
        {"smaller 24-bit", small},
        {"palette", BuildBmp(GreyBmp8Spec(2, 5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGreyed();
        Thresholding();
        OKThresholdDlg->ScrollBar1->SetPosition(90);

        // An open that fails replaces nothing, so the dialog stays as it was.
        user->Activate(*Form1);
        const Shown refused = user->Choose('F', 'O', {TypeFileName(Path("notes.bmp")), AnswerBox()});
        ASSERT_EQ(refused.boxes.size(), 1u);
        EXPECT_EQ(refused.boxes.front().text, "Bitmap image is not valid.");
        EXPECT_TRUE(OKThresholdDlg->Visible());
        ExpectShowing(90);

        WriteBytes(Path("other.bmp"), c.other);
        OpenTyped(Path("other.bmp"));
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_FALSE(GreyToneDone);

        // Its handlers, run now against the stale preview, stay inside.
        OKThresholdDlg->ScrollBar1->SetPosition(10);
        OKThresholdDlg->OKBtn->Click();
        EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), kWidth);
        const Shown box = user->Choose('P', 'T', {AnswerBox()});
        ASSERT_EQ(box.boxes.size(), 1u);
        EXPECT_EQ(box.boxes.front().text, "The image needs to be converted to grey tone!");
        EXPECT_FALSE(OKThresholdDlg->Visible());
    }

    WriteBytes(Path("small.bmp"), small);
    OpenTyped(Path("small.bmp"));
    user->Choose('P', 'G');
    Thresholding();
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), 4);
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Height(), 3);
    EXPECT_EQ(Preview(), std::vector<int>(12, 0));
}

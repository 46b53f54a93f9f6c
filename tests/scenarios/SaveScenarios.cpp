// FILE > Save that cannot be made, on any system: into a folder that does not
// exist, "Cannot create file <name>." in an error box, the status bar and the
// folder as they were.
#include "tests/scenarios/ScenarioTest.h"

using SaveScenario = ScenarioTest;

TEST_F(SaveScenario, ASaveIntoAMissingFolderShowsTheErrorAndChangesNothing)
{
    if (!user->FilesHaveFullPaths()) GTEST_SKIP() << "a download goes to no folder the program names";
    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    const std::string target = Path("no-such-folder", "out.bmp");
    const Shown shown = user->Choose('F', 'S', {TypeFileName(target), AnswerBox()});

    ASSERT_EQ(shown.boxes.size(), 1u);
    const ShownBox& box = shown.boxes.front();
    EXPECT_EQ(box.caption, Application.Title());
    EXPECT_EQ(box.text, "Cannot create file " + target + ".");
    EXPECT_TRUE(box.errorIcon);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("photo.bmp"));
    EXPECT_EQ(FilesInFolder(), 1);  // no folder made, no temporary file left
}

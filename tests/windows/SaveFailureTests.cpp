// A save onto a read-only file on Windows shows "Cannot create file <name>."
// in the error box and leaves the old file, the folder and the status bar as
// they were. A save into a missing folder is a shared scenario (tests/scenarios).
#include "platform/ui/win32/Text.h"
#include "tests/windows/FormsFixture.h"

TEST_F(FormsTest, ASaveOntoAReadOnlyFileShowsTheErrorAndLeavesTheOldFile)
{
    WriteBytes(Path("photo.bmp"), ColourFile());
    const FileBytes old = {'o', 'l', 'd'};
    const std::string target = Path("read-only.bmp");
    WriteBytes(target, old);
    ASSERT_TRUE(::SetFileAttributesW(Utf16(target).c_str(), FILE_ATTRIBUTE_READONLY));
    OpenTyped(Path("photo.bmp"));
    Choose('P', 'G');

    SeenBox box;
    Drive([&](Hands& hands) {
        hands.Menu('F', 'S');
        hands.TypeFileName(target);
        box = hands.AnswerBox();
    });
    EXPECT_EQ(box.caption, "Kalvosh");
    EXPECT_EQ(box.text, "Cannot create file " + target + ".");
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.owner, MainWindow());
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("photo.bmp"));
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(FilesInFolder(), 2);  // no temporary file left beside
}

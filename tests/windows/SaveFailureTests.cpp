// A save Windows refuses shows "Cannot create file <name>." in the error box
// and leaves the old file, the folder and the status bar as they were: onto a
// read-only file, and to a name Windows keeps for a device. A save into a
// missing folder is a shared scenario (tests/scenarios).
#include "platform/ui/win32/Text.h"
#include "tests/windows/FormsFixture.h"

TEST_F(FormsTest, ASaveWindowsRefusesShowsTheErrorAndLeavesTheOldFile)
{
    WriteBytes(Path("photo.bmp"), ColourFile());
    const FileBytes old = {'o', 'l', 'd'};
    WriteBytes(Path("read-only.bmp"), old);
    ASSERT_TRUE(::SetFileAttributesW(Utf16(Path("read-only.bmp")).c_str(), FILE_ATTRIBUTE_READONLY));
    OpenTyped(Path("photo.bmp"));
    Choose('P', 'G');

    // A read-only file, and a name Windows takes for the first serial port
    // (refused before anything is opened).
    for (const std::string& target : {Path("read-only.bmp"), Path("COM1.bmp")}) {
        SCOPED_TRACE(target);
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
        EXPECT_EQ(ReadBytes(Path("read-only.bmp")), old);
        EXPECT_EQ(FilesInFolder(), 2);  // no temporary file left beside
    }
}

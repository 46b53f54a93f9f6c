// Each refusal and each failure shows its message in a box captioned with the
// application's title, "Kalvosh" (this program's file name starts with it):
// a dialog of the system's (class #32770) with the text and one OK button,
// owned by the active form, and never hidden behind the threshold dialog,
// which stays on top of the program's other windows.
#include <functional>

#include "tests/windows/FormsFixture.h"
#include "tests/windows/Pictures.h"

namespace {

// 4 x 2 pixels of 8 bits with a grey palette.
FileBytes PaletteFile() { return BuildBmp(GreyBmp8Spec(4, 2)); }

}  // namespace

TEST_F(FormsTest, EveryRefusalShowsItsMessageInABoxOfTheActiveForm)
{
    WriteBytes(Path("colour.bmp"), ColourFile());
    WriteBytes(Path("palette.bmp"), PaletteFile());
    WriteBytes(Path("notes.bmp"), {'n', 'o', 't', 'e', 's'});
    struct Case {
        const char* name;
        std::function<void()> before;
        // The command's keys, and what the user does with the file dialog
        // it shows first, if any: a name typed, or "" for Esc.
        char dropDown, command;
        const char* fileDialog;
        std::string message;
        bool errorIcon;
    };
    const Case cases[] = {
        {"Save, nothing opened, the name given", nullptr, 'F', 'S', "nothing.bmp", "There is no image to be saved!!!", false},
        {"Save, nothing opened, cancelled", nullptr, 'F', 'S', "", "There is no image to be saved!!!", false},
        {"Grey Tone, nothing opened", nullptr, 'P', 'G', nullptr, "You need to load an image first!", false},
        {"Thresholding, nothing opened", nullptr, 'P', 'T', nullptr, "You need to load an image first!", false},
        {"Open of a missing file", nullptr, 'F', 'O', "missing.bmp", "Cannot open file " + Path("missing.bmp") + ".", true},
        {"Open of a file that is no bitmap", nullptr, 'F', 'O', "notes.bmp", "Bitmap image is not valid.", true},
        {"Grey Tone of a palette image", [this] { OpenTyped(Path("palette.bmp")); }, 'P', 'G',
         nullptr, "Only RBG image is processed!", false},
        {"Thresholding before Grey Tone", [this] { OpenTyped(Path("colour.bmp")); }, 'P', 'T',
         nullptr, "The image needs to be converted to grey tone!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        const bool greyToneBefore = GreyToneDone;
        SeenBox box;
        Drive([&](Hands& hands) {
            hands.Menu(c.dropDown, c.command);
            if (c.fileDialog && *c.fileDialog)
                hands.TypeFileName(Path(c.fileDialog));
            else if (c.fileDialog)
                hands.CancelFileDialog();
            box = hands.AnswerBox();
        });
        EXPECT_EQ(box.className, "#32770");
        EXPECT_EQ(box.caption, "Kalvosh");
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.hasIcon, c.errorIcon);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_EQ(box.owner, MainWindow());
        EXPECT_EQ(::GetForegroundWindow(), MainWindow());  // back to the form once closed
        EXPECT_EQ(GreyToneDone, greyToneBefore);
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_FALSE(FileExists(Path("nothing.bmp")));
    }
}

namespace {

HWND Dialog() { return WindowOf(*OKThresholdDlg); }

std::string Caption(HWND window) { return window ? "\"" + TextOf(window) + "\"" : "none"; }

// The windows above the box, and how the box and the threshold dialog stand,
// for the message of a failure; nothing while the box is in front.
std::string WhatCovers(HWND box)
{
    std::string above;
    for (HWND window : ReadBox(box).windowsAbove) above += " " + Caption(window);
    if (above.empty()) return above;
    const auto topmost = [](HWND window) { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    return ": above it" + above + "; the box owned by " + Caption(::GetWindow(box, GW_OWNER)) +
           (topmost(box) ? ", topmost" : "") + "; the dialog " + (topmost(Dialog()) ? "topmost, " : "") +
           (::IsWindowEnabled(Dialog()) ? "enabled" : "disabled");
}

}  // namespace

// Esc closes a box as OK does, and a box stays on top of the stay-on-top
// threshold dialog, whose form is not the box's owner.
TEST_F(FormsTest, ABoxOfTheMainWindowLiesAboveTheThresholdDialog)
{
    WriteBytes(Path("colour.bmp"), ColourFile());
    OpenTyped(Path("colour.bmp"));
    Choose('P', 'G');
    Choose('P', 'T');
    ASSERT_TRUE(OKThresholdDlg->Visible());
    ShowAndActivate(*Form1);

    SeenBox box;
    Drive([&](Hands& hands) {
        hands.Menu('F', 'O');
        hands.TypeFileName(Path("missing.bmp"));
        const HWND shown = hands.WaitForDialog([](HWND dialog) { return !FileNameBoxOf(dialog); }, "the error box");
        std::string covers;
        try {
            hands.WaitUntil([&] { return (covers = WhatCovers(shown)).empty(); }, "the box in front of every window");
        } catch (const DriverFailure& failure) {
            throw DriverFailure(failure.what() + covers);
        }
        box = hands.AnswerBox(VK_ESCAPE);
    });
    EXPECT_EQ(box.text, "Cannot open file " + Path("missing.bmp") + ".");
    EXPECT_EQ(box.owner, MainWindow());
    EXPECT_TRUE(OKThresholdDlg->Visible());  // a failed open leaves the dialog up
    EXPECT_TRUE(GreyToneDone);
}

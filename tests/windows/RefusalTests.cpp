// A box on Windows: a dialog of the system's (class #32770), captioned
// "Kalvosh" after this program's file name, owned by the main window, never
// hidden behind the stay-on-top threshold dialog, and the main window in
// front again once it is answered. Every refusal's message is a shared
// scenario (tests/scenarios/RefusalScenarios.cpp).
#include "tests/windows/FormsFixture.h"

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
    EXPECT_EQ(box.className, "#32770");
    EXPECT_EQ(box.caption, "Kalvosh");
    EXPECT_EQ(box.text, "Cannot open file " + Path("missing.bmp") + ".");
    EXPECT_EQ(box.owner, MainWindow());
    EXPECT_EQ(::GetForegroundWindow(), MainWindow());  // back to the form once closed
    EXPECT_TRUE(OKThresholdDlg->Visible());  // a failed open leaves the dialog up
    EXPECT_TRUE(GreyToneDone);
}

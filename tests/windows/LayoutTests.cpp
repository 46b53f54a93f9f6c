// The three windows as designed: captions (the main one with its Chinese
// characters), client sizes, frames and places, the menu bar's items with
// their access keys, the controls' places and fonts.
#include "platform/ui/win32/Text.h"
#include "tests/windows/FormsFixture.h"
#include "tests/windows/Pictures.h"

namespace {

// One row of the expected values. The form pointer is only borrowed, and the name serves to tell
// the rows apart in a failure.
struct FormCase {
    const char* name;
    TForm* form;
    std::string caption;
    int clientWidth, clientHeight;
    bool topmost, minimizeBox;
};

std::string MenuText(HMENU menu, UINT position)
{
    // Room for 127 characters and the terminator. The text starts empty, so an item that cannot be
    // read gives an empty string.
    wchar_t text[128] = L"";
    ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return Utf8(text);
}

// The control's place in its parent's client area.
RECT PlaceOf(const TControl& control)
{
    // The frame is in screen coordinates. With a count of 2 the rectangle is mapped as two points,
    // its top left and bottom right corners, from the screen (null) to the parent's client area.
    RECT place = FrameOf(WindowOf(control));
    ::MapWindowPoints(nullptr, ::GetParent(WindowOf(control)), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(HWND window)
{
    // Zeroed first: a control that was given no font answers WM_GETFONT with null, nothing is
    // filled in, and the height stays 0. The font handle still belongs to the control's side and
    // must not be deleted here.
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

}  // namespace

TEST_F(FormsTest, TheFormsHaveTheirCaptionsSizesAndFrames)
{
    OKThresholdDlg->Show();
    AboutBox->Show();
    const FormCase cases[] = {
        {"main window", Form1, "Orvelin範例-Kalvosh", 858, 531, false, true},
        {"threshold dialog", OKThresholdDlg, "Setting Threshold Value", 314, 416, true, false},
        {"about box", AboutBox, "About", 354, 236, false, false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = WindowOf(*c.form);
        EXPECT_EQ(TextOf(window), c.caption);
        const SIZE client = ClientSizeOf(window);
        EXPECT_EQ(client.cx, c.clientWidth);
        EXPECT_EQ(client.cy, c.clientHeight);
        // A fixed size takes both missing bits: no thick frame to drag and no maximise box.
        const auto style = ::GetWindowLongW(window, GWL_STYLE);
        EXPECT_FALSE(style & WS_THICKFRAME) << "resizable";
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.minimizeBox);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_EQ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
        // The bit test binds before the "or", so the main window passes whatever its extended
        // style is; the two other forms must have the bit.
        EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME || c.form == Form1) << "dialog frame";
    }
    // Only the main window has a fixed place on the screen. The other two open centred, which the
    // last test checks.
    const RECT main = FrameOf(MainWindow());
    EXPECT_EQ(main.left, 105);
    EXPECT_EQ(main.top, 50);
}

TEST_F(FormsTest, TheMenuBarHoldsEveryItemWithItsAccessKey)
{
    const HMENU bar = ::GetMenu(MainWindow());
    ASSERT_NE(bar, nullptr);
    // The ampersand stands before the access key and is part of the text read back. "&PROCESS"
    // with "&Grey Tone" is what Choose('P', 'G') relies on elsewhere.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"&FILE", {"&Open", "&Save", "&Exit"}},
        {"&PROCESS", {"&Grey Tone", "&Thresholding"}},
        {"&HELP", {"&About"}},
    };
    // The loop below looks at three positions only, so a fourth menu would go unnoticed without
    // this count.
    ASSERT_EQ(::GetMenuItemCount(bar), 3);
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(MenuText(bar, i), expected[i].first);
        const HMENU dropDown = ::GetSubMenu(bar, static_cast<int>(i));
        ASSERT_NE(dropDown, nullptr);
        // Gathered whole and compared as a list, so that a missing, extra or misplaced item fails
        // too.
        std::vector<std::string> items;
        for (int item = 0; item < ::GetMenuItemCount(dropDown); ++item)
            items.push_back(MenuText(dropDown, static_cast<UINT>(item)));
        EXPECT_EQ(items, expected[i].second);
    }
}

TEST_F(FormsTest, ControlsSitWhereTheLayoutPutsThemInTheirFonts)
{
    struct ControlCase {
        const char* name;
        TControl* control;
        RECT place;  // left, top, right, bottom; a right of -1 for a label, whose width follows its caption
        // A negative height is that of the characters without the internal leading. At 96 dots per
        // inch -11 is 8 points, -16 is 12 and -24 is 18.
        int fontHeight;  // 0 for a control that shows no text
    };
    // Places are corners, not sizes: Image1 from 17 to 417 and 16 to 416 is 400 x 400, and
    // StatusBar1 ends at 858 and 531, the client size of the main window.
    const ControlCase cases[] = {
        {"Image1", Form1->Image1, {17, 16, 417, 416}, 0},
        {"Image2", Form1->Image2, {440, 16, 840, 416}, 0},
        {"Label4", Form1->Label4, {116, 432, -1, 452}, -16},
        {"StatusBar1", Form1->StatusBar1, {0, 512, 858, 531}, -11},
        {"Stretch", Form1->Stretch, {232, 433, 361, 458}, -16},
        {"Center", Form1->Center, {231, 457, 360, 482}, -16},
        {"threshold Label1", OKThresholdDlg->Label1, {256, 328, -1, 357}, -24},
        {"OKBtn", OKThresholdDlg->OKBtn, {63, 380, 138, 405}, -11},
        {"CancelBtn", OKThresholdDlg->CancelBtn, {167, 380, 242, 405}, -11},
        {"ScrollBar1", OKThresholdDlg->ScrollBar1, {24, 328, 241, 353}, 0},
        {"about OKButton", AboutBox->OKButton, {151, 204, 226, 229}, -11},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT place = PlaceOf(*c.control);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        if (c.place.right >= 0) {
            EXPECT_EQ(place.right, c.place.right);
        }
        EXPECT_EQ(place.bottom, c.place.bottom);
        // The place has been compared by now; only the font checks are skipped.
        if (c.fontHeight == 0) continue;
        const LOGFONTW font = FontOf(WindowOf(*c.control));
        EXPECT_EQ(font.lfHeight, c.fontHeight);
        // This is the face the font was created with, not the one the system may draw in its
        // stead.
        EXPECT_EQ(Utf8(font.lfFaceName), "MS Sans Serif");
    }
}

// The about box and the threshold dialog open centred on the screen the first
// time. The user drags one by its caption; hidden with Enter and shown again,
// it comes back there.
TEST_F(FormsTest, TheSecondaryFormsOpenCentredThenWhereTheyWereLeft)
{
    // The threshold dialog opens only for a picture already turned to grey; otherwise the command
    // shows a message box and the second case would find no dialog.
    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    Choose('P', 'G');
    struct Case {
        const char* name;
        TForm* form;
        char dropDown, command;
    };
    const Case cases[] = {
        {"about box", AboutBox, 'H', 'A'},
        {"threshold dialog", OKThresholdDlg, 'P', 'T'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = WindowOf(*c.form);
        Choose(c.dropDown, c.command);
        ASSERT_EQ(::GetForegroundWindow(), window);
        const RECT first = FrameOf(window);
        // One pixel is allowed for halves rounded down: a window 359 wide on a screen of 1024 may
        // lie from 332 to 691, whose middle comes out as 511, not 512.
        EXPECT_NEAR((first.left + first.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((first.top + first.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);

        // On the screen, not in the window, which moves under the pointer.
        const HWND screen = ::GetDesktopWindow();
        // The middle of the caption, clear of the buttons at its ends. With a frame of 3 and a
        // caption of 19 the point is 3 + 9 = 12 pixels below the top.
        const POINT grip{(first.left + first.right) / 2,
                         first.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
        // Both helpers count from the start of the drag, not from the last step, so (80, 30) is
        // the whole way moved and not a further move after (40, 10).
        const auto at = [&](int dx, int dy) { return POINT{grip.x + dx, grip.y + dy}; };
        const auto frameAt = [&](int dx, int dy) {
            const RECT now = FrameOf(window);
            return now.left == first.left + dx && now.top == first.top + dy;
        };
        Drive([&](Hands& hands) {
            // Each step once the system has taken the one before: a move
            // that comes before the system's move loop has started is lost.
            hands.HoldAt(screen, grip);
            hands.WaitUntil([&] { return MovingOrSizing(window); }, "the system moving the window");
            hands.MoveTo(screen, at(40, 10));
            hands.WaitUntil([&] { return frameAt(40, 10); }, "the window following the pointer");
            hands.MoveTo(screen, at(80, 30));
            hands.WaitUntil([&] { return frameAt(80, 30); }, "the window following the pointer");
            hands.Release();
            // The system's move loop takes keys for itself while it runs, so the frame is read and
            // Enter pressed only after it has ended.
            hands.WaitUntil([&] { return !MovingOrSizing(window); }, "the move to end");
        });
        const RECT moved = FrameOf(window);
        EXPECT_EQ(moved.left, first.left + 80);
        EXPECT_EQ(moved.top, first.top + 30);

        Drive([](Hands& hands) { hands.Press(VK_RETURN); });
        // Were the form still shown, choosing the command again would prove nothing about where it
        // reopens.
        ASSERT_FALSE(c.form->Visible());
        // The menu keys have to reach the main window, so it is made active before the command is
        // chosen again.
        ShowAndActivate(*Form1);
        Choose(c.dropDown, c.command);
        const RECT again = FrameOf(window);
        EXPECT_EQ(again.left, moved.left);
        EXPECT_EQ(again.top, moved.top);
        Drive([](Hands& hands) { hands.Press(VK_RETURN); });
        ShowAndActivate(*Form1);
    }
}

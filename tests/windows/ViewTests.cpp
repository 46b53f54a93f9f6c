// The Stretch Image and Center Image boxes, clicked or toggled with Space,
// set how both pictures are drawn; what the screen shows is read back.
#include "tests/graphics/BmpBuilder.h"
#include "tests/windows/FormsFixture.h"

namespace {

// 2 x 2 red pixels.
FileBytes RedFile()
{
    return BuildBmp(Bmp24Spec(2, 2, [](int, int) { return std::array<std::uint8_t, 3>{0, 0, 255}; }));
}

// The colour the screen shows at a point of the window's client area.
COLORREF ScreenColourAt(HWND window, POINT client)
{
    ::ClientToScreen(window, &client);
    const HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

bool Checked(TCheckBox* box) { return ::SendMessageW(WindowOf(*box), BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

TEST_F(FormsTest, TheViewBoxesSetHowBothPicturesAreDrawn)
{
    WriteBytes(Path("red.bmp"), RedFile());
    OpenTyped(Path("red.bmp"));
    ASSERT_TRUE(::IsWindowVisible(WindowOf(*Form1->Stretch)));
    EXPECT_TRUE(Checked(Form1->Stretch));
    EXPECT_TRUE(Checked(Form1->Center));
    EXPECT_EQ(TextOf(WindowOf(*Form1->Stretch)), "Stretch Image");
    EXPECT_EQ(TextOf(WindowOf(*Form1->Center)), "Center Image");

    // Where the 2 x 2 picture is drawn in a 400 x 400 control: everywhere when
    // stretched; else at its natural size, in the middle or the corner.
    struct Case {
        const char* name;
        void (*toggle)(Hands&);
        bool stretch, center;
        bool redInCorner, redInMiddle, redAtOrigin;
    };
    const Case cases[] = {
        {"both on, at start", nullptr, true, true, true, true, true},
        {"Stretch clicked off", [](Hands& hands) { hands.Click(WindowOf(*Form1->Stretch)); }, false, true, false, true,
         false},
        {"Center toggled off with Space", [](Hands& hands) {
             hands.Press(VK_TAB);  // from the Stretch box, which the click focused
             hands.Press(VK_SPACE);
         }, false, false, false, false, true},
        {"Stretch clicked on again", [](Hands& hands) { hands.Click(WindowOf(*Form1->Stretch)); }, true, false, true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.toggle) Drive(c.toggle);
        EXPECT_EQ(Checked(Form1->Stretch), c.stretch);
        EXPECT_EQ(Checked(Form1->Center), c.center);
        for (TImage* image : {Form1->Image1, Form1->Image2}) {
            EXPECT_EQ(image->Stretch(), c.stretch);
            EXPECT_EQ(image->Center(), c.center);
            const HWND shown = WindowOf(*image);
            EXPECT_EQ(ScreenColourAt(shown, {390, 390}) == RGB(255, 0, 0), c.redInCorner);
            EXPECT_EQ(ScreenColourAt(shown, {200, 200}) == RGB(255, 0, 0), c.redInMiddle);
            EXPECT_EQ(ScreenColourAt(shown, {0, 0}) == RGB(255, 0, 0), c.redAtOrigin);
        }
    }
}

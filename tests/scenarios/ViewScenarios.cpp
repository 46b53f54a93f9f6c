// The Stretch Image and Center Image boxes on any system, clicked or toggled
// with Space: how both pictures are drawn, read back from what the controls
// show, stretched over the whole control, centred or in the corner at their
// own size, and a larger picture centred cut evenly on both sides.
#include "tests/scenarios/ScenarioTest.h"

using ViewScenario = ScenarioTest;

namespace {

constexpr Colour kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// A 24-bit file of the pixels `colour` gives.
template <class Pixel>
FileBytes FileOf(int width, int height, Pixel colour)
{
    return BuildBmp(Bmp24Spec(width, height, [colour](int x, int y) {
        const Colour c = colour(x, y);
        return std::array<std::uint8_t, 3>{c.blue, c.green, c.red};
    }));
}

Colour Corners(int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); }

// Column x of the picture as red and green, so a drawn pixel names its source column.
Colour Columns(int x, int) { return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), 0}; }

struct Point {
    int x, y;
};

}  // namespace

TEST_F(ViewScenario, TheBoxesChooseHowBothPicturesAreDrawn)
{
    WriteBytes(Path("corners.bmp"), FileOf(2, 2, Corners));
    OpenTyped(Path("corners.bmp"));
    ASSERT_TRUE(user->IsShown(*Form1->Stretch));

    struct Case {
        const char* name;
        std::function<void(User&)> toggle;
        bool stretch, center;
        std::vector<std::pair<Point, Colour>> drawn;
        std::vector<Point> uncovered;
    };
    const Case cases[] = {
        {"both on, at start", nullptr, true, true,
         {{{0, 0}, kRed}, {{399, 0}, kGreen}, {{0, 399}, kBlue}, {{399, 399}, kWhite}, {{199, 199}, kRed}}, {}},
        {"Stretch clicked off", [](User& user) { user.Click(*Form1->Stretch); }, false, true,
         {{{199, 199}, kRed}, {{200, 199}, kGreen}, {{199, 200}, kBlue}, {{200, 200}, kWhite}},
         {{0, 0}, {198, 199}, {201, 200}, {390, 390}}},
        {"Center toggled off with Space",
         [](User& user) {
             user.Press(Key::Tab);  // from the Stretch box, which the click focused
             user.Press(Key::Space);
         },
         false, false, {{{0, 0}, kRed}, {{1, 0}, kGreen}, {{0, 1}, kBlue}, {{1, 1}, kWhite}}, {{2, 2}, {199, 199}}},
        {"Stretch clicked on again", [](User& user) { user.Click(*Form1->Stretch); }, true, false,
         {{{0, 0}, kRed}, {{399, 399}, kWhite}, {{200, 200}, kWhite}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.toggle) c.toggle(*user);
        ASSERT_EQ(Form1->Stretch->Checked(), c.stretch);
        ASSERT_EQ(Form1->Center->Checked(), c.center);
        for (TImage* image : {Form1->Image1, Form1->Image2}) {
            EXPECT_EQ(image->Stretch(), c.stretch);
            EXPECT_EQ(image->Center(), c.center);
            for (const auto& [at, colour] : c.drawn)
                EXPECT_EQ(user->ColourShownAt(*image, at.x, at.y), colour) << at.x << ", " << at.y;
            for (const Point& at : c.uncovered) {
                const Colour seen = user->ColourShownAt(*image, at.x, at.y);
                EXPECT_TRUE(seen != kRed && seen != kGreen && seen != kBlue && seen != kWhite) << at.x << ", " << at.y;
            }
        }
    }
}

TEST_F(ViewScenario, ALargerPictureCentredIsCutEvenlyOnBothSides)
{
    WriteBytes(Path("wide.bmp"), FileOf(600, 2, Columns));
    OpenTyped(Path("wide.bmp"));
    user->Click(*Form1->Stretch);
    ASSERT_FALSE(Form1->Stretch->Checked());
    EXPECT_EQ(user->ColourShownAt(*Form1->Image1, 0, 199), Columns(100, 0));
    EXPECT_EQ(user->ColourShownAt(*Form1->Image1, 399, 200), Columns(499, 0));
}

// PROCESS > Grey Tone's rule read in both pictures and GreyImage; its refusals
// are in the shared scenarios (tests/scenarios/RefusalScenarios.cpp).
#include "tests/forms/MainWindowFixture.h"

namespace {

// The sums are chosen to show truncation: 255 / 3 is exactly 85, while (254 + 255 + 255) / 3 is
// 254.67 and must become 254, not 255.
Rgb Pixel(int x, int) { return x == 0 ? Rgb{255, 0, 0} : Rgb{254, 255, 255}; }

}  // namespace

TEST_F(MainWindowTest, GreyToneAveragesTheOriginalIntoTheWorkingPicture)
{
    WriteBmp24(Path("in.bmp"), 2, 1, Pixel);
    OpenTyped(Path("in.bmp"));
    ChooseMenu(*Form1, 'p', 'g');

    EXPECT_TRUE(GreyToneDone);
    const std::uint8_t* working = Form1->Image2->Picture().Bitmap().ScanLine(0);
    // Six bytes are the two pixels of the row, each with its grey value three times.
    EXPECT_EQ(std::vector<int>(working, working + 6), (std::vector<int>{85, 85, 85, 254, 254, 254}));
    const std::uint8_t* original = Form1->Image1->Picture().Bitmap().ScanLine(0);
    // Scan lines hold blue, green, red, so an untouched red pixel reads 0, 0, 255.
    EXPECT_EQ(std::vector<int>(original, original + 3), (std::vector<int>{0, 0, 255}));
    // The grey buffer is indexed by row first, then column.
    EXPECT_EQ(GreyImage[0][0], 85);
    EXPECT_EQ(GreyImage[0][1], 254);
}

// PROCESS > Grey Tone on any system: the average of the three colour bytes,
// rounded down, in the working picture and GreyImage, the original picture
// left as it was.
#include "tests/scenarios/ScenarioTest.h"

using GreyToneScenario = ScenarioTest;

TEST_F(GreyToneScenario, GreyToneAveragesTheOriginalIntoTheWorkingPicture)
{
    // Red, then a pixel whose bytes sum to 764, one short of 255 times three.
    WriteBytes(Path("in.bmp"), BuildBmp(Bmp24Spec(2, 1, [](int x, int) {
                   return x == 0 ? std::array<std::uint8_t, 3>{0, 0, 255} : std::array<std::uint8_t, 3>{255, 255, 254};
               })));
    OpenTyped(Path("in.bmp"));
    user->Choose('P', 'G');

    EXPECT_TRUE(GreyToneDone);
    const std::uint8_t* working = Form1->Image2->Picture().Bitmap().ScanLine(0);
    EXPECT_EQ(std::vector<int>(working, working + 6), (std::vector<int>{85, 85, 85, 254, 254, 254}));
    const std::uint8_t* original = Form1->Image1->Picture().Bitmap().ScanLine(0);
    EXPECT_EQ(std::vector<int>(original, original + 3), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(GreyImage[0][0], 85);
    EXPECT_EQ(GreyImage[0][1], 254);
}

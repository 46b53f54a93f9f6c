// Tests of the grey tone: every pixel against GreyLevel, the refusals and
// their order, pictures and GreyImage of other sizes, and the working
// picture's taking pixels of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "tests/imaging/ImagingTest.h"

namespace {

class GreyToneTest : public ImagingTest {
protected:
    TPicture original;
    TPicture working;
};

struct PixelCase {
    Bgr colour;
    std::uint8_t level;
};

TEST_F(GreyToneTest, AveragesEachPixelIntoWorkingPictureAndGreyImage)
{
    // The level is the sum of the channels divided by 3 and rounded down: 10 + 20 + 40 is 70 and
    // gives 23, 764 gives 254, and 2 gives 0.
    const PixelCase cases[] = {
        {{0, 0, 255}, 85},      // pure red
        {{255, 255, 254}, 254},
        {{1, 1, 0}, 0},
        {{0, 0, 0}, 0},
        {{255, 255, 255}, 255},
        {{10, 20, 40}, 23},
    };
    // The second row holds the cases in reverse, so a row mixed up shows.
    std::vector<std::vector<Bgr>> rows(2);
    for (const PixelCase& c : cases)
        rows[0].push_back(c.colour);
    rows[1].assign(rows[0].rbegin(), rows[0].rend());
    OpenInMemory(original, working, rows);
    const std::vector<std::uint8_t> originalBytes = AllBytes(original);

    ASSERT_EQ(GreyToneRefusal(original), nullptr);
    ConvertToGreyTone(original, working);

    const int width = static_cast<int>(std::size(cases));
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < 2; ++row) {
            // Row 1 runs backwards, so its column 0 holds the last case, with level 23.
            const std::uint8_t level = cases[row == 0 ? col : width - 1 - col].level;
            EXPECT_EQ(PixelAt(working, row, col), (Bgr{level, level, level})) << row << "," << col;
            EXPECT_EQ(GreyImage[row][col], level) << row << "," << col;
        }
    }
    EXPECT_TRUE(GreyToneDone);
    EXPECT_EQ(AllBytes(original), originalBytes);
}

// One row of 766 pixels has every sum from 0 to 765, so a quick way of dividing by 3 that is wrong
// for even a single sum is found.
TEST_F(GreyToneTest, AverageIsExactForEverySumOfThreeBytes)
{
    std::vector<std::vector<Bgr>> rows(1);
    for (int sum = 0; sum <= 765; ++sum) {
        // Blue fills up first, then green, and red takes the rest: 300 becomes 255, 45, 0 and 600
        // becomes 255, 255, 90.
        const int blue = std::min(sum, 255);
        const int green = std::min(sum - blue, 255);
        rows[0].push_back({std::uint8_t(blue), std::uint8_t(green), std::uint8_t(sum - blue - green)});
    }
    OpenInMemory(original, working, rows);
    ConvertToGreyTone(original, working);

    for (int sum = 0; sum <= 765; ++sum) {
        const auto level = std::uint8_t(sum / 3);
        ASSERT_EQ(GreyImage[0][sum], level) << "sum " << sum;
        ASSERT_EQ(PixelAt(working, 0, sum), (Bgr{level, level, level})) << "sum " << sum;
    }
}

TEST_F(GreyToneTest, StartsFromTheOriginalEveryTime)
{
    OpenInMemory(original, working, {{{0, 0, 255}, {200, 100, 50}, {9, 9, 9}}, {{255, 0, 0}, {1, 2, 3}, {250, 251, 252}}});
    ConvertToGreyTone(original, working);
    const std::vector<std::uint8_t> greyPicture = AllBytes(working);
    const auto greyLevels = GreyRows();

    // Averaging a grey pixel gives the same grey, so this repeat alone would not show a conversion
    // that read the working picture. The one after the commit does.
    ConvertToGreyTone(original, working);
    EXPECT_EQ(AllBytes(working), greyPicture);
    EXPECT_EQ(GreyRows(), greyLevels);

    Binarise(working, BinariseMode::Commit);
    // Makes sure the commit really changed the levels; otherwise the last conversion would have
    // nothing to restore.
    ASSERT_NE(GreyRows(), greyLevels);
    ConvertToGreyTone(original, working);
    EXPECT_EQ(AllBytes(working), greyPicture);
    EXPECT_EQ(GreyRows(), greyLevels);
}

TEST_F(GreyToneTest, RefusesInOrderWithoutChangingAnything)
{
    const char* const notLoaded = "You need to load an image first!";
    const char* const notRgb = "Only RBG image is processed!";

    // Before any open, with no picture at all.
    EXPECT_STREQ(GreyToneRefusal(original), notLoaded);
    // Asking for the refusal must not give an empty picture a bitmap.
    EXPECT_FALSE(original.HasBitmap());

    // An 8-bit image opened; the grey buffer and flag belong to an earlier conversion.
    const int width = 3, height = 2;
    const std::int64_t bytes = RowStride(pf8bit, width) * height;
    PixelStorage pixels = AllocatePixels(bytes);
    // Fills the padding too (3 pixels take a row of 4 bytes, 8 in all), so the later comparison of
    // all bytes rests on known values.
    std::fill_n(pixels.get(), bytes, 7);
    TBitmap palette;
    palette.Adopt(width, height, pf8bit, std::move(pixels), std::vector<TRGBQuad>(256));
    original.Assign(std::move(palette));
    SetGreyRows({{1, 2, 3}, {4, 5, 6}});
    // Set to true so that a refusal that cleared the flag would show.
    GreyToneDone = true;
    const std::vector<std::uint8_t> originalBytes = AllBytes(original);

    // Both reasons to refuse hold here, since the picture is 8-bit and ImageLoaded is still false,
    // so the message shows which is checked first.
    EXPECT_STREQ(GreyToneRefusal(original), notLoaded);  // the load check comes first
    ImageLoaded = true;
    EXPECT_STREQ(GreyToneRefusal(original), notRgb);

    EXPECT_EQ(original.Bitmap().PixelFormat(), pf8bit);
    EXPECT_EQ(AllBytes(original), originalBytes);
    EXPECT_EQ(GreyRows(), (std::vector<std::vector<std::uint8_t>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_TRUE(GreyToneDone);
}

// The original and GreyImage are 3 x 2 and the working picture 2 x 1, so just the first two pixels
// of the top row lie in all three.
TEST_F(GreyToneTest, WritesOnlyWhereAllThreeImagesHavePixels)
{
    OpenInMemory(original, working, {{{30, 30, 30}, {60, 60, 60}, {90, 90, 90}},
                                     {{3, 3, 3}, {6, 6, 6}, {9, 9, 9}}});
    // Must follow OpenInMemory, which sets up the working picture itself; this puts a smaller one
    // in its place.
    Make24(working, 2, 1);
    FillAllBytes(working, 0x5A);
    SetGreyRows({{7, 7, 7}, {7, 7, 7}});
    // The six bytes of the two pixels are replaced below, and the two bytes of padding must keep
    // the filler.
    std::vector<std::uint8_t> expected = AllBytes(working);
    const std::uint8_t written[] = {30, 30, 30, 60, 60, 60};
    std::copy(std::begin(written), std::end(written), expected.begin());

    ConvertToGreyTone(original, working);

    EXPECT_EQ(AllBytes(working), expected);
    // The third pixel has level 90, but the working picture has no place for it, so GreyImage
    // keeps its 7 there.
    EXPECT_EQ(GreyRows(), (std::vector<std::vector<std::uint8_t>>{{30, 60, 7}, {7, 7, 7}}));
}

// Opened, the working picture shares the original's pixels. Grey Tone gives it
// pixels of its own and leaves the original's colours alone; the padding stays
// zero, and where Grey Tone writes only part of the picture (a smaller grey
// buffer) the rest keeps the original's bytes.
TEST_F(GreyToneTest, GivesAWorkingPictureThatSharesTheOriginalsPixelsItsOwn)
{
    // Three pixels a row: 9 bytes and 3 of padding.
    const std::vector<std::vector<Bgr>> rows = {{{30, 60, 90}, {3, 6, 9}, {255, 0, 0}},
                                                {{1, 1, 1}, {2, 2, 2}, {200, 100, 0}}};
    // The averages of the rows above, for instance (30 + 60 + 90) / 3 = 60 and (200 + 100 + 0) / 3
    // = 100.
    const std::uint8_t levels[2][3] = {{60, 6, 85}, {1, 2, 100}};
    for (const int greyRows : {2, 1}) {
        SCOPED_TRACE(testing::Message() << greyRows << " grey rows");
        // Opened again for each case, because the conversion before gave the working picture
        // pixels of its own and the sharing has to be there at the start.
        OpenInMemory(original, working, rows);
        if (greyRows == 1)
            SetGreyRows({{0, 0, 0}});
        const std::vector<std::uint8_t> originalBytes = AllBytes(original);
        ASSERT_EQ(originalBytes.size(), 24u);

        ConvertToGreyTone(original, working);

        // Starts from the original's bytes, so the padding and, with one grey row, the whole
        // second row are expected unchanged. A row is 12 bytes: row 1, column 2 covers bytes 18 to
        // 20, and 21 to 23 are padding.
        std::vector<std::uint8_t> expected = originalBytes;
        for (int row = 0; row < greyRows; ++row)
            for (int col = 0; col < 3; ++col)
                std::fill_n(expected.begin() + 12 * row + 3 * col, 3, levels[row][col]);
        EXPECT_EQ(AllBytes(working), expected);
        // Fails if the conversion wrote into the shared pixels instead of separating them first.
        EXPECT_EQ(AllBytes(original), originalBytes);
    }
}

}  // namespace

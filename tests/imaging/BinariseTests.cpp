// Tests of the binarisation: levels at and around the threshold, a preview
// that leaves GreyImage alone, a second commit, pictures and GreyImage of
// other sizes, and a target that is not 24-bit.
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/Binarise.h"
#include "imaging/PixelRules.h"
#include "tests/imaging/ImagingTest.h"

namespace {

using Levels = std::vector<std::vector<std::uint8_t>>;

// Each test fills GreyImage with SetGreyRows, sizes the target, runs Binarise, then compares both
// the target and GreyImage, since a commit writes to both and a preview only to the target.
class BinariseTest : public ImagingTest {
protected:
    // A 24-bit target of GreyImage's size, every byte (padding included) set to a
    // value that no binarisation writes.
    void MakeTarget(int width, int height)
    {
        // The size comes first, because the fill can only reach bytes that the bitmap already has.
        // 0x5A is 90, neither 0 nor 255, so a pixel that Binarise skipped shows up.
        Make24(target, width, height);
        FillAllBytes(target, 0x5A);
    }

    // Reads the target back as one level per pixel, after checking that its three channels agree.
    // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    Levels TargetLevels()
    {
        Levels levels;
        for (int row = 0; row < target.Bitmap().Height(); ++row) {
            levels.emplace_back();
            for (int col = 0; col < target.Bitmap().Width(); ++col) {
                const Bgr pixel = PixelAt(target, row, col);
                EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << row << "," << col;
                levels.back().push_back(pixel[0]);
            }
        }
        return levels;
    }

    TPicture target;
};

struct ThresholdCase {
    std::int32_t threshold;
    std::vector<std::uint8_t> expected;  // for the levels 0, 1, 127, 128, 254, 255
};

TEST_F(BinariseTest, LevelAtOrAboveThresholdIsWhite)
{
    const std::vector<std::uint8_t> levels = {0, 1, 127, 128, 254, 255};
    // At 128 the level 127 turns black and 128 white. Threshold 0 whitens even level 0, and 255
    // leaves only level 255 white.
    const ThresholdCase cases[] = {
        {128, {0, 0, 0, 255, 255, 255}},
        {0, {255, 255, 255, 255, 255, 255}},
        {1, {0, 255, 255, 255, 255, 255}},
        {255, {0, 0, 0, 0, 0, 255}},
    };
    for (const ThresholdCase& c : cases) {
        for (BinariseMode mode : {BinariseMode::Preview, BinariseMode::Commit}) {
            SCOPED_TRACE(testing::Message() << "threshold " << c.threshold
                                            << (mode == BinariseMode::Commit ? " commit" : " preview"));
            // Filled again in every pass, because a commit overwrites GreyImage: after the commit
            // at threshold 0 all levels are 255, and the case for 1 would find no black.
            SetGreyRows({levels, levels});
            MakeTarget(6, 2);
            ThresholdValue = c.threshold;

            Binarise(target, mode);

            EXPECT_EQ(TargetLevels(), (Levels{c.expected, c.expected}));
            const Levels expectedGrey = mode == BinariseMode::Commit ? Levels{c.expected, c.expected} : Levels{levels, levels};
            EXPECT_EQ(GreyRows(), expectedGrey);
        }
    }
}

TEST_F(BinariseTest, PreviewNeverChangesGreyImage)
{
    const Levels grey = {{0, 50, 100, 150}, {200, 250, 255, 128}};
    SetGreyRows(grey);
    MakeTarget(4, 2);
    // Ends on 128 after 100, so level 100 goes from white back to black. That works only if each
    // preview starts from the grey levels and not from the last result.
    for (std::int32_t threshold : {128, 0, 255, 100, 128}) {
        ThresholdValue = threshold;
        Binarise(target, BinariseMode::Preview);
        EXPECT_EQ(GreyRows(), grey);
    }
    EXPECT_EQ(TargetLevels(), (Levels{{0, 0, 0, 255}, {255, 255, 255, 255}}));
}

TEST_F(BinariseTest, SecondCommitWorksOnTheFirstResult)
{
    // The commit at 100 turns 199 into 255. At 200 the original 199 would be black, but the stored
    // 255 stays white, so the second commit changes nothing.
    SetGreyRows({{0, 99, 100, 199, 200, 255}});
    MakeTarget(6, 1);
    const Levels firstResult = {{0, 0, 255, 255, 255, 255}};

    ThresholdValue = 100;
    Binarise(target, BinariseMode::Commit);
    // Fatal, since the later commits mean something only if this result is what GreyImage holds.
    ASSERT_EQ(GreyRows(), firstResult);

    ThresholdValue = 200;
    Binarise(target, BinariseMode::Commit);
    EXPECT_EQ(GreyRows(), firstResult);
    EXPECT_EQ(TargetLevels(), firstResult);

    ThresholdValue = 0;
    Binarise(target, BinariseMode::Commit);
    EXPECT_EQ(GreyRows(), (Levels{{255, 255, 255, 255, 255, 255}}));
    EXPECT_EQ(TargetLevels(), (Levels{{255, 255, 255, 255, 255, 255}}));
}

struct OverlapCase {
    const char* name;
    int width, height;  // of the target; GreyImage is 3 x 2
};

TEST_F(BinariseTest, CoversOnlyTheOverlapOfTargetAndGreyImage)
{
    const OverlapCase cases[] = {
        {"larger", 5, 4}, {"smaller", 2, 1}, {"wider but shorter", 6, 1}, {"narrower but taller", 1, 5}, {"empty", 0, 0},
    };
    const Levels grey = {{10, 200, 130}, {255, 0, 128}};
    for (const OverlapCase& c : cases) {
        for (BinariseMode mode : {BinariseMode::Preview, BinariseMode::Commit}) {
            SCOPED_TRACE(testing::Message() << c.name << (mode == BinariseMode::Commit ? " commit" : " preview"));
            SetGreyRows(grey);
            MakeTarget(c.width, c.height);
            // Starts as a copy of the filled target, so padding and pixels beyond GreyImage are
            // expected to keep 0x5A. For the empty target nothing is written and GreyImage must
            // stay whole.
            std::vector<std::uint8_t> expected = AllBytes(target);
            Levels expectedGrey = grey;
            const std::int64_t stride = target.Bitmap().Stride();
            // The limits 2 and 3 are GreyImage's height and width. ThresholdValue is not set in
            // this test, which relies on it being 128 at the start.
            for (int row = 0; row < std::min(c.height, 2); ++row) {
                for (int col = 0; col < std::min(c.width, 3); ++col) {
                    const std::uint8_t level = BinaryLevel(grey[row][col], 128);
                    // With width 5 a row takes 15 bytes, padded to a stride of 16, so row 1,
                    // column 2 begins at byte 16 + 6 = 22.
                    std::fill_n(expected.begin() + row * stride + 3 * col, 3, level);
                    if (mode == BinariseMode::Commit)
                        expectedGrey[row][col] = level;
                }
            }

            Binarise(target, mode);

            EXPECT_EQ(AllBytes(target), expected);
            EXPECT_EQ(GreyRows(), expectedGrey);
        }
    }
}

TEST_F(BinariseTest, LeavesTargetThatIsNot24BitAlone)
{
    for (TPixelFormat format : {pf32bit, pfDevice, pf16bit}) {
        for (BinariseMode mode : {BinariseMode::Preview, BinariseMode::Commit}) {
            SCOPED_TRACE(testing::Message() << "format " << format);
            const Levels grey = {{10, 200, 130}, {255, 0, 128}};
            // GreyImage has the target's size, 3 x 2, so the pixel format is the only reason for
            // nothing to be written, even by a commit.
            SetGreyRows(grey);
            target.Bitmap().SetPixelFormat(format);
            target.Bitmap().SetSize(3, 2);
            FillAllBytes(target, 0x5A);
            const std::vector<std::uint8_t> before = AllBytes(target);

            Binarise(target, mode);

            EXPECT_EQ(AllBytes(target), before);
            EXPECT_EQ(target.Bitmap().PixelFormat(), format);
            EXPECT_EQ(GreyRows(), grey);
        }
    }
}

}  // namespace

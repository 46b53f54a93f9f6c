// The operations on pictures large enough to run in bands on several
// threads: opening, the grey tone, a preview and a commit give the bytes of
// the rules, pixel by pixel and padding included, in any number of bands
// (and, in the thread-sanitizer build, no band races another).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "imaging/PixelRules.h"
#include "platform/graphics/WorkerPool.h"
#include "tests/graphics/BmpBuilder.h"
#include "tests/imaging/BmpFiles.h"
#include "tests/imaging/ImagingTest.h"

namespace {

struct BandCase {
    int bands;          // the threads in use, and so the bands of the picture's rows
    int width, height;  // odd widths, so that every row ends in padding
    const char* why;
};

// Every picture is at least a megabyte a band, so that it runs in exactly
// that many bands; no band count divides its height.
const BandCase kBandCases[] = {
    {1, 1001, 3001, "one band, written past the cache (9 MB, streamed stores)"},
    {3, 1001, 1201, "bands written through the cache (3.6 MB)"},
    {7, 1001, 3001, "bands written past the cache"},
    {16, 2001, 2803, "more bands than most machines have cores (16.8 MB)"},
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.bands << " bands, " << c.width << " x " << c.height; }

Bgr Colour(int x, int y)
{
    return {static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(3 * x), static_cast<std::uint8_t>(x ^ y)};
}

// What the rules make of every pixel, as whole bitmaps (rows top first, each
// padded to 4 bytes with `padding`) and grey rows.
struct Expected {
    Expected(int width, int height) : stride((3 * width + 3) / 4 * 4)
    {
        for (int y = 0; y < height; ++y) {
            std::vector<std::uint8_t> levels;
            for (int x = 0; x < width; ++x) {
                const Bgr c = Colour(x, y);
                levels.push_back(GreyLevel(c[0], c[1], c[2]));
            }
            grey.push_back(levels);
            for (std::uint8_t& level : levels)
                level = BinaryLevel(level, kThreshold);
            binary.push_back(levels);
        }
    }

    static constexpr std::int32_t kThreshold = 100;

    // One value for all three bytes of each pixel.
    std::vector<std::uint8_t> Bitmap(const std::vector<std::vector<std::uint8_t>>& levels, std::uint8_t padding) const
    {
        std::vector<std::uint8_t> bytes;
        for (const auto& row : levels) {
            for (std::uint8_t level : row)
                bytes.insert(bytes.end(), {level, level, level});
            bytes.resize(bytes.size() + stride - 3 * row.size(), padding);
        }
        return bytes;
    }

    std::size_t stride;
    std::vector<std::vector<std::uint8_t>> grey, binary;
};

class BandTest : public ImagingTest, public ::testing::WithParamInterface<BandCase> {
protected:
    void SetUp() override
    {
        ImagingTest::SetUp();
        SetThreadsInUse(GetParam().bands);
    }
    void TearDown() override
    {
        SetThreadsInUse(threadsBefore_);
        ImagingTest::TearDown();
    }

private:
    const int threadsBefore_ = ThreadsInUse();
};

TEST_P(BandTest, OpenGreyTonePreviewAndCommitGiveTheBytesOfTheRules)
{
    const BandCase& c = GetParam();
    std::atomic<int> bands{0};
    ForEachBandOfRows(c.height, std::int64_t{3} * c.width, [&](int, int) { ++bands; });
    ASSERT_EQ(bands, c.bands) << "the picture must be worth that many bands";

    const BmpSpec file = Bmp24Spec(c.width, c.height, Colour);
    const std::string path = TempPath("picture.bmp");
    ASSERT_TRUE(WriteFileBytes(path, BuildBmp(file)));
    const Expected expected(c.width, c.height);

    TPicture original, working;
    OpenImage(path, original, working);
    std::vector<std::uint8_t> colours;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Bgr colour = Colour(x, y);
            colours.insert(colours.end(), colour.begin(), colour.end());
        }
        colours.resize(colours.size() + expected.stride - 3 * static_cast<std::size_t>(c.width), 0);
    }
    EXPECT_EQ(AllBytes(original), colours);
    EXPECT_EQ(AllBytes(working), colours);
    EXPECT_EQ(GreyRows(), std::vector(static_cast<std::size_t>(c.height),
                                      std::vector<std::uint8_t>(static_cast<std::size_t>(c.width), 0)));

    ConvertToGreyTone(original, working);
    EXPECT_EQ(AllBytes(working), expected.Bitmap(expected.grey, 0));
    EXPECT_EQ(GreyRows(), expected.grey);
    EXPECT_EQ(AllBytes(original), colours);

    // The preview goes to a picture of its own, every byte set to a value that
    // no binarisation writes: the padding must keep it.
    TPicture preview;
    Make24(preview, c.width, c.height);
    FillAllBytes(preview, 0x5A);
    ThresholdValue = Expected::kThreshold;
    Binarise(preview, BinariseMode::Preview);
    EXPECT_EQ(AllBytes(preview), expected.Bitmap(expected.binary, 0x5A));
    EXPECT_EQ(GreyRows(), expected.grey);

    Binarise(working, BinariseMode::Commit);
    EXPECT_EQ(AllBytes(working), expected.Bitmap(expected.binary, 0));
    EXPECT_EQ(GreyRows(), expected.binary);
}

INSTANTIATE_TEST_SUITE_P(BandCounts, BandTest, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::to_string(info.param.bands) + "_bands"; });

}  // namespace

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
// that many bands; no band count divides its height. The smaller pictures,
// in one band, are the other tests'.
const BandCase kBandCases[] = {
    {3, 1001, 1201, "written through the cache (3.6 MB)"},
    {7, 1001, 2801, "written past the cache (8.4 MB, streamed stores)"},
    {16, 2001, 2803, "more bands than most machines have cores (16.8 MB)"},
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << c.bands << " bands, " << c.width << " x " << c.height << ", " << c.why;
}

Bgr Colour(int x, int y)
{
    return {static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(3 * x), static_cast<std::uint8_t>(x ^ y)};
}

constexpr std::int32_t kThreshold = 100;

// Every byte each step should leave, worked out pixel by pixel with the rules:
// bitmaps as AllBytes gives them (rows top first, each padded to 4 bytes),
// grey rows as GreyRows gives them.
struct Expected {
    Expected(int width, int height)
    {
        const auto pixels = static_cast<std::size_t>(width);
        const std::size_t stride = (3 * pixels + 3) / 4 * 4;
        const std::size_t bytes = stride * static_cast<std::size_t>(height);
        colours.assign(bytes, 0);
        greyPicture.assign(bytes, 0);
        binaryPicture.assign(bytes, 0);
        preview.assign(bytes, 0x5A);  // the padding keeps what the target held
        grey.assign(static_cast<std::size_t>(height), std::vector<std::uint8_t>(pixels));
        binary = grey;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Bgr colour = Colour(x, y);
                const std::uint8_t level = GreyLevel(colour[0], colour[1], colour[2]);
                const std::uint8_t binaryLevel = BinaryLevel(level, kThreshold);
                const std::size_t at = static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x);
                for (std::size_t byte = 0; byte < 3; ++byte) {
                    colours[at + byte] = colour[byte];
                    greyPicture[at + byte] = level;
                    binaryPicture[at + byte] = binaryLevel;
                    preview[at + byte] = binaryLevel;
                }
                grey[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = level;
                binary[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = binaryLevel;
            }
        }
    }

    std::vector<std::uint8_t> colours, greyPicture, binaryPicture, preview;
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

    const std::string path = TempPath("picture.bmp");
    ASSERT_TRUE(WriteFileBytes(path, BuildBmp(Bmp24Spec(c.width, c.height, Colour))));
    const Expected expected(c.width, c.height);

    TPicture original, working;
    OpenImage(path, original, working);
    EXPECT_EQ(AllBytes(original), expected.colours);
    EXPECT_EQ(AllBytes(working), expected.colours);
    // The grey buffer has a row for each row of the picture; what it holds is
    // not set until Grey Tone writes it.
    const std::vector<std::vector<std::uint8_t>> unfilled = GreyRows();
    ASSERT_EQ(unfilled.size(), static_cast<std::size_t>(c.height));
    EXPECT_EQ(unfilled.back().size(), static_cast<std::size_t>(c.width));

    ConvertToGreyTone(original, working);
    EXPECT_EQ(AllBytes(working), expected.greyPicture);
    EXPECT_EQ(GreyRows(), expected.grey);
    EXPECT_EQ(AllBytes(original), expected.colours);

    // The preview goes to a picture of its own, every byte set to a value that
    // no binarisation writes.
    TPicture preview;
    Make24(preview, c.width, c.height);
    FillAllBytes(preview, 0x5A);
    ThresholdValue = kThreshold;
    Binarise(preview, BinariseMode::Preview);
    EXPECT_EQ(AllBytes(preview), expected.preview);
    EXPECT_EQ(GreyRows(), expected.grey);

    Binarise(working, BinariseMode::Commit);
    EXPECT_EQ(AllBytes(working), expected.binaryPicture);
    EXPECT_EQ(GreyRows(), expected.binary);
}

INSTANTIATE_TEST_SUITE_P(BandCounts, BandTest, ::testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::to_string(info.param.bands) + "_bands"; });

}  // namespace

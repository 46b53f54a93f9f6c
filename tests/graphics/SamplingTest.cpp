// Sampling a bitmap onto a block of screen pixels: which source pixel each
// target takes, black outside, and parts that match the whole.
#include <gtest/gtest.h>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Sampling.h"

namespace {

// Opaque black: the top byte is alpha, the low three are the colour.
constexpr std::uint32_t kBlack = 0xFF000000;
// Its top byte is 0x12, while sampled pixels are expected to have 0xFF there, so an element the
// sampler skipped can't pass for one it wrote.
constexpr std::uint32_t kUntouched = 0x12345678;

// A 4 x 1 24-bit bitmap whose pixels are 0xFF000001 .. 0xFF000004.
TBitmap Ramp()
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(4, 1);
    // Only the first of a pixel's three bytes is set. That is blue, the low byte of the sampled
    // value, so x = 2 reads back as 0xFF000003.
    for (int x = 0; x < 4; ++x)
        bitmap.ScanLine(0)[3 * x] = static_cast<std::uint8_t>(x + 1);
    return bitmap;
}

std::vector<std::uint32_t> Sample(const TBitmap& bitmap, int x, int y, int w, int h, int dstW, int dstH)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dstW) * dstH, kUntouched);
    // The last argument is the stride, counted in pixels; passing dstW packs the rows without
    // gaps.
    SampleToRgb32(bitmap, x, y, w, h, out.data(), dstW, dstH, dstW);
    return out;
}

TEST(Sampling, PicksTheSourcePixelUnderEachCentre)
{
    const TBitmap ramp = Ramp();
    // Four pixels onto two: the target centres fall at source x = 1.0 and 3.0, so pixels 1 and 3
    // are taken, holding 2 and 4.
    EXPECT_EQ(Sample(ramp, 0, 0, 4, 1, 2, 1), (std::vector<std::uint32_t>{0xFF000002, 0xFF000004}));
    // Magnified from x = 1, the centres fall at 1.25, 1.75, 2.25 and 2.75, which gives pixels 1,
    // 1, 2, 2; the single source row fills both target rows.
    EXPECT_EQ(Sample(ramp, 1, 0, 2, 1, 4, 2),
              (std::vector<std::uint32_t>{0xFF000002, 0xFF000002, 0xFF000003, 0xFF000003, 0xFF000002, 0xFF000002,
                                          0xFF000003, 0xFF000003}));
}

TEST(Sampling, OutsideTheBitmapIsBlack)
{
    const TBitmap ramp = Ramp();
    // Column -1 and row 1 both lie outside the 4 x 1 bitmap.
    EXPECT_EQ(Sample(ramp, -1, 0, 3, 2, 3, 2),
              (std::vector<std::uint32_t>{kBlack, 0xFF000001, 0xFF000002, kBlack, kBlack, kBlack}));
    // An empty source rectangle still fills its target, with black.
    EXPECT_EQ(Sample(ramp, 0, 0, 0, 0, 2, 1), (std::vector<std::uint32_t>{kBlack, kBlack}));
    EXPECT_EQ(Sample(TBitmap{}, 0, 0, 1, 1, 1, 1), (std::vector<std::uint32_t>{kBlack}));
}

TEST(Sampling, ForcesOpaqueAndRespectsTheDestinationStride)
{
    const TBitmap rgba = DecodeBmp(BuildBmp(DepthCaseNamed("ThirtyTwoRgbaInV5").spec));
    std::vector<std::uint32_t> out(6, kUntouched);
    // Two pixels per row at a stride of 3 leave elements 2 and 5 as gaps that must keep their old
    // value.
    SampleToRgb32(rgba, 0, 0, 1, 1, out.data(), 2, 2, 3);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF112233, 0xFF112233, kUntouched, 0xFF112233, 0xFF112233,
                                               kUntouched}));
}

// A part sampled alone holds what the whole block holds there, as when a
// control repaints part of itself: magnified, shrunk, and beside the bitmap.
TEST(Sampling, APartOfTheBlockIsThatPartOfTheWhole)
{
    TBitmap grid;  // 4 x 3, each pixel a value of its own
    grid.SetPixelFormat(pf24bit);
    grid.SetSize(4, 3);
    // The values run from 1 to 12, so no grid pixel can be mistaken for black.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            grid.ScanLine(y)[3 * x] = static_cast<std::uint8_t>(4 * y + x + 1);
    struct Case {
        int srcX, srcY, srcW, srcH, dstW, dstH;
        SampleWindow window;
    };
    // Each window must lie inside its dstW x dstH block, or the lookup in the whole would read the
    // wrong pixels.
    const Case cases[] = {
        {0, 0, 4, 3, 11, 7, {3, 1, 5, 4}},
        {0, 0, 4, 3, 3, 2, {1, 1, 2, 1}},
        {-2, -1, 7, 5, 9, 8, {0, 2, 9, 5}},
        {1, 1, 2, 2, 7, 5, {6, 4, 1, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> whole = Sample(grid, c.srcX, c.srcY, c.srcW, c.srcH, c.dstW, c.dstH);
        // One spare element per row shows whether the sampler writes past the window's width.
        const int stride = c.window.width + 1;
        std::vector<std::uint32_t> part(static_cast<std::size_t>(stride) * c.window.height, kUntouched);
        // The source rectangle and block size stay those of the whole, so the scale is unchanged;
        // the output starts at the window's own corner.
        SampleToRgb32(grid, c.srcX, c.srcY, c.srcW, c.srcH, c.dstW, c.dstH, c.window, part.data(), stride);
        // In the first case the part's pixel 0,0 is compared with element 1 * 11 + 3 = 14 of the
        // whole.
        for (int y = 0; y < c.window.height; ++y) {
            for (int x = 0; x < c.window.width; ++x)
                EXPECT_EQ(part[y * stride + x], whole[(c.window.y + y) * c.dstW + c.window.x + x]) << x << "," << y;
            EXPECT_EQ(part[y * stride + c.window.width], kUntouched);
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Sampling.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kUntouched = 0x12345678;

// A 4 x 1 24-bit bitmap whose pixels are 0xFF000001 .. 0xFF000004.
TBitmap Ramp()
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(4, 1);
    for (int x = 0; x < 4; ++x)
        bitmap.ScanLine(0)[3 * x] = static_cast<std::uint8_t>(x + 1);
    return bitmap;
}

std::vector<std::uint32_t> Sample(const TBitmap& bitmap, int x, int y, int w, int h, int dstW, int dstH)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dstW) * dstH, kUntouched);
    SampleToRgb32(bitmap, x, y, w, h, out.data(), dstW, dstH, dstW);
    return out;
}

TEST(Sampling, PicksTheSourcePixelUnderEachCentre)
{
    const TBitmap ramp = Ramp();
    EXPECT_EQ(Sample(ramp, 0, 0, 4, 1, 2, 1), (std::vector<std::uint32_t>{0xFF000002, 0xFF000004}));
    EXPECT_EQ(Sample(ramp, 1, 0, 2, 1, 4, 2),
              (std::vector<std::uint32_t>{0xFF000002, 0xFF000002, 0xFF000003, 0xFF000003, 0xFF000002, 0xFF000002,
                                          0xFF000003, 0xFF000003}));
}

TEST(Sampling, OutsideTheBitmapIsBlack)
{
    const TBitmap ramp = Ramp();
    EXPECT_EQ(Sample(ramp, -1, 0, 3, 2, 3, 2),
              (std::vector<std::uint32_t>{kBlack, 0xFF000001, 0xFF000002, kBlack, kBlack, kBlack}));
    EXPECT_EQ(Sample(ramp, 0, 0, 0, 0, 2, 1), (std::vector<std::uint32_t>{kBlack, kBlack}));
    EXPECT_EQ(Sample(TBitmap{}, 0, 0, 1, 1, 1, 1), (std::vector<std::uint32_t>{kBlack}));
}

TEST(Sampling, ForcesOpaqueAndRespectsTheDestinationStride)
{
    const TBitmap rgba = DecodeBmp(BuildBmp(DepthCaseNamed("ThirtyTwoRgbaInV5").spec));
    std::vector<std::uint32_t> out(6, kUntouched);
    SampleToRgb32(rgba, 0, 0, 1, 1, out.data(), 2, 2, 3);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF112233, 0xFF112233, kUntouched, 0xFF112233, 0xFF112233,
                                               kUntouched}));
}

}  // namespace

// Bitmaps in memory: rows padded to four bytes, resizing, conversions between
// pixel formats, palettes and copies.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Picture.h"

namespace {

// Checks bitmaps, and the pictures that hold them, without touching the disk. Many tests start
// from a named depth case, whose spec is built into file bytes and decoded, so they rest on the
// decoder as well. Results are read back as colours, palette indices or raw row bytes. Copies
// share their pixels, so the tests about sharing read through const references: asking a non-const
// bitmap for ScanLine or Pixels counts as a write and gives it a buffer of its own.
TBitmap Decoded(const std::string& caseName)
{
    return DecodeBmp(BuildBmp(DepthCaseNamed(caseName).spec));
}

TEST(Bitmap, NewBitmapIsEmptyAndHasNoRows)
{
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_THROW(bitmap.ScanLine(0), EInvalidGraphicOperation);
}

// A row's bits are rounded up to whole bytes and then to a multiple of four: 33 pixels of 1 bit
// need 5 bytes and take 8. pfDevice counts four bytes a pixel, so its 3 pixels take 12 without
// padding.
TEST(Bitmap, RowsArePaddedToFourBytes)
{
    EXPECT_EQ(RowStride(pf24bit, 1), 4);
    EXPECT_EQ(RowStride(pf24bit, 4), 12);
    EXPECT_EQ(RowStride(pf1bit, 33), 8);
    EXPECT_EQ(RowStride(pf4bit, 9), 8);
    EXPECT_EQ(RowStride(pf15bit, 3), 8);
    EXPECT_EQ(RowStride(pfDevice, 3), 12);
}

TEST(Bitmap, ScanLineAddressesRowsAndRefusesOthers)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(5, 3);
    EXPECT_EQ(bitmap.Stride(), 16);
    // Row 0 starts at Pixels() and each further row lies one stride on: 5 pixels of 3 bytes are
    // 15, padded to 16.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(bitmap.ScanLine(row), bitmap.Pixels() + row * 16);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphicOperation);
}

TEST(Bitmap, ResizeKeepsOverlapAndBlackensTheRest)
{
    TBitmap bitmap = Decoded("TwentyFour");  // 2 x 2
    // Only the top row survives. Its bytes 7 to 12 are two pixels in the order blue, green, red,
    // so the first reads 0xFF090807.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(Colours(bitmap), (std::vector<std::uint32_t>{0xFF090807, 0xFF0C0B0A, 0xFF000000}));
    bitmap.SetHeight(2);
    // Index 4 is the second pixel of row 1, which had a colour before the height was cut to 1.
    // Growing again must not bring it back.
    EXPECT_EQ(Colours(bitmap)[4], 0xFF000000u);
    EXPECT_EQ(bitmap.ScanLine(0)[9], 0);  // padding
}

TEST(Bitmap, ShrinkThenGrowLeavesNoStaleBitsInPackedRows)
{
    TBitmap bitmap = Decoded("OneBit");  // top row indices 0, 1, 1
    // All three indices lie in one byte, and the stride stays 4, so the third pixel's bit has to
    // be cleared on purpose; otherwise widening would show the old 1 again.
    bitmap.SetWidth(2);
    bitmap.SetWidth(3);
    EXPECT_EQ(Indices(bitmap), (std::vector<int>{0, 1, 0, 1, 0, 0}));
}

TEST(Bitmap, RefusesNegativeAndHugeSizes)
{
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetWidth(-1), EInvalidGraphicOperation);
    // This is 10,000,000,000 pixels, more than a 32-bit int can count, so the size has to be
    // judged in wider arithmetic. Both refusals leave the width at 0.
    EXPECT_THROW(bitmap.SetSize(100000, 100000), EOutOfMemory);
    EXPECT_EQ(bitmap.Width(), 0);
}

class ConversionTest : public testing::TestWithParam<DepthCase> {};

TEST_P(ConversionTest, EveryFormatConvertsTo24And32Bit)
{
    for (TPixelFormat target : {pf24bit, pf32bit, pfDevice}) {
        // Decoded afresh for every target, so each conversion starts from the case's own format
        // and not from the previous target.
        TBitmap bitmap = DecodeBmp(BuildBmp(GetParam().spec));
        bitmap.SetPixelFormat(target);
        EXPECT_EQ(bitmap.PixelFormat(), target);
        EXPECT_TRUE(bitmap.Palette().empty());
        EXPECT_EQ(Colours(bitmap), GetParam().colours);
        EXPECT_EQ(bitmap.Stride(), RowStride(target, bitmap.Width()));
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmap, ConversionTest, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return DepthCaseName(info.param); });

TEST(Bitmap, ConvertsTo16BitFormatsByDroppingLowBits)
{
    TBitmap bitmap = Decoded("TwentyFour");
    bitmap.ScanLine(0)[0] = 0xFF;  // blue 255, green 8, red 9
    // Red and blue keep five bits and green six: 9 >> 3 is 1, 8 >> 2 is 2 and 255 >> 3 is 31. The
    // low byte of a pixel comes first in the row.
    bitmap.SetPixelFormat(pf16bit);
    EXPECT_EQ(RowBytes(bitmap)[0] | (RowBytes(bitmap)[1] << 8), (1 << 11) | (2 << 5) | 31);
    // This starts from the 16-bit pixels, not the 24-bit ones: green goes from 2 in six bits to 1
    // in five.
    bitmap.SetPixelFormat(pf15bit);
    EXPECT_EQ(RowBytes(bitmap)[0] | (RowBytes(bitmap)[1] << 8), (1 << 10) | (1 << 5) | 31);
}

TEST(Bitmap, RefusesConversionsItDoesNotOfferAndStaysIntact)
{
    TBitmap bitmap = Decoded("TwentyFour");
    // All targets are tried on one bitmap, so a refusal that had already changed something would
    // show in the checks after the loop.
    for (TPixelFormat target : {pf1bit, pf4bit, pf8bit, pfCustom})
        EXPECT_THROW(bitmap.SetPixelFormat(target), EInvalidGraphicOperation);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(Colours(bitmap), DepthCaseNamed("TwentyFour").colours);
}

TEST(Bitmap, PaletteBelongsToPaletteFormats)
{
    TBitmap bitmap = Decoded("OneBit");
    // A 1-bit bitmap has room for two entries. One is accepted, and an index past the end then
    // reads as black; three are refused.
    bitmap.SetPalette({{1, 2, 3, 0}});
    EXPECT_EQ(Colours(bitmap)[0], 0xFF030201u);
    EXPECT_EQ(Colours(bitmap)[1], 0xFF000000u);  // index 1 now beyond the palette
    EXPECT_THROW(bitmap.SetPalette(std::vector<TRGBQuad>(3)), EInvalidGraphicOperation);
    TBitmap deep = Decoded("TwentyFour");
    EXPECT_THROW(deep.SetPalette({{1, 2, 3, 0}}), EInvalidGraphicOperation);
}

TEST(Bitmap, CopiesAreIndependentAndKeepTheirOwnNotification)
{
    TBitmap original = Decoded("EightBitIndexBeyondPalette");
    original.XPelsPerMeter = 77;
    int originalChanges = 0;
    original.OnChange = [&] { ++originalChanges; };
    TBitmap copy(original);
    // A copy takes the pixels, palette and resolution but not the handler, so work on the copy is
    // not reported to the original's listener.
    EXPECT_FALSE(copy.OnChange);
    copy.ScanLine(0)[0] = 0;
    EXPECT_EQ(original.ScanLine(0)[0], 1);
    EXPECT_EQ(copy.Palette(), original.Palette());
    EXPECT_EQ(copy.XPelsPerMeter, 77);

    // The target of an assignment keeps its own handler, which is called once for the new
    // contents.
    original = copy;
    EXPECT_EQ(originalChanges, 1);
    EXPECT_EQ(original.ScanLine(0)[0], 0);
    TBitmap moved(std::move(copy));
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_EQ(moved.Width(), 3);
}

// A copy shares the pixels until one side writes; whichever side writes first
// gets its own, through ScanLine or Pixels alike, and the other keeps its bytes.
TEST(Bitmap, CopiesShareThePixelsUntilEitherIsWritten)
{
    struct Case {
        const char* name;
        bool writeTheCopy;
        bool throughScanLine;
    };
    for (const Case c : {Case{"copy by ScanLine", true, true}, Case{"copy by Pixels", true, false},
                         Case{"original by ScanLine", false, true}, Case{"original by Pixels", false, false}}) {
        SCOPED_TRACE(c.name);
        TBitmap original = Decoded("TwentyFour");
        const TBitmap copy(original);
        // With this second copy one buffer has three holders, so a write has to part one of them
        // from two others.
        TBitmap copyToWrite(original);
        EXPECT_EQ(copy.Pixels(), std::as_const(original).Pixels()) << "a copy costs no memory";
        EXPECT_EQ(copy.ScanLine(1), std::as_const(original).ScanLine(1)) << "reading does not copy";

        TBitmap& written = c.writeTheCopy ? copyToWrite : original;
        const TBitmap& other = c.writeTheCopy ? std::as_const(original) : std::as_const(copyToWrite);
        // The bytes are saved before the write, since comparing addresses alone would not show
        // that the other side's contents were changed.
        const std::vector<std::uint8_t> before(other.Pixels(), other.Pixels() + other.Stride() * other.Height());
        // Fetching the writable pointer is what separates the two buffers. Both ways lead to the
        // first byte of row 1.
        std::uint8_t* bytes = c.throughScanLine ? written.ScanLine(1) : written.Pixels() + written.Stride();
        bytes[0] = 0xEE;

        EXPECT_NE(std::as_const(written).Pixels(), other.Pixels());
        EXPECT_EQ(std::vector<std::uint8_t>(other.Pixels(), other.Pixels() + other.Stride() * other.Height()), before);
        EXPECT_EQ(std::as_const(written).ScanLine(1)[0], 0xEE);
        EXPECT_EQ(std::as_const(written).ScanLine(0)[0], other.ScanLine(0)[0]) << "the rest is copied";
        EXPECT_EQ(copy.Pixels(), c.writeTheCopy ? std::as_const(original).Pixels() : copy.Pixels());
    }
}

TEST(Bitmap, OwningPixelsToOverwriteLeavesTheSharerAsItWasAndZeroesThePadding)
{
    const TBitmap original = Decoded("TwentyFour");  // 2 x 2: rows of 6 bytes and 2 of padding
    TBitmap copy(original);
    const std::vector<std::uint8_t> before(original.Pixels(), original.Pixels() + original.Stride() * 2);
    // The new buffer promises nothing about its pixels, which the caller is to overwrite, so only
    // bytes 6 and 7 of each row are checked.
    copy.OwnPixelsToOverwrite();
    EXPECT_NE(std::as_const(copy).Pixels(), original.Pixels());
    EXPECT_EQ(std::vector<std::uint8_t>(original.Pixels(), original.Pixels() + original.Stride() * 2), before);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(std::as_const(copy).ScanLine(row)[6] | std::as_const(copy).ScanLine(row)[7], 0);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    const std::uint8_t* own = std::as_const(copy).Pixels();
    copy.OwnPixelsToOverwrite();
    EXPECT_EQ(std::as_const(copy).Pixels(), own) << "pixels of its own are kept";
}

// Rows that end in padding get it zeroed; the pixels are the caller's to write.
TEST(Bitmap, UnfilledBitmapHasTheSizeAndFormatAndZeroPadding)
{
    struct Case {
        TPixelFormat format;
        int width;
        std::int64_t firstPaddingByte;
    };
    // 5 pixels of 24 bits end at byte 15 of 16; 4 fill all 12 bytes and leave the inner loop
    // nothing to check. Nine 1-bit pixels use a single bit of byte 1, so the check starts at that
    // partly used byte.
    for (const Case c : {Case{pf24bit, 5, 15}, Case{pf24bit, 4, 12}, Case{pf1bit, 9, 1}, Case{pf8bit, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", width " << c.width);
        int changes = 0;
        TBitmap bitmap;
        bitmap.OnChange = [&] { ++changes; };
        bitmap = UnfilledBitmap(c.width, 3, c.format);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), 3);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Stride(), RowStride(c.format, c.width));
        for (int row = 0; row < 3; ++row)
            for (std::int64_t at = c.firstPaddingByte; at < bitmap.Stride(); ++at)
                EXPECT_EQ(bitmap.ScanLine(row)[at], 0) << row << ", " << at;
    }
    EXPECT_THROW(UnfilledBitmap(-1, 2, pf24bit), EInvalidGraphicOperation);
    // Rows of 98,304 bytes times 16,384 make 1,610,612,736 bytes. That still fits a signed 32-bit
    // int, so a limit on the size refuses it, not an overflow.
    EXPECT_THROW(UnfilledBitmap(1 << 15, 1 << 14, pf24bit), EOutOfMemory);
}

TEST(Picture, GivesAnEmptyBitmapOnDemand)
{
    TPicture picture;
    EXPECT_FALSE(picture.HasBitmap());
    EXPECT_EQ(picture.Bitmap().Width(), 0);
    EXPECT_TRUE(picture.HasBitmap());
}

// HeldBitmap only looks: it gives nothing to an empty picture.
TEST(Picture, ShowsTheBitmapItHoldsWithoutMakingOne)
{
    TPicture picture;
    EXPECT_EQ(std::as_const(picture).HeldBitmap(), nullptr);
    EXPECT_FALSE(picture.HasBitmap());
    picture.Assign(Decoded("TwentyFour"));
    ASSERT_NE(picture.HeldBitmap(), nullptr);
    EXPECT_EQ(picture.HeldBitmap(), &picture.Bitmap());
    EXPECT_EQ(picture.HeldBitmap()->PixelFormat(), pf24bit);
}

TEST(Picture, NotifiesChangesOfItsBitmapAndAssignments)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    // Bitmap() makes the bitmap here and ties it to the picture. Making it is not reported, so the
    // count of 1 comes from SetSize alone.
    picture.Bitmap().SetSize(2, 2);
    EXPECT_EQ(changes, 1);
    picture.Bitmap().SetPixelFormat(pf24bit);
    EXPECT_EQ(changes, 2);
    // Writing through a row pointer goes unnoticed, so code that draws this way has to announce
    // the change itself if a listener is to know.
    picture.Bitmap().ScanLine(0)[0] = 1;
    EXPECT_EQ(changes, 2);

    TPicture other;
    other.Assign(Decoded("TwentyFour"));
    picture.Assign(other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Colours(picture.Bitmap()), DepthCaseNamed("TwentyFour").colours);
    picture.Bitmap().SetWidth(1);  // still forwarded after the assignment
    EXPECT_EQ(changes, 4);

    // Assigning an empty picture takes the bitmap away, and that counts as a change too.
    picture.Assign(TPicture{});
    EXPECT_EQ(changes, 5);
    EXPECT_FALSE(picture.HasBitmap());
}

}  // namespace

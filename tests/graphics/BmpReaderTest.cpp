// The BMP reader on bytes in memory: every depth, header kind and run-length
// encoding it accepts, and the files it refuses with their messages.
#include <gtest/gtest.h>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "platform/graphics/BmpReader.h"

namespace {

// Turns the exception DecodeBmp throws into a value that tests can compare. When the file is
// accepted, ADD_FAILURE marks the test as failed without leaving the function, so the NotBitmap
// returned afterwards is only a placeholder. A case that expects NotBitmap still fails in that
// event. An exception of another type passes through to the test framework.
BmpFailure FailureOf(const std::vector<std::uint8_t>& file)
{
    try {
        DecodeBmp(file);
    } catch (const EBmpDecodeError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "the file was accepted";
    return BmpFailure::NotBitmap;
}

// --- Good files decode exactly -------------------------------------------

class DepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(DepthTest, DecodesToItsFormatAndColours)
{
    const DepthCase& c = GetParam();
    const TBitmap bitmap = DecodeBmp(BuildBmp(c.spec));
    EXPECT_EQ(bitmap.PixelFormat(), c.format);
    EXPECT_EQ(bitmap.Width(), c.spec.width);
    // A top-down file stores a negative height, while the bitmap reports the plain number of rows.
    EXPECT_EQ(bitmap.Height(), std::abs(c.spec.height));
    EXPECT_EQ(Colours(bitmap), c.colours);
    EXPECT_EQ(bitmap.Stride() % 4, 0);
}

INSTANTIATE_TEST_SUITE_P(Bmp, DepthTest, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return DepthCaseName(info.param); });

TEST(BmpReader, KeepsAlphaAndRawBytes)
{
    const DepthCase rgba = DepthCaseNamed("ThirtyTwoRgbaInV5");
    // Read as a little-endian number, the file's pixel bytes 44 33 22 11 are 0x11223344, which the
    // case's masks split into red 0x11, green 0x22, blue 0x33 and alpha 0x44. The bitmap must hold
    // them in the order blue, green, red, alpha, so the alpha byte survives although Colours
    // reports 0xFF for it.
    EXPECT_EQ(RowBytes(DecodeBmp(BuildBmp(rgba.spec))), Bytes({0x33, 0x22, 0x11, 0x44}));

    BmpSpec plain;
    plain.bitCount = 32;
    plain.pixels = Bytes({0x11, 0x22, 0x33, 0x44});
    // Without masks the fourth byte of a pixel has no declared meaning, yet 0x44 must come through
    // unchanged.
    EXPECT_EQ(RowBytes(DecodeBmp(BuildBmp(plain))), plain.pixels);
}

TEST(BmpReader, FillsRowPaddingWithZeros)
{
    BmpSpec spec;  // 1 x 1, 24 bits: three pixel bytes and one padding byte
    // The padding byte is 0xFF so that a reader copying whole rows from the file would be caught;
    // the bitmap must hold 0 there.
    spec.pixels = Bytes({1, 2, 3, 0xFF});
    const TBitmap bitmap = DecodeBmp(BuildBmp(spec));
    // An ASSERT, because the next line reads four bytes from the row and must not run when the row
    // has another length.
    ASSERT_EQ(bitmap.Stride(), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.ScanLine(0), bitmap.ScanLine(0) + 4), Bytes({1, 2, 3, 0}));
}

TEST(BmpReader, AcceptsLastRowWithoutItsPadding)
{
    BmpSpec spec;
    // One 24-bit pixel fills three bytes of a four-byte row, and the file stops right after them.
    // Only padding of the last row may be missing; a missing pixel byte is refused, as the case
    // PixelsOneByteShort shows.
    spec.pixels = Bytes({1, 2, 3});
    EXPECT_EQ(Colours(DecodeBmp(BuildBmp(spec))), std::vector<std::uint32_t>{0xFF030201});
}

// Every header version, with an 8-bit palette image (the palette entry size and
// the header length both matter) whose palette is cut short by the pixel data.
class HeaderKindTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(HeaderKindTest, ReadsHeaderAndPalette)
{
    BmpSpec spec;
    spec.infoSize = GetParam();
    spec.width = 3;
    spec.bitCount = 8;
    spec.xPelsPerMeter = 2835;
    spec.yPelsPerMeter = 1417;
    // Two entries, though eight bits could index 256, and coloursUsed is not set here. The reader
    // has to find the palette's end from where the pixels start.
    spec.palette = {{0x10, 0x20, 0x30, 0}, {0xA0, 0xB0, 0xC0, 0}};
    // Three indices and one byte of padding, which must not show up as a fourth pixel.
    spec.pixels = Bytes({1, 0, 1, 0});
    const TBitmap bitmap = DecodeBmp(BuildBmp(spec));
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(bitmap.Palette(), spec.palette);
    EXPECT_EQ(Colours(bitmap), (std::vector<std::uint32_t>{0xFFC0B0A0, 0xFF302010, 0xFFC0B0A0}));
    // Counting from the start of the information header, the horizontal resolution takes bytes 24
    // to 27 and the vertical one bytes 28 to 31. A 24-byte header therefore yields 0 for both, and
    // a 36-byte header yields both values.
    const bool hasResolution = spec.infoSize >= 32;  // where the resolution fields end
    EXPECT_EQ(bitmap.XPelsPerMeter, hasResolution ? 2835 : 0);
    EXPECT_EQ(bitmap.YPelsPerMeter, hasResolution ? 1417 : 0);
}

// OS/2 2.x headers of 24 and 36 bytes end after the image size and after the
// colours used.
INSTANTIATE_TEST_SUITE_P(Bmp, HeaderKindTest,
                         testing::Values(kCoreHeaderSize, kOs2MinHeaderSize, 24u, 36u, kInfoHeaderSize, kV2HeaderSize,
                                         kV3HeaderSize, kOs2MaxHeaderSize, kV4HeaderSize, kV5HeaderSize),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

// --- Run-length data -----------------------------------------------------

struct RunLengthCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    std::string name;
    int bits;
    int width, height;
    std::vector<std::uint8_t> data;
    std::vector<int> indices;  // top row first
};

void PrintTo(const RunLengthCase& c, std::ostream* out) { *out << c.name; }

// The data consists of byte pairs. A first byte above zero is a run: that many pixels of the
// second byte, or of its two nibbles in turn at 4 bits. After a zero, 0 ends the row, 1 ends the
// bitmap, 2 is followed by a step right and a step up, and a count from 3 on announces that many
// literal pixels, padded to an even number of bytes.
class RunLengthTest : public testing::TestWithParam<RunLengthCase> {};

// Wraps run-length data in a file description. Bits must be 8 or 4, since every value but 8
// selects the 4-bit encoding. The refusal cases use it too, with a negative height among others,
// so it passes the sizes on unchecked.
BmpSpec RunLengthSpec(int bits, int width, int height, std::vector<std::uint8_t> data)
{
    BmpSpec spec;
    spec.bitCount = static_cast<std::uint16_t>(bits);
    spec.compression = bits == 8 ? kBiRle8 : kBiRle4;
    spec.width = width;
    spec.height = height;
    // A full palette, 256 or 16 entries, gives every index an entry. Its colours play no part in
    // RunLengthTest, which compares indices.
    spec.palette.resize(std::size_t{1} << bits);
    spec.pixels = std::move(data);
    return spec;
}

TEST_P(RunLengthTest, DecodesIndices)
{
    const RunLengthCase& c = GetParam();
    const TBitmap bitmap = DecodeBmp(BuildBmp(RunLengthSpec(c.bits, c.width, c.height, c.data)));
    EXPECT_EQ(bitmap.PixelFormat(), c.bits == 8 ? pf8bit : pf4bit);
    // Pixels that no code reaches must be index 0. In Rle8DeltaLeavesIndexZero, 1 9 writes a 9 at
    // the left of the bottom row, 0 2 1 1 moves from column 1 to column 2 one row up, and 1 8
    // writes there, giving 0 0 8 over 9 0 0. In Rle8CutInsideAbsoluteRun three literals are
    // announced but one byte is left, and none of them is written.
    EXPECT_EQ(Indices(bitmap), c.indices);
}

// Rle4RunCutFromOddPixel steps to column 1 and then runs four pixels of 0x9C. The nibbles
// alternate from the start of the run, not by column, so columns 1 and 2 get 9 and 12 and the
// other two pixels are dropped. In Rle8AbsoluteCutKeepsItsBytesAndPadding the row holds two of the
// three literals, but the third and its padding byte must still be consumed, or the 0 0 after them
// would be read out of step.
INSTANTIATE_TEST_SUITE_P(
    Bmp, RunLengthTest,
    testing::Values(
        // Rows are listed bottom row first in the data, top row first in the indices.
        RunLengthCase{"Rle8RunsAndEndOfLine", 8, 3, 2, Bytes({2, 5, 1, 6, 0, 0, 3, 7, 0, 1}), {7, 7, 7, 5, 5, 6}},
        RunLengthCase{"Rle8AbsoluteOddLengthPadded", 8, 3, 1, Bytes({0, 3, 1, 2, 3, 0, 0, 1}), {1, 2, 3}},
        RunLengthCase{"Rle8DeltaLeavesIndexZero", 8, 3, 2, Bytes({1, 9, 0, 2, 1, 1, 1, 8, 0, 1}), {0, 0, 8, 9, 0, 0}},
        RunLengthCase{"Rle8EndsWithoutEndOfBitmap", 8, 2, 2, Bytes({2, 4}), {0, 0, 4, 4}},
        RunLengthCase{"Rle8EndOfBitmapEarly", 8, 2, 2, Bytes({1, 4, 0, 1, 2, 9}), {0, 0, 4, 0}},
        RunLengthCase{"Rle8CutInsideAbsoluteRun", 8, 4, 1, Bytes({1, 3, 0, 3, 1}), {3, 0, 0, 0}},
        RunLengthCase{"Rle4RunAlternatesNibbles", 4, 5, 1, Bytes({5, 0x12, 0, 1}), {1, 2, 1, 2, 1}},
        RunLengthCase{"Rle4AbsoluteAndDelta", 4, 4, 2, Bytes({0, 3, 0x34, 0x50, 0, 0, 0, 2, 1, 0, 1, 0x70, 0, 1}),
                      {0, 7, 0, 0, 3, 4, 5, 0}},
        // Runs and absolute groups that go past the row's end are cut there;
        // the codes after them, in the same row or the next, still count.
        RunLengthCase{"Rle8RunCutAtRowEnd", 8, 2, 2, Bytes({3, 5, 2, 7, 0, 0, 1, 6, 0, 1}), {6, 0, 5, 5}},
        RunLengthCase{"Rle8AbsoluteCutKeepsItsBytesAndPadding", 8, 2, 2, Bytes({0, 3, 1, 2, 3, 0, 0, 0, 1, 6, 0, 1}),
                      {6, 0, 1, 2}},
        RunLengthCase{"Rle8RunCutWithoutEndOfLine", 8, 2, 2, Bytes({4, 5, 1, 6, 0, 1}), {0, 0, 5, 5}},
        RunLengthCase{"Rle4RunCutFromOddPixel", 4, 3, 1, Bytes({0, 2, 1, 0, 4, 0x9C, 0, 1}), {0, 9, 12}},
        RunLengthCase{"Rle4AbsoluteCutKeepsItsBytesAndPadding", 4, 3, 2,
                      Bytes({0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 2, 0x77, 0, 1}), {7, 7, 0, 1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

// --- Bad files are refused, and nothing worse ----------------------------

struct RefusalCase {
    std::string name;
    std::vector<std::uint8_t> file;
    BmpFailure failure;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithItsFailure)
{
    EXPECT_EQ(FailureOf(GetParam().file), GetParam().failure);
}

// The starting point for most refusals: the same size, depth and pixels as the accepted case
// TwentyFour, so a refusal comes from the change made to it. Each row has six pixel bytes and two
// of padding, 16 bytes in all.
BmpSpec Valid24()
{
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.pixels = Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
    return spec;
}

// Takes the description by value, so each case edits its own copy, and builds the file only after
// the change.
template <class Change>
std::vector<std::uint8_t> Changed(BmpSpec spec, Change change)
{
    change(spec);
    return BuildBmp(spec);
}

std::vector<std::uint8_t> Rle8(int width, int height, std::vector<std::uint8_t> data)
{
    return BuildBmp(RunLengthSpec(8, width, height, std::move(data)));
}

// The expected kinds also fix how far the reader gets before it refuses. At 24 bits, 16384 by
// 16384 passes the size limit and fails for want of pixels, while one more column is TooLarge.
// INT32_MIN is a bad header because its positive counterpart does not fit in 32 bits.
// PixelsOneByteShort keeps 13 bytes where 14 are needed: a full row of 8 and the 6 pixel bytes of
// the last one.
std::vector<RefusalCase> RefusalCases()
{
    using F = BmpFailure;
    // The inner lambda captures the size by value because it is called after the outer one has
    // returned.
    auto withSize = [](std::uint32_t size) { return [size](BmpSpec& s) { s.infoSize = size; }; };
    return {
        {"Empty", {}, F::NotBitmap},
        {"OneByte", Bytes({'B'}), F::NotBitmap},
        {"NotBm", Bytes({'B', 'A', 0, 0, 0, 0}), F::NotBitmap},
        {"TextFile", Bytes({'h', 'e', 'l', 'l', 'o'}), F::NotBitmap},
        {"HeaderSizeZero", Changed(Valid24(), withSize(0)), F::BadHeader},
        {"HeaderSize13", Changed(Valid24(), withSize(kCoreHeaderSize + 1)), F::BadHeader},
        {"HeaderSize65", Changed(Valid24(), withSize(kOs2MaxHeaderSize + 1)), F::BadHeader},
        {"HeaderSize125", Changed(Valid24(), withSize(kV5HeaderSize + 1)), F::BadHeader},
        {"TwoPlanes", Changed(Valid24(), [](BmpSpec& s) { s.planes = 2; }), F::BadHeader},
        {"DepthZero", Changed(Valid24(), [](BmpSpec& s) { s.bitCount = 0; }), F::BadHeader},
        {"DepthThree", Changed(Valid24(), [](BmpSpec& s) { s.bitCount = 3; }), F::BadHeader},
        {"Depth64", Changed(Valid24(), [](BmpSpec& s) { s.bitCount = 64; }), F::BadHeader},
        {"Rle8On24Bit", Changed(Valid24(), [](BmpSpec& s) { s.compression = kBiRle8; }), F::BadHeader},
        {"Rle4On8Bit", Changed(RunLengthSpec(8, 2, 2, Bytes({0, 1})), [](BmpSpec& s) { s.compression = kBiRle4; }),
         F::BadHeader},
        {"BitFieldsOn24Bit",
         Changed(Valid24(), [](BmpSpec& s) { s.compression = kBiBitFields; s.masks = {0xFF0000, 0xFF00, 0xFF}; }),
         F::BadHeader},
        {"UnknownCompression", Changed(Valid24(), [](BmpSpec& s) { s.compression = 7; }), F::BadHeader},
        {"EmbeddedJpeg", Changed(Valid24(), [](BmpSpec& s) { s.compression = kBiJpeg; s.bitCount = 0; }),
         F::Unsupported},
        {"EmbeddedPng", Changed(Valid24(), [](BmpSpec& s) { s.compression = kBiPng; s.bitCount = 0; }), F::Unsupported},
        {"Os2Huffman", Changed(Valid24(), [](BmpSpec& s) {
             // The header size matters here: OS/2 2.x headers give some compression numbers
             // another meaning than Windows headers do.
             s.infoSize = kOs2MaxHeaderSize;
             s.compression = kOs2Huffman1D;
             // Huffman 1D coding belongs to one-bit images, so the depth fits and the encoding is
             // what gets refused.
             s.bitCount = 1;
         }),
         F::Unsupported},
        {"Os2Rle24", Changed(Valid24(), [](BmpSpec& s) { s.infoSize = kOs2MaxHeaderSize; s.compression = kOs2Rle24; }),
         F::Unsupported},
        {"ZeroWidth", Changed(Valid24(), [](BmpSpec& s) { s.width = 0; }), F::BadHeader},
        {"NegativeWidth", Changed(Valid24(), [](BmpSpec& s) { s.width = -2; }), F::BadHeader},
        {"ZeroHeight", Changed(Valid24(), [](BmpSpec& s) { s.height = 0; }), F::BadHeader},
        {"MostNegativeHeight", Changed(Valid24(), [](BmpSpec& s) { s.height = INT32_MIN; }), F::BadHeader},
        {"ProductOverflows32Bits", Changed(Valid24(), [](BmpSpec& s) { s.width = s.height = INT32_MAX; }),
         F::TooLarge},
        {"AboveCeiling", Changed(Valid24(), [](BmpSpec& s) { s.width = 16385; s.height = 16384; }), F::TooLarge},
        {"AtCeilingButCutShort", Changed(Valid24(), [](BmpSpec& s) { s.width = 16384; s.height = 16384; }),
         F::Truncated},
        {"TopDownRunLength", Rle8(2, -2, Bytes({0, 1})), F::BadHeader},
        {"MaskWithGap", Changed(Valid24(), [](BmpSpec& s) {
             s.bitCount = 32;
             s.compression = kBiBitFields;
             // In the red mask bits 12 to 15 and 20 to 23 are set but 16 to 19 are clear; a
             // channel's bits have to be contiguous.
             s.masks = {0xF0F000, 0xFF00, 0xFF};
         }),
         F::BadHeader},
        {"MaskWiderThanPixel", Changed(Valid24(), [](BmpSpec& s) {
             s.bitCount = 16;
             s.compression = kBiBitFields;
             // The red mask covers bits 16 to 20, while a 16-bit pixel ends at bit 15.
             s.masks = {0x1F0000, 0x7E0, 0x1F};
         }),
         F::BadHeader},
        {"PixelOffsetInsideHeader", Changed(Valid24(), [](BmpSpec& s) { s.pixelOffset = 20; }), F::BadHeader},
        {"PixelOffsetBeyondFile", Changed(Valid24(), [](BmpSpec& s) { s.pixelOffset = 1000; }), F::Truncated},
        {"PixelsOneByteShort", Changed(Valid24(), [](BmpSpec& s) { s.pixels.resize(13); }), F::Truncated},
        {"PaletteOverrunsFile",
         Changed(Valid24(), [](BmpSpec& s) { s.bitCount = 8; s.palette.resize(10); s.pixels.clear(); s.pixelOffset = 0; }),
         F::Truncated},
        {"DeltaPastRowEnd", Rle8(2, 2, Bytes({0, 2, 3, 0})), F::BadRunLength},
        {"DeltaPastLastRow", Rle8(2, 2, Bytes({0, 2, 0, 3})), F::BadRunLength},
        {"RunAfterLastRow", Rle8(1, 1, Bytes({1, 1, 0, 0, 1, 1})), F::BadRunLength},
        {"HugeImageTinyBadRunLength", Rle8(2, 100000000, Bytes({0, 2, 3, 0})),
         F::BadRunLength},
    };
}

INSTANTIATE_TEST_SUITE_P(Bmp, RefusalTest, testing::ValuesIn(RefusalCases()),
                         [](const auto& info) { return info.param.name; });

// Catches EInvalidGraphic where the other tests catch EBmpDecodeError, so callers that know only
// the general type must get these messages. FAIL returns from the test, so the second half runs
// only if the first file was refused.
TEST(BmpReader, RefusalMessages)
{
    try {
        DecodeBmp(Bytes({'x'}));
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Bitmap image is not valid");
    }
    try {
        // 900 million pixels, well above the 16384 by 16384 that the refusal cases show to be
        // within the limit.
        DecodeBmp(Changed(Valid24(), [](BmpSpec& s) { s.width = 30000; s.height = 30000; }));
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Bitmap image is too large");
    }
}

// Real files cut at every length short of their pixels: each cut is refused.
class TruncationTest : public testing::TestWithParam<DepthCase> {};

TEST_P(TruncationTest, EveryCutIsRefused)
{
    const auto file = BuildBmp(GetParam().spec);
    const std::size_t lastRowPadding = 3;  // may be missing; the cases' rows are short
    // The longest cut lacks four bytes. A row has at most three bytes of padding, so each cut
    // loses at least one pixel byte. The sum on the left avoids a subtraction that could wrap
    // around in unsigned arithmetic.
    for (std::size_t length = 0; length + lastRowPadding < file.size(); ++length) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        // Any kind of failure will do, since it depends on the length: an empty file is NotBitmap,
        // while a cut further on can be Truncated.
        EXPECT_THROW(DecodeBmp(cut), EBmpDecodeError) << "cut at " << length << " of " << file.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, TruncationTest, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return DepthCaseName(info.param); });

// Stricter than TruncationTest: once the two signature bytes are there, a cut must be reported as
// Truncated and not as a bad header or a foreign file.
TEST(BmpReader, CutsAtHeaderBoundariesOfEveryHeaderKind)
{
    for (std::uint32_t size : {kCoreHeaderSize, kOs2MinHeaderSize, kInfoHeaderSize, kV2HeaderSize, kV3HeaderSize,
                               kOs2MaxHeaderSize, kV4HeaderSize, kV5HeaderSize}) {
        BmpSpec spec;
        spec.infoSize = size;
        spec.bitCount = 8;
        // A full palette, so that the cuts at its start and five bytes in really remove entries.
        // Five bytes end within the second entry whether entries take three bytes or four.
        spec.palette.resize(256);
        spec.pixels = Bytes({1, 0, 0, 0});
        const auto file = BuildBmp(spec);
        // The palette follows the information header directly, as an 8-bit image has no masks in
        // between.
        const std::size_t paletteStart = kFileHeaderSize + size;
        // Cuts in the file header, at its end, after the information header's
        // size, inside that header, at the palette, inside it and in the pixels.
        for (std::size_t cut : {std::size_t{2}, std::size_t{kFileHeaderSize}, std::size_t{kFileHeaderSize + 4},
                                paletteStart - 1, paletteStart, paletteStart + 5, file.size() - 4})
            EXPECT_EQ(FailureOf(std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut))),
                      BmpFailure::Truncated)
                << "header " << size << " cut at " << cut;
    }
}

}  // namespace

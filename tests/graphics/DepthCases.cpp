// The small files of every depth and encoding, with the pixels each must
// decode to.
#include "tests/graphics/DepthCases.h"

#include <stdexcept>

namespace {

// Palette entries list blue, green and red, so 10 20 30 is the colour 0xFF302010. Each constant
// ending in Rgb below is the expected colour of the entry with the same name.
const TRGBQuad kDark{0x10, 0x20, 0x30, 0};
const TRGBQuad kLight{0xA0, 0xB0, 0xC0, 0};
const TRGBQuad kThird{0x01, 0x02, 0x03, 0};
const TRGBQuad kFourth{0x44, 0x55, 0x66, 0};
constexpr std::uint32_t kDarkRgb = 0xFF302010;
constexpr std::uint32_t kLightRgb = 0xFFC0B0A0;
constexpr std::uint32_t kThirdRgb = 0xFF030201;
constexpr std::uint32_t kFourthRgb = 0xFF665544;

// The pixels are the file's own bytes, row padding included, with the bottom row first when the
// height is positive.
BmpSpec Spec(int width, int height, int bitCount, std::vector<std::uint8_t> pixels)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = static_cast<std::uint16_t>(bitCount);
    spec.pixels = std::move(pixels);
    return spec;
}

// The count is separate from the palette's length because 0 in the header stands for as many
// colours as the depth allows.
BmpSpec WithPalette(BmpSpec spec, std::vector<TRGBQuad> palette, std::uint32_t coloursUsed)
{
    spec.palette = std::move(palette);
    spec.coloursUsed = coloursUsed;
    return spec;
}

// Masks go in the order red, green, blue and, where present, alpha.
BmpSpec WithMasks(BmpSpec spec, std::vector<std::uint32_t> masks, std::uint32_t infoSize = kInfoHeaderSize)
{
    spec.compression = kBiBitFields;
    spec.masks = std::move(masks);
    spec.infoSize = infoSize;
    return spec;
}

const std::vector<std::uint8_t> k24BitBottomUp = Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
// The second row in the file is the top one, so the colours start with bytes 7 8 9, read as blue,
// green, red: 0xFF090807.
const std::vector<std::uint32_t> k24BitColours = {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504};

// Only flips the sign of the height; the caller must already list the rows from the top.
BmpSpec TopDown(BmpSpec spec)
{
    spec.height = -spec.height;
    return spec;
}

// Puts six junk bytes before the pixels and points the pixel offset past them, so a reader that
// ignores the offset would take 0xEE for colours. The final 6 must match the junk's length, and
// the sum holds only for a kInfoHeaderSize header with four-byte palette entries and no masks.
BmpSpec WithGapBeforePixels(BmpSpec spec)
{
    const auto junk = Bytes({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    spec.pixels.insert(spec.pixels.begin(), junk.begin(), junk.end());
    spec.pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * static_cast<std::uint32_t>(spec.palette.size()) + 6;
    return spec;
}

}  // namespace

std::vector<DepthCase> DepthCases()
{
    // Index 7 lies beyond the two entries and must decode as opaque black.
    const auto palette8 = WithPalette(Spec(3, 1, 8, Bytes({1, 0, 7, 0})), {kDark, kLight}, 2);
    // Channels are scaled to 0 to 255 and rounded. In Sixteen555 the blue value 16 of 31 gives
    // 131.6, so 0x84; in ThirtyTwoTenBitChannels the green value 512 of 1023 gives 127.6, so 0x80,
    // and blue 1 gives 0. In TwoBitWidened 0xD8 holds the indices 3, 1, 2 from the high bits down.
    return {
        {"OneBit", WithPalette(Spec(3, 2, 1, Bytes({0xA0, 0, 0, 0, 0x60, 0, 0, 0})), {kDark, kLight}, 0), pf1bit,
         {kDarkRgb, kLightRgb, kLightRgb, kLightRgb, kDarkRgb, kLightRgb}},
        {"TwoBitWidened", WithPalette(Spec(3, 1, 2, Bytes({0xD8, 0, 0, 0})), {kDark, kLight, kThird, kFourth}, 0),
         pf4bit, {kFourthRgb, kLightRgb, kThirdRgb}},
        {"FourBitColoursUsed", WithPalette(Spec(3, 1, 4, Bytes({0x20, 0x10, 0, 0})), {kDark, kLight, kThird}, 3),
         pf4bit, {kThirdRgb, kDarkRgb, kLightRgb}},
        {"EightBitIndexBeyondPalette", palette8, pf8bit, {kLightRgb, kDarkRgb, 0xFF000000}},
        {"Sixteen555", Spec(3, 1, 16, Bytes({0x00, 0x7C, 0xE0, 0x03, 0x10, 0x00, 0, 0})), pf15bit,
         {0xFFFF0000, 0xFF00FF00, 0xFF000084}},
        {"Sixteen565", WithMasks(Spec(2, 1, 16, Bytes({0x00, 0xF8, 0x20, 0x00})), {0xF800, 0x07E0, 0x001F}),
         pf16bit, {0xFFFF0000, 0xFF000400}},
        {"Sixteen444", WithMasks(Spec(2, 1, 16, Bytes({0x80, 0x0F, 0x01, 0x00})), {0x0F00, 0x00F0, 0x000F}),
         pfCustom, {0xFFFF8800, 0xFF000011}},
        {"TwentyFour", Spec(2, 2, 24, k24BitBottomUp), pf24bit, k24BitColours},
        {"TwentyFourTopDown", TopDown(Spec(2, 2, 24, Bytes({7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}))),
         pf24bit, k24BitColours},
        {"TwentyFourAfterGap", WithGapBeforePixels(Spec(2, 2, 24, k24BitBottomUp)), pf24bit, k24BitColours},
        {"EightBitTopDown",
         TopDown(WithPalette(Spec(1, 2, 8, Bytes({1, 0, 0, 0, 0, 0, 0, 0})), {kDark, kLight}, 2)), pf8bit,
         {kLightRgb, kDarkRgb}},
        {"ThirtyTwo", Spec(1, 1, 32, Bytes({0x11, 0x22, 0x33, 0x44})), pf32bit, {0xFF332211}},
        {"ThirtyTwoStandardMasks",
         WithMasks(Spec(1, 1, 32, Bytes({0x11, 0x22, 0x33, 0x44})), {0xFF0000, 0x00FF00, 0x0000FF}), pf32bit,
         {0xFF332211}},
        {"ThirtyTwoRgbaInV5",
         WithMasks(Spec(1, 1, 32, Bytes({0x44, 0x33, 0x22, 0x11})), {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
                   kV5HeaderSize),
         pfCustom, {0xFF112233}},
        {"ThirtyTwoTenBitChannels",
         WithMasks(Spec(1, 1, 32, Bytes({0x01, 0x00, 0xF8, 0x3F})), {0x3FF00000, 0x000FFC00, 0x000003FF}), pfCustom,
         {0xFFFF8000}},
    };
}

std::string DepthCaseName(const DepthCase& c)
{
    return c.name;
}

// Returns a copy, since the list is built anew on each call. An unknown name throws, so renaming a
// case breaks the tests that ask for it by name.
DepthCase DepthCaseNamed(const std::string& name)
{
    for (DepthCase& c : DepthCases())
        if (c.name == name)
            return c;
    throw std::invalid_argument("no depth case " + name);
}

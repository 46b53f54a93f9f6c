// Pixel formats: how a pixel is stored in a row, and the sizes of rows.
#pragma once

#include <cstdint>

enum TPixelFormat {
    pfDevice,  // stored like pf32bit (blue, green, red, unused); what a new bitmap has
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,   // 16 bits per pixel, 5-5-5
    pf16bit,   // 16 bits per pixel, 5-6-5
    pf24bit,   // blue, green, red
    pf32bit,   // blue, green, red, alpha
    pfCustom,  // 32 bits per pixel holding colours decoded from unusual bit-field masks
};

// Bits one pixel occupies in memory for a format.
constexpr int BitsPerPixel(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pfDevice:
    case pf32bit:
    case pfCustom: break;
    }
    return 32;
}

// pf1bit, pf4bit and pf8bit: pixels are indices into a colour table.
constexpr bool IsPaletteFormat(TPixelFormat format)
{
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

// Bytes of a row of `width` pixels of `bits` bits each: the pixels alone, and
// padded to 4 bytes as rows are stored. Computed in 64 bits so that callers
// can check limits before allocating.
constexpr std::int64_t RowDataBytes(int bits, std::int64_t width) { return (width * bits + 7) / 8; }
constexpr std::int64_t PaddedRowBytes(int bits, std::int64_t width) { return (width * bits + 31) / 32 * 4; }

// Bytes of one stored row: width pixels at the format's depth, padded to 4 bytes.
constexpr std::int64_t RowStride(TPixelFormat format, std::int64_t width)
{
    return PaddedRowBytes(BitsPerPixel(format), width);
}

// One colour of a palette, in the order a BMP file stores it.
struct TRGBQuad {
    std::uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
    friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

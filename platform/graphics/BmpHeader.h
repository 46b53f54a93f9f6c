// The headers of a BMP file, every version parsed into one description and
// checked before any pixel is decoded.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/Graphics.h"

enum class BmpCompression { None, Rle8, Rle4, BitFields };

struct BmpMasks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const BmpMasks&, const BmpMasks&) = default;
};

// Sizes and compression codes as stored in the file.
inline constexpr std::uint32_t kFileHeaderSize = 14;
inline constexpr std::uint32_t kInfoHeaderSize = 40;  // Windows
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiBitFields = 3;  // OS/2 2.x: Huffman 1D

inline constexpr BmpMasks kMasks555{0x7C00, 0x03E0, 0x001F, 0};
inline constexpr BmpMasks kMasks565{0xF800, 0x07E0, 0x001F, 0};
inline constexpr BmpMasks kMasks888{0xFF0000, 0x00FF00, 0x0000FF, 0};

struct BmpHeader {
    std::uint32_t pixelOffset = 0;  // where the pixel data starts
    std::uint32_t infoSize = 0;     // 12, 16..64, 40, 52, 56, 108 or 124
    std::int32_t width = 0;
    std::int32_t height = 0;        // rows, always positive
    bool topDown = false;
    std::uint16_t bitCount = 0;
    BmpCompression compression = BmpCompression::None;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    BmpMasks masks;                 // the masks in force for 16- and 32-bit pixels
    std::vector<TRGBQuad> palette;  // depths of 8 bits or fewer
};

// Parses and checks the file and information headers, bit-field masks and
// palette. Raises EBmpDecodeError.
BmpHeader ParseBmpHeader(std::span<const std::uint8_t> file);

// The headers of a BMP file, every version parsed into one description and
// checked before any pixel is decoded.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/Bitmap.h"

enum class BmpCompression { None, Rle8, Rle4, BitFields };

struct BmpMasks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const BmpMasks&, const BmpMasks&) = default;
};

inline constexpr std::uint32_t kFileHeaderSize = 14;

// The sizes of the information header that follows, one for each version.
// Each Windows version holds the fields of the one before and adds its own.
inline constexpr std::uint32_t kCoreHeaderSize = 12;    // OS/2 1.x: 16-bit width and height
inline constexpr std::uint32_t kInfoHeaderSize = 40;    // Windows: 32-bit sizes, compression, resolution
inline constexpr std::uint32_t kV2HeaderSize = 52;      // + red, green and blue masks
inline constexpr std::uint32_t kV3HeaderSize = 56;      // + alpha mask
inline constexpr std::uint32_t kV4HeaderSize = 108;     // + colour space
inline constexpr std::uint32_t kV5HeaderSize = 124;     // + rendering intent and colour profile
// OS/2 2.x: the first fields of the Windows information header and then some
// of its own. It may end after any field from the depth on; a size in this
// range that ends inside a field holds the fields before it.
inline constexpr std::uint32_t kOs2MinHeaderSize = 16;
inline constexpr std::uint32_t kOs2MaxHeaderSize = 64;

bool IsWindowsHeaderSize(std::uint32_t size);

// Compression codes as stored in the file. Codes 3 and 4 mean something else
// in an OS/2 2.x header, where 6 is not defined.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitFields = 3;       // masks give the channels of 16- and 32-bit pixels
inline constexpr std::uint32_t kBiJpeg = 4;            // a JPEG file in place of the pixels
inline constexpr std::uint32_t kBiPng = 5;             // a PNG file in place of the pixels
inline constexpr std::uint32_t kBiAlphaBitFields = 6;  // bit fields with an alpha mask too
inline constexpr std::uint32_t kOs2Huffman1D = 3;      // OS/2 2.x: 1-bit pixels, Huffman coded
inline constexpr std::uint32_t kOs2Rle24 = 4;          // OS/2 2.x: 24-bit run-length data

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

// Builds BMP files from their fields, for tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/BmpHeader.h"

struct BmpSpec {
    std::uint32_t infoSize = kInfoHeaderSize;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = kBiRgb;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t coloursUsed = 0;
    // Written inside a Windows header of version 2 or later, else after the header.
    std::vector<std::uint32_t> masks;
    std::vector<TRGBQuad> palette;  // 3-byte entries with a core header
    std::vector<std::uint8_t> pixels;
    std::optional<std::uint32_t> pixelOffset;  // default: right after the palette
};

std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec);

// An uncompressed 24-bit file; `pixel(x, y)` gives blue, green and red, with
// y = 0 the top row.
BmpSpec Bmp24Spec(int width, int height, const std::function<std::array<std::uint8_t, 3>(int x, int y)>& pixel);
// An 8-bit file with a grey palette; every pixel uses entry 0.
BmpSpec GreyBmp8Spec(int width, int height);

// Writes the bytes as the whole file; false when that failed.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values);

// Colours of every pixel, top row first, as 0xFFRRGGBB.
std::vector<std::uint32_t> Colours(const TBitmap& bitmap);

// Palette indices of every pixel of a 1-, 4- or 8-bit bitmap, top row first.
std::vector<int> Indices(const TBitmap& bitmap);

// The bytes of each row without its padding, top row first.
std::vector<std::uint8_t> RowBytes(const TBitmap& bitmap);

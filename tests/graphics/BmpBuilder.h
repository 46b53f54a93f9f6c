// Builds BMP files from their fields, for tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/graphics/Graphics.h"

struct BmpSpec {
    std::uint32_t infoSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t coloursUsed = 0;
    // Written inside a Windows header of 52 bytes or more, else after the header.
    std::vector<std::uint32_t> masks;
    std::vector<TRGBQuad> palette;  // 3-byte entries with a 12-byte header
    std::vector<std::uint8_t> pixels;
    std::optional<std::uint32_t> pixelOffset;  // default: right after the palette
};

std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec);

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values);

// Colours of every pixel, top row first, as 0xFFRRGGBB.
std::vector<std::uint32_t> Colours(const TBitmap& bitmap);

// Palette indices of every pixel of a 1-, 4- or 8-bit bitmap, top row first.
std::vector<int> Indices(const TBitmap& bitmap);

// The bytes of each row without its padding, top row first.
std::vector<std::uint8_t> RowBytes(const TBitmap& bitmap);

// The pictures the scenarios open, and the files the program must save from
// them: BMP files built byte by byte, the expected ones from the pixel rules,
// so that a saved file is compared whole, the same on every system.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/graphics/BmpBuilder.h"

// 13 x 20 pixels of three different bytes each (a row of 39 bytes is padded
// to 40), whose grey levels run through 0..255 and on; the resolution is one
// no writer would choose by itself, so that a save shows it carried over.
constexpr int kWidth = 13;
constexpr int kHeight = 20;

inline int GreyAt(int x, int y) { return (y * kWidth + x) % 256; }

// Blue, green and red around the grey level, summing to three times it.
inline std::array<std::uint8_t, 3> ColourAt(int x, int y)
{
    const int grey = GreyAt(x, y);
    const int spread = grey < 128 ? grey : 255 - grey;
    const int up = spread / 2;
    return {static_cast<std::uint8_t>(grey + up), static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey - up)};
}

template <class Pixel>
std::vector<std::uint8_t> PictureFile(Pixel pixel)
{
    BmpSpec spec = Bmp24Spec(kWidth, kHeight, pixel);
    spec.xPelsPerMeter = 3779;
    spec.yPelsPerMeter = 1890;
    return BuildBmp(spec);
}

inline std::vector<std::uint8_t> ColourFile() { return PictureFile(ColourAt); }

inline std::vector<std::uint8_t> GreyFile()
{
    return PictureFile([](int x, int y) {
        const auto grey = static_cast<std::uint8_t>(GreyAt(x, y));
        return std::array<std::uint8_t, 3>{grey, grey, grey};
    });
}

inline std::vector<std::uint8_t> BinaryFile(int threshold)
{
    return PictureFile([threshold](int x, int y) {
        const std::uint8_t level = GreyAt(x, y) >= threshold ? 255 : 0;
        return std::array<std::uint8_t, 3>{level, level, level};
    });
}

class TBitmap;

// The levels a 24-bit bitmap shows, row by row; a pixel whose three bytes
// differ counts as -1; none for a bitmap of another format. Binarised and
// GreyLevels are the levels the pixel rules give the picture above.
std::vector<int> LevelsOf(const TBitmap& bitmap);
std::vector<int> Binarised(int threshold);
std::vector<int> GreyLevels();

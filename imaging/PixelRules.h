// The two rules of the program, for one pixel. Everything else in imaging/
// applies them to whole pictures: the plain rows (PlainRows.h) call them for
// every pixel, and the fast rows (imaging/fast/) compute the same bytes many
// pixels at a time; Rows.h says which of the two a build runs.
//
// Grey tone: the grey level of a pixel is the integer average of its blue,
// green and red bytes, the remainder dropped: (b + g + r) / 3. The three
// colours weigh the same.
//
// Binarisation: a grey level at or above the threshold becomes white (255),
// a level below it black (0). So a level exactly at the threshold is white;
// at threshold 0 every pixel is white, at 255 only the pixels of level 255.
//
// A worked pixel: blue 10, green 20, red 40.
//   grey level      (10 + 20 + 40) / 3 = 70 / 3 = 23 (remainder 1 dropped)
//   threshold 128   23 < 128, so black: 0
//   threshold 23    23 >= 23, so white: 255
// The pixel's three bytes all take the result: 23, 23, 23 after grey tone,
// then 0, 0, 0 or 255, 255, 255 after binarisation.
#pragma once

#include <cstdint>

constexpr std::uint8_t GreyLevel(std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    return static_cast<std::uint8_t>((blue + green + red) / 3);
}

constexpr std::uint8_t BinaryLevel(std::uint8_t greyLevel, std::int32_t threshold)
{
    return greyLevel >= threshold ? 255 : 0;
}

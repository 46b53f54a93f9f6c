// The per-row loops of the two pixel operations. Each walks one row left to
// right over `width` pixels of three bytes (blue, green, red); the pointers
// never overlap one another.
#pragma once

#include <cstdint>

// Averages each pixel of `source` (remainder dropped) into the three bytes of
// the pixel in `target` and into one byte of `grey`.
void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width);

// Writes 255 (level at or above `threshold`) or 0 into the three bytes of each
// pixel in `target`.
void BinariseRow(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width);

// As BinariseRow, and also stores each result back into `grey`.
void BinariseRowInPlace(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width);

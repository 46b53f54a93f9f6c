// The rules of PixelRules.h applied to a row, one pixel after another, as
// they are written: the plain rows (Rows.h says when they run, and how the
// fast rows are held to the same bytes).
#pragma once

#include <cstdint>

#include "imaging/PixelRules.h"

// Each pixel of `source` (blue, green, red) becomes its GreyLevel, in all
// three bytes of its pixel in `target` and in `grey`.
inline void GreyTonePlainRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width)
{
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = GreyLevel(source[3 * col], source[3 * col + 1], source[3 * col + 2]);
        target[3 * col] = level;
        target[3 * col + 1] = level;
        target[3 * col + 2] = level;
        grey[col] = level;
    }
}

// Each level of `grey` becomes its BinaryLevel at `threshold`, in all three
// bytes of its pixel in `target`; with `commit`, in `grey` too.
inline void BinarisePlainRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                             bool commit)
{
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = BinaryLevel(grey[col], threshold);
        target[3 * col] = level;
        target[3 * col + 1] = level;
        target[3 * col + 2] = level;
        if (commit)
            grey[col] = level;
    }
}

// The compiled versions of the row loops, one per instruction set. PixelRows
// runs the best one the processor supports; every version writes exactly the
// same bytes as the portable one.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/PixelRows.h"

struct PixelRowVariant {
    const char* name;
    bool (*supported)();
    void (*greyTone)(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                     RowStores stores);
    void (*binarise)(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                     RowStores stores);
    void (*binariseInPlace)(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                            RowStores stores);
};

// Every compiled version, the portable one first and the most capable last.
std::span<const PixelRowVariant> PixelRowVariants();

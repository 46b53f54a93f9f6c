// Scaling a bitmap for display.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/Bitmap.h"

// Nearest-neighbour scaling of the rectangle (srcX, srcY, srcW, srcH) of `src`
// onto a dstW x dstH block of 0xFFRRGGBB pixels whose rows are dstStridePixels
// apart. Any pixel format; alpha is ignored; a palette index beyond the palette
// and any part of the rectangle outside the bitmap show black. The cost is in
// proportion to the destination's size, whatever the source's.
void SampleToRgb32(const TBitmap& src, int srcX, int srcY, int srcW, int srcH, std::uint32_t* dst, int dstW,
                   int dstH, std::ptrdiff_t dstStridePixels);

// Part of a destination block: columns [x, x + width), rows [y, y + height).
struct SampleWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The same scaling, but only the part `window` (which lies inside the dstW x
// dstH block) is sampled, and written with its top-left pixel at `dst`: the
// pixels the whole block holds there. A control that repaints part of itself
// samples only that part, and it still meets the rest without a seam.
void SampleToRgb32(const TBitmap& src, int srcX, int srcY, int srcW, int srcH, int dstW, int dstH,
                   const SampleWindow& window, std::uint32_t* dst, std::ptrdiff_t dstStridePixels);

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

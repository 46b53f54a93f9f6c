// Writing a bitmap as an uncompressed BMP file in its own depth.
#pragma once

#include <sys/uio.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/Graphics.h"

// The file as byte ranges to be written in order: `headers` (file header,
// 40-byte information header, bit-field masks, palette), then the rows from
// the bottom up, each followed by zero padding, all pointing into the bitmap
// without copying. `headers` must outlive the ranges.
std::vector<iovec> BmpFileRanges(const TBitmap& bitmap, std::vector<std::uint8_t>& headers);

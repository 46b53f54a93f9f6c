// Conversion of rows of pixels from one format to another, behind
// TBitmap::SetPixelFormat. Only the tests, the tools of docs/tools and the
// benchmarks convert bitmaps; the program never does (see Bitmap.h).
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/PixelFormat.h"
#include "platform/graphics/PixelStorage.h"

// Rows of pixels in one format, as a bitmap holds them: row r starts at
// pixels + r * stride.
struct PixelRows {
    const std::uint8_t* pixels;
    std::int64_t stride;
    int width;
    int height;
    TPixelFormat format;
    std::span<const TRGBQuad> palette;  // the colours of pf1bit, pf4bit and pf8bit pixels
};

// Whether ConvertPixels can convert to `target` (from any format).
bool IsConversionTarget(TPixelFormat target);

// The rows' pixels in `target`, in rows of RowStride(target, width) bytes with
// zero padding. Requires IsConversionTarget(target).
PixelStorage ConvertPixels(const PixelRows& source, TPixelFormat target);

// Conversion of a bitmap's pixels to another format.
#pragma once

#include "platform/graphics/Bitmap.h"

// Whether SetPixelFormat can convert to `target` (from any format).
bool IsConversionTarget(TPixelFormat target);

// The bitmap's pixels in `target`, rows padded as RowStride(target, Width())
// with zero padding. Requires IsConversionTarget(target).
PixelStorage ConvertPixels(const TBitmap& source, TPixelFormat target);

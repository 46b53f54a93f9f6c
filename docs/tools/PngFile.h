// Writing a picture as a PNG file, for the guide's figures. The file is made
// the same way every time, so the figures can be compared byte for byte with
// a fresh run; its pixel data is stored without compression, which for
// figures this small costs little.
#pragma once

#include <string>

#include "platform/graphics/Graphics.h"

// Writes a 24-bit bitmap as a colour PNG, or, when `grey` is set, as a grey
// PNG of its blue bytes (a grey bitmap has the same level in all three).
// Returns false when the file cannot be written.
bool WritePng(const TBitmap& bitmap, bool grey, const std::string& fileName);

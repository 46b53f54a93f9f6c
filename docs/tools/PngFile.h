// Writing a picture as a PNG file, for the guide's figures: the signature,
// a header, the rows (each with filter 0, "none") compressed with zlib as one
// data chunk, and an end. The compressed bytes depend on the zlib version, so
// the figures are compared with a fresh run by their decoded pixels.
#pragma once

#include <string>

#include "platform/graphics/Graphics.h"

// Writes a 24-bit bitmap as a colour PNG, or, when `grey` is set, as a grey
// PNG of its blue bytes (a grey bitmap has the same level in all three).
// Returns false when the file cannot be written; raises EOutOfMemory when
// there is no memory to compress the rows in.
bool WritePng(const TBitmap& bitmap, bool grey, const std::string& fileName);

// Decoding the pixel data of a BMP file whose headers have been checked.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/BmpHeader.h"

// The bitmap format a file's pixels are decoded into.
TPixelFormat BmpPixelFormat(const BmpHeader& header);

// `data` runs from the pixel-data offset to the end of the file. Both return
// rows top row first in RowStride(BmpPixelFormat(header), width) bytes, every
// byte written. Raise EBmpDecodeError or EOutOfMemory.
PixelStorage DecodeUncompressed(const BmpHeader& header, std::span<const std::uint8_t> data);
PixelStorage DecodeRunLength(const BmpHeader& header, std::span<const std::uint8_t> data);

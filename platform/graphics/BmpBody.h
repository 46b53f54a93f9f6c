// Decoding the pixel data of a BMP file whose headers have been checked.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/BmpHeader.h"

// The bitmap format a file's pixels are decoded into.
TPixelFormat BmpPixelFormat(const BmpHeader& header);

bool IsRunLength(const BmpHeader& header);

// Whether the bitmap holds an uncompressed file's rows byte for byte, so that
// they are copied rather than decoded.
bool KeepsFileRows(const BmpHeader& header);

// The pixel bytes an uncompressed file must hold: every row with its padding,
// except that the last row's padding may be missing.
std::int64_t UncompressedDataBytes(const BmpHeader& header);

// `data` runs from the pixel-data offset to the end of the file. Both return
// rows top row first in RowStride(BmpPixelFormat(header), width) bytes, every
// byte written. Raise EBmpDecodeError or EOutOfMemory.
PixelStorage DecodeUncompressed(const BmpHeader& header, std::span<const std::uint8_t> data);
PixelStorage DecodeRunLength(const BmpHeader& header, std::span<const std::uint8_t> data);

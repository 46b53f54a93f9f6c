// Reading Windows and OS/2 BMP files.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpFailure.h"

class InputFile;

// Decodes a whole BMP file held in memory. Raises EBmpDecodeError (whose
// message is "Bitmap image is not valid", or "Bitmap image is too large") or
// EOutOfMemory. Never reads outside `file` and allocates only the pixels of a
// file whose headers and data have been checked.
TBitmap DecodeBmp(std::span<const std::uint8_t> file);

// Reads a BMP file as DecodeBmp decodes it, with the same refusals. The rows
// of a file whose pixels the bitmap keeps byte for byte are read from the file
// straight into place; every other file is read whole and decoded. Raises
// EFOpenError too.
TBitmap ReadBmp(InputFile& file);

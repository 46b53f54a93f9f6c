// Reading Windows and OS/2 BMP files.
#pragma once

#include <cstddef>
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

// How much of a file ReadBmp reads first, to find the headers in: enough for
// the headers, masks and palette of any file laid out as usual.
inline constexpr std::size_t kBmpHeadBytes = std::size_t{64} << 10;

// Reads a BMP file as DecodeBmp decodes it, with the same refusals. It reads
// the first `headBytes` bytes; when they are not the whole file and hold the
// headers of a file whose pixels the bitmap keeps byte for byte, the rows are
// read from the file straight into place, and otherwise the whole file is
// decoded. (The fuzz target passes a smaller first read, so that its small
// files take the in-place path too.) Raises EFOpenError too.
TBitmap ReadBmp(InputFile& file, std::size_t headBytes = kBmpHeadBytes);

// Reading Windows and OS/2 BMP files.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/Bitmap.h"

class InputFile;

// Every way a file can be refused. Malformed files are kept apart from legal
// files this layer chooses not to read.
enum class BmpFailure {
    NotBitmap,     // does not start with "BM"
    Truncated,     // ends inside its headers, palette or uncompressed pixels
    BadHeader,     // impossible sizes, planes, depth, compression, masks or offsets
    Unsupported,   // legal but not read here: embedded JPEG or PNG, OS/2 Huffman or RLE24
    BadRunLength,  // run-length data that writes outside the image
    TooLarge,      // more pixels than kMaxBitmapPixels
};

class EBmpDecodeError : public EInvalidGraphic {
public:
    explicit EBmpDecodeError(BmpFailure kind);
    BmpFailure Kind() const noexcept { return kind_; }

private:
    BmpFailure kind_;
};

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

// Every way a BMP file can be refused, and the exception that carries it.
#pragma once

#include "platform/graphics/Exceptions.h"

// Malformed files are kept apart from legal files this layer chooses not to read.
enum class BmpFailure {
    NotBitmap,     // does not start with "BM"
    Truncated,     // ends inside its headers, palette or uncompressed pixels
    BadHeader,     // impossible sizes, planes, depth, compression, masks or offsets
    Unsupported,   // legal but not read here: embedded JPEG or PNG, OS/2 Huffman or RLE24
    BadRunLength,  // run-length data for a row past the last, or a delta that leaves the image
    TooLarge,      // more pixels than kMaxBitmapPixels
};

// Its message is "Bitmap image is too large" for TooLarge, else "Bitmap
// image is not valid".
class EBmpDecodeError : public EInvalidGraphic {
public:
    explicit EBmpDecodeError(BmpFailure kind)
        : EInvalidGraphic(kind == BmpFailure::TooLarge ? "Bitmap image is too large" : NotValid().Message()),
          kind_(kind)
    {
    }
    BmpFailure Kind() const noexcept { return kind_; }

private:
    BmpFailure kind_;
};

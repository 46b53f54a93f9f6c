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

// Where a row of an uncompressed file lies and where it goes in the bitmap.
struct UncompressedRow {
    std::int64_t offset;  // from the start of the pixel data
    std::int64_t bytes;   // in the file: the pixels and padding, but the last row's padding may be missing
    int bitmapRow;        // bottom-up files are turned top row first
};

// The rows of an uncompressed file, which both the decoder and the reader
// that reads rows in place take from here.
class UncompressedRows {
public:
    explicit UncompressedRows(const BmpHeader& header)
        : height_(header.height),
          topDown_(header.topDown),
          stride_(PaddedRowBytes(header.bitCount, header.width)),
          lastRowBytes_(RowDataBytes(header.bitCount, header.width))
    {
    }

    // Row `n` of the file, counting in file order.
    UncompressedRow FileRow(int n) const
    {
        return {n * stride_, n + 1 < height_ ? stride_ : lastRowBytes_, topDown_ ? n : height_ - 1 - n};
    }

    // The pixel bytes the file must hold: up to the end of the last row.
    std::int64_t DataBytes() const
    {
        const UncompressedRow last = FileRow(height_ - 1);
        return last.offset + last.bytes;
    }

private:
    int height_;
    bool topDown_;
    std::int64_t stride_;
    std::int64_t lastRowBytes_;
};

// `data` runs from the pixel-data offset to the end of the file. Both return
// rows top row first in RowStride(BmpPixelFormat(header), width) bytes, every
// byte written. Raise EBmpDecodeError or EOutOfMemory.
PixelStorage DecodeUncompressed(const BmpHeader& header, std::span<const std::uint8_t> data);
PixelStorage DecodeRunLength(const BmpHeader& header, std::span<const std::uint8_t> data);

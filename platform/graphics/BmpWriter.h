// Writing a bitmap as an uncompressed BMP file in its own depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FileIO.h"

// The file as pieces to be written in order: the headers (file header,
// 40-byte information header, bit-field masks, palette), then the rows from the
// bottom up, each followed by zero padding. Long rows are handed out where they
// lie in the bitmap, without copying; short rows are copied, padding and all,
// into blocks, so that an image of millions of tiny rows needs neither a piece
// per row nor a system call for every few of them. The pieces come a batch at
// a time, so they never cost more memory than one batch. The bitmap must
// outlive this object and stay unchanged while it is used.
class BmpFilePieces {
public:
    explicit BmpFilePieces(const TBitmap& bitmap);

    // The size of the whole file: what all the pieces add up to.
    std::size_t FileSize() const;

    // The next pieces in file order; empty once the whole file has been
    // handed out. Valid until the next call.
    std::span<const PieceToWrite> Next();

private:
    const TBitmap& bitmap_;
    std::vector<std::uint8_t> headers_;
    std::vector<PieceToWrite> batch_;
    std::vector<std::uint8_t> packed_;  // short rows of the current batch; empty for long rows
    std::size_t rowBytes_ = 0;
    std::size_t padding_ = 0;
    bool headersGiven_ = false;
    int nextRow_;  // the next row to hand out; rows go from Height()-1 down to 0
};

// The whole file in memory, byte for byte as saving writes it.
std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

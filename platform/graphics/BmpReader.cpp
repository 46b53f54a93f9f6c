#include "platform/graphics/BmpReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/BmpBody.h"
#include "platform/graphics/BmpHeader.h"
#include "platform/graphics/FileIO.h"

namespace {

// Rows handed to the file in one read: a batch costs 16 KiB of pieces.
constexpr int kRowsPerRead = 1024;

TBitmap MakeBitmap(BmpHeader& header, PixelStorage pixels)
{
    TBitmap bitmap;
    bitmap.Adopt(header.width, header.height, BmpPixelFormat(header), std::move(pixels), std::move(header.palette));
    bitmap.XPelsPerMeter = header.xPelsPerMeter;
    bitmap.YPelsPerMeter = header.yPelsPerMeter;
    return bitmap;
}

// Reads the rows into their places in one pass over the file, bottom-up files
// turned top row first; the padding is cleared as the decoder clears it.
PixelStorage ReadRowsInPlace(const BmpHeader& header, InputFile& file)
{
    const UncompressedRows rows(header);
    if (static_cast<std::int64_t>(file.Size() - header.pixelOffset) < rows.DataBytes())
        throw EBmpDecodeError(BmpFailure::Truncated);

    // The bitmap keeps the file's rows, so its rows are as long as the file's.
    const std::int64_t stride = RowStride(BmpPixelFormat(header), header.width);
    const std::int64_t rowBytes = RowDataBytes(header.bitCount, header.width);
    PixelStorage pixels = AllocatePixels(stride * header.height);
    // The rows go in batches, so that a file of millions of short rows needs
    // no list of millions of pieces.
    std::vector<PieceToFill> pieces;
    for (int first = 0; first < header.height; first += kRowsPerRead) {
        const int end = std::min(header.height, first + kRowsPerRead);
        pieces.clear();
        std::size_t requested = 0;
        for (int n = first; n < end; ++n) {
            const UncompressedRow row = rows.FileRow(n);
            pieces.push_back({pixels.get() + row.bitmapRow * stride, static_cast<std::size_t>(row.bytes)});
            requested += pieces.back().size();
        }
        const std::size_t offset = header.pixelOffset + static_cast<std::size_t>(rows.FileRow(first).offset);
        if (file.ReadAt(offset, pieces) < requested)
            throw EBmpDecodeError(BmpFailure::Truncated);  // the file shrank meanwhile
    }
    if (stride > rowBytes)
        for (int y = 0; y < header.height; ++y)
            std::memset(pixels.get() + y * stride + rowBytes, 0, static_cast<std::size_t>(stride - rowBytes));
    return pixels;
}

}  // namespace

TBitmap DecodeBmp(std::span<const std::uint8_t> file)
{
    BmpHeader header = ParseBmpHeader(file);
    const auto data = file.subspan(header.pixelOffset);
    PixelStorage pixels = IsRunLength(header) ? DecodeRunLength(header, data) : DecodeUncompressed(header, data);
    return MakeBitmap(header, std::move(pixels));
}

TBitmap ReadBmp(InputFile& file, std::size_t headBytes)
{
    const FileContents head = file.ReadStart(std::min(file.Size(), headBytes));
    if (head.size == file.Size())
        return DecodeBmp(head.Span());
    // Headers that do not fit in the first bytes, or are refused there, are
    // left to the whole-file decoder, which gives the refusal the whole file earns.
    std::optional<BmpHeader> header;
    try {
        header = ParseBmpHeader(head.Span());
    } catch (const EBmpDecodeError&) {
    }
    if (!header || !KeepsFileRows(*header))
        return DecodeBmp(file.ReadStart(file.Size()).Span());
    PixelStorage pixels = ReadRowsInPlace(*header, file);
    return MakeBitmap(*header, std::move(pixels));
}

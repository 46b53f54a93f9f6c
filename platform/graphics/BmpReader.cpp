// Reading a BMP file (BmpReader.h): the headers, then the rows, read straight
// into the bitmap and in bands on several cores for a large file.
#include "platform/graphics/BmpReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/BmpBody.h"
#include "platform/graphics/BmpHeader.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/WorkerPool.h"

namespace {

TBitmap MakeBitmap(BmpHeader& header, PixelStorage pixels)
{
    TBitmap bitmap;
    bitmap.Adopt(header.width, header.height, BmpPixelFormat(header), std::move(pixels), std::move(header.palette));
    bitmap.XPelsPerMeter = header.xPelsPerMeter;
    bitmap.YPelsPerMeter = header.yPelsPerMeter;
    return bitmap;
}

// Reads rows `first` to `last` (in file order) into their places, bottom-up
// files turned top row first, and clears their padding as the decoder does.
// The rows go in batches, so that a file of millions of short rows needs no
// list of millions of pieces.
void ReadRows(const UncompressedRows& rows, int first, int last, std::uint32_t pixelOffset, InputFile& file,
              std::uint8_t* pixels, std::int64_t stride, std::int64_t rowBytes)
{
    std::vector<PieceToFill> pieces;
    for (int batch = first; batch < last; batch += static_cast<int>(kPiecesPerBatch)) {
        const int end = std::min(last, batch + static_cast<int>(kPiecesPerBatch));
        pieces.clear();
        std::size_t requested = 0;
        for (int n = batch; n < end; ++n) {
            const UncompressedRow row = rows.FileRow(n);
            pieces.push_back({pixels + row.bitmapRow * stride, static_cast<std::size_t>(row.bytes)});
            requested += pieces.back().size();
        }
        const std::size_t offset = pixelOffset + static_cast<std::size_t>(rows.FileRow(batch).offset);
        if (file.ReadAt(offset, pieces) < requested)
            throw EBmpDecodeError(BmpFailure::Truncated);  // the file shrank meanwhile
        if (stride > rowBytes)
            for (int n = batch; n < end; ++n)
                std::memset(pixels + rows.FileRow(n).bitmapRow * stride + rowBytes, 0,
                            static_cast<std::size_t>(stride - rowBytes));
    }
}

// Reads the rows straight into the bitmap's block. A large file is read in
// bands of rows, each band from its own place in the file on its own core, so
// that the system's copying into fresh pages, and its zeroing of them, spread
// over the cores.
PixelStorage ReadRowsInPlace(const BmpHeader& header, InputFile& file)
{
    const UncompressedRows rows(header);
    if (static_cast<std::int64_t>(file.Size() - header.pixelOffset) < rows.DataBytes())
        throw EBmpDecodeError(BmpFailure::Truncated);

    // The bitmap keeps the file's rows, so its rows are as long as the file's.
    const std::int64_t stride = RowStride(BmpPixelFormat(header), header.width);
    const std::int64_t rowBytes = RowDataBytes(header.bitCount, header.width);
    PixelStorage pixels = AllocatePixels(stride * header.height);
    ForEachBandOfRows(header.height, stride, [&](int first, int last) {
        ReadRows(rows, first, last, header.pixelOffset, file, pixels.get(), stride, rowBytes);
    });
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

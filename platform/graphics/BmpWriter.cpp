// Writing a bitmap as a BMP file (BmpWriter.h): the headers, then the rows
// bottom up with their padding, handed out in pieces for the saving code.
#include "platform/graphics/BmpWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/graphics/BmpHeader.h"

namespace {

// Static, because pieces handed out by `Next` point here. BMP rows are padded to a multiple of
// four bytes, so at most three of these are used at once.
constexpr std::uint8_t kZeroPadding[4] = {};
// Rows shorter than this are copied into blocks of kPackedBlockBytes.
constexpr std::int64_t kShortRowBytes = 512;
constexpr std::int64_t kPackedBlockBytes = std::int64_t{256} << 10;

class LittleEndianWriter {
public:
    // Appends to the caller's vector, which must outlive the writer.
    explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace

// Rows are handed out from the last one up. An empty bitmap starts `nextRow_` at -1, which ends
// the row loops at once.
BmpFilePieces::BmpFilePieces(const TBitmap& bitmap) : bitmap_(bitmap), nextRow_(bitmap.Height() - 1)
{
    const TPixelFormat format = bitmap.PixelFormat();
    const int bits = BitsPerPixel(format);
    // Without masks, 16-bit pixels in a BMP file mean 555, so the 565 layout has to be spelled
    // out.
    const bool masked = format == pf16bit;
    std::vector<TRGBQuad> palette;
    if (IsPaletteFormat(format)) {
        palette = bitmap.Palette();
        if (palette.empty())
            palette.resize(1);  // every pixel black; an empty colour table would mean a full one
    }
    const std::array<std::uint32_t, 3> masks{kMasks565.red, kMasks565.green, kMasks565.blue};
    const std::uint32_t masksSize = masked ? 4 * masks.size() : 0;
    // With 565 masks the pixels start at 14 + 40 + 12 = 66; with a 256-colour palette, at 14 + 40
    // + 1024 = 1078.
    const std::uint32_t offset =
        kFileHeaderSize + kInfoHeaderSize + masksSize + 4 * static_cast<std::uint32_t>(palette.size());
    const std::int64_t imageSize = bitmap.Stride() * bitmap.Height();

    LittleEndianWriter out(headers_);
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(offset + imageSize));
    out.U16(0);
    out.U16(0);
    out.U32(offset);

    out.U32(kInfoHeaderSize);
    out.U32(static_cast<std::uint32_t>(bitmap.Width()));
    // A positive height marks the rows as stored bottom-up, which must agree with the order `Next`
    // gives them in.
    out.U32(static_cast<std::uint32_t>(bitmap.Height()));
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(bits));
    out.U32(masked ? kBiBitFields : kBiRgb);
    out.U32(static_cast<std::uint32_t>(imageSize));
    out.U32(static_cast<std::uint32_t>(bitmap.XPelsPerMeter));
    out.U32(static_cast<std::uint32_t>(bitmap.YPelsPerMeter));
    out.U32(static_cast<std::uint32_t>(palette.size()));
    out.U32(0);
    if (masked)
        for (std::uint32_t mask : masks)
            out.U32(mask);
    for (const TRGBQuad& colour : palette) {
        out.U8(colour.Blue);
        out.U8(colour.Green);
        out.U8(colour.Red);
        out.U8(0);
    }

    rowBytes_ = static_cast<std::size_t>(RowDataBytes(bits, bitmap.Width()));
    padding_ = static_cast<std::size_t>(bitmap.Stride()) - rowBytes_;
    batch_.reserve(kPiecesPerBatch);
    // A non-empty `packed_` is what switches `Next` to copying. The block always holds at least
    // one row, being either the whole image or far longer than a short row, so each call makes
    // progress.
    if (bitmap.Height() > 0 && bitmap.Stride() < kShortRowBytes)
        packed_.resize(static_cast<std::size_t>(std::min<std::int64_t>(kPackedBlockBytes, imageSize)));
}

std::size_t BmpFilePieces::FileSize() const
{
    return headers_.size() + (rowBytes_ + padding_) * static_cast<std::size_t>(bitmap_.Height());
}

std::span<const PieceToWrite> BmpFilePieces::Next()
{
    batch_.clear();
    // The headers share the first batch with the first rows. The piece points into `headers_`,
    // which must not change after construction.
    if (!headersGiven_) {
        batch_.push_back(headers_);
        headersGiven_ = true;
    }
    if (!packed_.empty()) {
        const std::size_t stride = rowBytes_ + padding_;
        std::size_t used = 0;
        // Only whole rows go into a block. A stride of 4 fits 65536 rows in 256 KiB; the next call
        // overwrites them, which is why a batch is valid only until then.
        for (; nextRow_ >= 0 && used + stride <= packed_.size(); --nextRow_, used += stride) {
            std::memcpy(packed_.data() + used, bitmap_.ScanLine(nextRow_), rowBytes_);
            std::memset(packed_.data() + used + rowBytes_, 0, padding_);
        }
        // With no rows left nothing is added, and the empty batch tells the caller that the file
        // is complete.
        if (used > 0)
            batch_.push_back({packed_.data(), used});
        return batch_;
    }
    // A row and its padding take two pieces and are never split between batches.
    const std::size_t perRow = padding_ ? 2 : 1;
    while (nextRow_ >= 0 && batch_.size() + perRow <= kPiecesPerBatch) {
        batch_.push_back({bitmap_.ScanLine(nextRow_), rowBytes_});
        if (padding_)
            batch_.push_back({kZeroPadding, padding_});
        --nextRow_;
    }
    return batch_;
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap)
{
    BmpFilePieces pieces(bitmap);
    std::vector<std::uint8_t> file;
    // The extra 2048 bytes cover the headers, 1078 bytes with a 256-colour palette, so the inserts
    // need not reallocate.
    file.reserve(static_cast<std::size_t>(bitmap.Stride() * bitmap.Height()) + 2048);
    // Each batch is copied out before `Next` runs again and reuses its storage.
    for (auto batch = pieces.Next(); !batch.empty(); batch = pieces.Next())
        for (const PieceToWrite piece : batch)
            file.insert(file.end(), piece.begin(), piece.end());
    return file;
}

// Decoding a BMP file's uncompressed pixel data (BmpBody.h): the format each
// depth and set of masks becomes, and turning the file's rows into it.
#include <array>
#include <bit>
#include <cstring>

#include "platform/graphics/BmpBody.h"
#include "platform/graphics/BmpFailure.h"
#include "platform/graphics/ByteOrder.h"

namespace {

// The alpha mask may be absent or exactly `plainAlpha`; any other alpha mask makes the comparison
// fail. `plain` itself must have alpha 0, since that is what an accepted mask is reduced to here.
bool IsPlainMasks(const BmpHeader& header, const BmpMasks& plain, std::uint32_t plainAlpha)
{
    BmpMasks masks = header.masks;
    if (masks.alpha == plainAlpha)
        masks.alpha = 0;
    return masks == plain;
}

// Turns one masked channel into 8 bits: the channel's top 8 bits at most,
// widened by a table so that the largest value becomes 255.
class ChannelDecoder {
public:
    // The shift and the table index take the mask's set bits to be adjacent. An absent channel
    // keeps `mask_` at 0, so every pixel looks up entry 0 and gets `absentValue`.
    ChannelDecoder(std::uint32_t mask, std::uint8_t absentValue)
    {
        if (mask == 0) {
            mask_ = 0;
            table_.fill(absentValue);
            return;
        }
        const int bits = std::popcount(mask);
        const int kept = bits < 8 ? bits : 8;
        // Skips the zeros below the mask and any low bits beyond the eight kept. For 0x7C00 that
        // is 10 + 0, keeping 5 bits; for 0x3FF00000 it is 20 + 2, keeping the top 8 of 10.
        shift_ = std::countr_zero(mask) + (bits - kept);
        mask_ = (1u << kept) - 1;
        const std::uint32_t largest = mask_;
        // Adding half of `largest` rounds to the nearest value. With 5 bits, 16 becomes (4080 +
        // 15) / 31 = 132 and 31 becomes 255.
        for (std::uint32_t v = 0; v <= largest; ++v)
            table_[v] = static_cast<std::uint8_t>((v * 255 + largest / 2) / largest);
    }
    std::uint32_t operator()(std::uint32_t pixel) const { return table_[(pixel >> shift_) & mask_]; }

private:
    int shift_ = 0;
    std::uint32_t mask_ = 0;
    std::array<std::uint8_t, 256> table_{};
};

// A missing colour channel reads as 0, but missing alpha reads as 255, so pixels without an alpha
// mask come out opaque.
struct MaskedChannels {
    ChannelDecoder red, green, blue, alpha;
    explicit MaskedChannels(const BmpMasks& masks)
        : red(masks.red, 0), green(masks.green, 0), blue(masks.blue, 0), alpha(masks.alpha, 255)
    {
    }
};

template <int BytesPerPixel>
void DecodeMaskedRow(const std::uint8_t* in, std::uint8_t* out, int width, const MaskedChannels& c)
{
    // Output is four bytes a pixel in the order blue, green, red, alpha, whatever order the masks
    // have in the file.
    const ChannelDecoder &red = c.red, &green = c.green, &blue = c.blue, &alpha = c.alpha;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = BytesPerPixel == 2 ? LoadLittleEndian16(in + 2 * x)
                                                   : LoadLittleEndian32(in + 4 * x);
        out[4 * x] = static_cast<std::uint8_t>(blue(v));
        out[4 * x + 1] = static_cast<std::uint8_t>(green(v));
        out[4 * x + 2] = static_cast<std::uint8_t>(red(v));
        out[4 * x + 3] = static_cast<std::uint8_t>(alpha(v));
    }
}

// Two-bit indices widened to four bits each.
void WidenRow2To4(const std::uint8_t* in, std::uint8_t* out, int width)
{
    for (int x = 0; x < width; x += 2) {
        // `x` is even here, so the shifts are 6 and 4, or 2 and 0. The byte 0x1B holds indices 0,
        // 1, 2, 3 and becomes 0x01, 0x23. An odd width leaves the last low half 0.
        const std::uint32_t first = (in[x >> 2] >> (6 - 2 * (x & 3))) & 3;
        const std::uint32_t second = x + 1 < width ? (in[x >> 2] >> (4 - 2 * (x & 3))) & 3 : 0;
        out[x >> 1] = static_cast<std::uint8_t>((first << 4) | second);
    }
}

}  // namespace

// Two-bit files become `pf4bit`, having no format of their own here. The 16-bit masks must match
// exactly, alpha included, so 555 with an alpha bit is `pfCustom`.
TPixelFormat BmpPixelFormat(const BmpHeader& header)
{
    switch (header.bitCount) {
    case 1: return pf1bit;
    case 2:
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
        if (header.masks == kMasks555) return pf15bit;
        if (header.masks == kMasks565) return pf16bit;
        return pfCustom;
    case 24: return pf24bit;
    default: return IsPlainMasks(header, kMasks888, 0xFF000000u) ? pf32bit : pfCustom;
    }
}

bool IsRunLength(const BmpHeader& header)
{
    return header.compression == BmpCompression::Rle8 || header.compression == BmpCompression::Rle4;
}

bool KeepsFileRows(const BmpHeader& header)
{
    const TPixelFormat format = BmpPixelFormat(header);
    // The depth test excludes 2-bit files, which are widened; the `pfCustom` test excludes pixels
    // that need their channels unpacked.
    return !IsRunLength(header) && format != pfCustom && BitsPerPixel(format) == header.bitCount;
}

PixelStorage DecodeUncompressed(const BmpHeader& header, std::span<const std::uint8_t> data)
{
    const UncompressedRows rows(header);
    // Checked before allocating, and once for the whole image, so the row loop can read without
    // bounds checks.
    if (static_cast<std::int64_t>(data.size()) < rows.DataBytes())
        throw EBmpDecodeError(BmpFailure::Truncated);

    const TPixelFormat format = BmpPixelFormat(header);
    const std::int64_t stride = RowStride(format, header.width);
    const std::int64_t rowBytes = RowDataBytes(BitsPerPixel(format), header.width);
    // This block is not requested zeroed, so the loop has to write each row in full: `rowBytes` of
    // pixels, then the padding.
    PixelStorage pixels = AllocatePixels(stride * header.height);
    const bool copiesRows = KeepsFileRows(header);
    const MaskedChannels channels(header.masks);
    for (int n = 0; n < header.height; ++n) {
        const UncompressedRow row = rows.FileRow(n);
        const std::uint8_t* in = data.data() + row.offset;
        std::uint8_t* out = pixels.get() + row.bitmapRow * stride;
        if (copiesRows)
            std::memcpy(out, in, static_cast<std::size_t>(rowBytes));
        else if (format == pfCustom && header.bitCount == 16)
            DecodeMaskedRow<2>(in, out, header.width, channels);
        else if (format == pfCustom)
            DecodeMaskedRow<4>(in, out, header.width, channels);
        else
            WidenRow2To4(in, out, header.width);
        // The file's own padding bytes may hold anything, so they are not carried over.
        std::memset(out + rowBytes, 0, static_cast<std::size_t>(stride - rowBytes));
    }
    return pixels;
}

#include "platform/graphics/BmpHeader.h"

#include <algorithm>
#include <bit>

#include "platform/graphics/BmpByteReader.h"

namespace {

[[noreturn]] void Fail(BmpFailure kind)
{
    throw EBmpDecodeError(kind);
}

// The raw fields, as far as the header version holds them.
struct RawInfo {
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bitCount = 0, compression = kBiRgb, coloursUsed = 0;
    std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    bool hasMasks = false;
    BmpMasks masks;
};

RawInfo ReadCoreHeader(BmpByteReader& in)
{
    RawInfo info;
    info.width = in.U16();
    info.height = in.U16();
    info.planes = in.U16();
    info.bitCount = in.U16();
    return info;
}

// OS/2 2.x and Windows headers: each version adds fields to the previous one;
// a shorter OS/2 2.x header simply stops early.
RawInfo ReadInfoHeader(BmpByteReader& in, std::uint32_t size)
{
    RawInfo info;
    info.width = in.I32();
    info.height = in.I32();
    info.planes = in.U16();
    info.bitCount = in.U16();
    auto has = [size](std::uint32_t end) { return size >= end; };
    if (has(20)) info.compression = in.U32();
    if (has(24)) in.U32();  // image size: recomputed from the dimensions
    if (has(28)) info.xPelsPerMeter = in.I32();
    if (has(32)) info.yPelsPerMeter = in.I32();
    if (has(36)) info.coloursUsed = in.U32();
    if (!IsWindowsHeaderSize(size))
        return info;
    if (has(40)) in.U32();  // colours important
    if (has(kV2HeaderSize)) {
        info.hasMasks = true;
        info.masks.red = in.U32();
        info.masks.green = in.U32();
        info.masks.blue = in.U32();
    }
    if (has(kV3HeaderSize)) info.masks.alpha = in.U32();
    return info;
}

BmpCompression CheckCompression(std::uint32_t code, bool os2)
{
    if (os2 && (code == kOs2Huffman1D || code == kOs2Rle24))
        Fail(BmpFailure::Unsupported);
    if (os2 && code == kBiAlphaBitFields)
        Fail(BmpFailure::BadHeader);
    switch (code) {
    case kBiRgb: return BmpCompression::None;
    case kBiRle8: return BmpCompression::Rle8;
    case kBiRle4: return BmpCompression::Rle4;
    case kBiBitFields:
    case kBiAlphaBitFields: return BmpCompression::BitFields;
    case kBiJpeg:
    case kBiPng: Fail(BmpFailure::Unsupported);
    default: Fail(BmpFailure::BadHeader);
    }
}

bool DepthFitsCompression(std::uint32_t bitCount, BmpCompression compression)
{
    switch (compression) {
    case BmpCompression::None:
        return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
               bitCount == 24 || bitCount == 32;
    case BmpCompression::Rle8: return bitCount == 8;
    case BmpCompression::Rle4: return bitCount == 4;
    case BmpCompression::BitFields: return bitCount == 16 || bitCount == 32;
    }
    return false;
}

bool MaskIsValid(std::uint32_t mask, std::uint32_t bitCount)
{
    if (mask == 0)
        return true;
    if (bitCount < 32 && (mask >> bitCount) != 0)
        return false;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;  // one contiguous run of ones
}

void CheckMasks(const BmpMasks& masks, std::uint32_t bitCount)
{
    if (!MaskIsValid(masks.red, bitCount) || !MaskIsValid(masks.green, bitCount) ||
        !MaskIsValid(masks.blue, bitCount) || !MaskIsValid(masks.alpha, bitCount))
        Fail(BmpFailure::BadHeader);
}

std::vector<TRGBQuad> ReadPalette(BmpByteReader& in, std::size_t count, bool threeByteEntries)
{
    std::vector<TRGBQuad> palette(count);
    for (TRGBQuad& entry : palette) {
        entry.Blue = in.U8();
        entry.Green = in.U8();
        entry.Red = in.U8();
        if (!threeByteEntries)
            in.U8();
    }
    return palette;
}

}  // namespace

bool IsWindowsHeaderSize(std::uint32_t size)
{
    return size == kInfoHeaderSize || size == kV2HeaderSize || size == kV3HeaderSize || size == kV4HeaderSize ||
           size == kV5HeaderSize;
}

BmpHeader ParseBmpHeader(std::span<const std::uint8_t> file)
{
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        Fail(BmpFailure::NotBitmap);
    BmpByteReader in(file);
    in.Skip(2 + 4 + 2 + 2);  // signature, file size, reserved fields
    BmpHeader header;
    header.pixelOffset = in.U32();

    header.infoSize = in.U32();
    const std::uint32_t size = header.infoSize;
    const bool core = size == kCoreHeaderSize;
    const bool os2 = !core && !IsWindowsHeaderSize(size);
    if (os2 && (size < kOs2MinHeaderSize || size > kOs2MaxHeaderSize))
        Fail(BmpFailure::BadHeader);
    const std::size_t infoEnd = std::size_t{kFileHeaderSize} + size;
    if (file.size() < infoEnd)
        Fail(BmpFailure::Truncated);
    RawInfo info = core ? ReadCoreHeader(in) : ReadInfoHeader(in, size);
    in.Seek(infoEnd);

    header.compression = CheckCompression(info.compression, os2);
    if (info.planes != 1 || !DepthFitsCompression(info.bitCount, header.compression))
        Fail(BmpFailure::BadHeader);
    header.bitCount = static_cast<std::uint16_t>(info.bitCount);
    header.topDown = info.height < 0;
    const std::int64_t rows = header.topDown ? -info.height : info.height;
    if (info.width <= 0 || rows <= 0 || info.width > INT32_MAX || rows > INT32_MAX)
        Fail(BmpFailure::BadHeader);
    if (header.topDown && header.compression != BmpCompression::None &&
        header.compression != BmpCompression::BitFields)
        Fail(BmpFailure::BadHeader);  // run-length images are always stored bottom-up
    if (info.width * rows > kMaxBitmapPixels)
        Fail(BmpFailure::TooLarge);
    header.width = static_cast<std::int32_t>(info.width);
    header.height = static_cast<std::int32_t>(rows);
    header.xPelsPerMeter = info.xPelsPerMeter;
    header.yPelsPerMeter = info.yPelsPerMeter;

    if (header.compression == BmpCompression::BitFields) {
        if (!info.hasMasks) {  // a 40-byte header is followed by its masks
            info.masks.red = in.U32();
            info.masks.green = in.U32();
            info.masks.blue = in.U32();
            if (info.compression == kBiAlphaBitFields)
                info.masks.alpha = in.U32();
        }
        CheckMasks(info.masks, header.bitCount);
        header.masks = info.masks;
    } else if (header.bitCount == 16) {
        header.masks = kMasks555;
    } else if (header.bitCount == 32) {
        header.masks = kMasks888;
    }

    const std::size_t paletteStart = in.Position();
    if (header.pixelOffset != 0 && header.pixelOffset < paletteStart)
        Fail(BmpFailure::BadHeader);
    if (header.bitCount <= 8) {
        const std::size_t entrySize = core ? 3 : 4;
        const std::size_t fullCount = std::size_t{1} << header.bitCount;
        std::size_t count = info.coloursUsed != 0 ? std::min<std::size_t>(info.coloursUsed, fullCount) : fullCount;
        if (header.pixelOffset != 0)  // a palette may be cut short by the pixel data
            count = std::min(count, (header.pixelOffset - paletteStart) / entrySize);
        header.palette = ReadPalette(in, count, core);
    }
    if (header.pixelOffset == 0)
        header.pixelOffset = static_cast<std::uint32_t>(in.Position());
    if (header.pixelOffset > file.size())
        Fail(BmpFailure::Truncated);
    return header;
}

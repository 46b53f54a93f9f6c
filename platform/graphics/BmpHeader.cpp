// Parsing a BMP file's headers, every version, into one BmpHeader, and
// checking every size before any pixel is read (BmpHeader.h).
#include "platform/graphics/BmpHeader.h"

#include <algorithm>
#include <bit>

#include "platform/graphics/BmpByteReader.h"
#include "platform/graphics/BmpFailure.h"

namespace {

[[noreturn]] void Fail(BmpFailure kind)
{
    throw EBmpDecodeError(kind);
}

enum class HeaderKind { Core, Os2, Windows };

HeaderKind KindOfHeader(std::uint32_t size)
{
    if (size == kCoreHeaderSize)
        return HeaderKind::Core;
    if (IsWindowsHeaderSize(size))
        return HeaderKind::Windows;
    if (size < kOs2MinHeaderSize || size > kOs2MaxHeaderSize)
        Fail(BmpFailure::BadHeader);
    return HeaderKind::Os2;
}

// The raw fields, as far as the header version holds them.
struct RawInfo {
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bitCount = 0, compression = kBiRgb, coloursUsed = 0;
    std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    BmpMasks masks;
};

// The fields of an information header, read in order. A field the header
// ends inside or before, as an OS/2 2.x header may, reads as zero, and so
// does every field after it: zero is what each of them means when absent.
class HeaderFields {
public:
    explicit HeaderFields(std::span<const std::uint8_t> fields) : in_(fields) {}
    std::uint16_t U16() { return Holds(2) ? in_.U16() : 0; }
    std::uint32_t U32() { return Holds(4) ? in_.U32() : 0; }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    bool Holds(std::size_t bytes)
    {
        if (in_.Remaining() >= bytes)
            return true;
        in_.Skip(in_.Remaining());
        return false;
    }

    BmpByteReader in_;
};

// One step for each header version, reading the fields that version adds, in
// file order.

// OS/2 1.x, 12 bytes.
void ReadCoreFields(HeaderFields& in, RawInfo& info)
{
    info.width = in.U16();
    info.height = in.U16();
    info.planes = in.U16();
    info.bitCount = in.U16();
}

// The Windows information header, 40 bytes: also the start of every later
// version, and of the OS/2 2.x header as far as that one goes.
void ReadInfoFields(HeaderFields& in, RawInfo& info)
{
    info.width = in.I32();
    info.height = in.I32();
    info.planes = in.U16();
    info.bitCount = in.U16();
    info.compression = in.U32();
    in.U32();  // image size: recomputed from the dimensions
    info.xPelsPerMeter = in.I32();
    info.yPelsPerMeter = in.I32();
    info.coloursUsed = in.U32();
    in.U32();  // colours important
}

// Version 2 adds the colour masks, which follow a 40-byte header instead
// when its pixels are bit fields; version 3 adds the alpha mask.
template <class Fields>
void ReadMaskFields(Fields& in, RawInfo& info)
{
    info.masks.red = in.U32();
    info.masks.green = in.U32();
    info.masks.blue = in.U32();
}

template <class Fields>
void ReadAlphaMaskField(Fields& in, RawInfo& info)
{
    info.masks.alpha = in.U32();
}

// `fields` is the header after its 4-byte size. Versions 4 and 5 add
// colour-space fields, and OS/2 2.x fields of its own, that are not used.
RawInfo ReadInfoHeader(std::span<const std::uint8_t> fields, HeaderKind kind, std::uint32_t size)
{
    HeaderFields in(fields);
    RawInfo info;
    switch (kind) {
    case HeaderKind::Core: ReadCoreFields(in, info); break;
    case HeaderKind::Os2: ReadInfoFields(in, info); break;  // as far as the header goes
    case HeaderKind::Windows:
        ReadInfoFields(in, info);
        if (size >= kV2HeaderSize)
            ReadMaskFields(in, info);
        if (size >= kV3HeaderSize)
            ReadAlphaMaskField(in, info);
        break;
    }
    return info;
}

BmpCompression CheckCompression(std::uint32_t code, HeaderKind kind)
{
    if (kind == HeaderKind::Os2 && (code == kOs2Huffman1D || code == kOs2Rle24))
        Fail(BmpFailure::Unsupported);
    if (kind == HeaderKind::Os2 && code == kBiAlphaBitFields)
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
    const HeaderKind kind = KindOfHeader(size);
    RawInfo info = ReadInfoHeader(in.Take(size - 4), kind, size);

    header.compression = CheckCompression(info.compression, kind);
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
        if (size < kV2HeaderSize) {  // a 40-byte header: the masks follow it
            ReadMaskFields(in, info);
            if (info.compression == kBiAlphaBitFields)
                ReadAlphaMaskField(in, info);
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
        const bool core = kind == HeaderKind::Core;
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

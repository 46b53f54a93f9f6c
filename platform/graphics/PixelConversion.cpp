// Converting rows of pixels between formats (PixelConversion.h), behind
// TBitmap::SetPixelFormat.
#include "platform/graphics/PixelConversion.h"

#include <cstring>

#include "platform/graphics/PixelAccess.h"

using namespace pixel_access;

namespace {

// The reader and writer are template parameters, so each pairing gets its own loop. Rows are
// addressed by stride on both sides, as the two formats pad differently.
template <class Reader, class Writer>
void ConvertRows(const PixelRows& source, Reader read, Writer write, std::uint8_t* target, std::int64_t targetStride,
                 std::int64_t pixelBytes)
{
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* in = source.pixels + y * source.stride;
        std::uint8_t* out = target + y * targetStride;
        for (int x = 0; x < source.width; ++x)
            write(out, x, read(in, x));
        // AllocatePixels leaves the block uninitialised, so the padding must be cleared here. Five
        // pf24bit pixels take 15 bytes of a 16-byte row, leaving one to zero.
        std::memset(out + pixelBytes, 0, static_cast<std::size_t>(targetStride - pixelBytes));
    }
}

template <class Writer>
void ConvertWith(const PixelRows& source, TPixelFormat target, Writer write, std::uint8_t* pixels)
{
    const PaletteTable table(source.palette);
    const std::int64_t stride = RowStride(target, source.width);
    // Whole bytes per pixel are assumed: pf1bit or pf4bit would divide to 0.
    const std::int64_t pixelBytes = std::int64_t{source.width} * (BitsPerPixel(target) / 8);
    WithReader(source.format, table,
               [&](auto read) { ConvertRows(source, read, write, pixels, stride, pixelBytes); });
}

}  // namespace

bool IsConversionTarget(TPixelFormat target)
{
    // Palette formats and pfCustom are refused as targets, though ConvertPixels accepts them as
    // sources.
    switch (target) {
    case pfDevice:
    case pf15bit:
    case pf16bit:
    case pf24bit:
    case pf32bit: return true;
    default: return false;
    }
}

PixelStorage ConvertPixels(const PixelRows& source, TPixelFormat target)
{
    PixelStorage pixels = AllocatePixels(RowStride(target, source.width) * source.height);
    switch (target) {
    case pf15bit: ConvertWith(source, target, Write15{}, pixels.get()); break;
    case pf16bit: ConvertWith(source, target, Write16{}, pixels.get()); break;
    case pf24bit: ConvertWith(source, target, Write24{}, pixels.get()); break;
    // pfDevice and pf32bit share this layout. An unchecked palette target would also land here,
    // with rows sized for fewer bits.
    default: ConvertWith(source, target, Write32{}, pixels.get()); break;
    }
    return pixels;
}

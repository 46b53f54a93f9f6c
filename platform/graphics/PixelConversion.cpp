#include "platform/graphics/PixelConversion.h"

#include <cstring>

#include "platform/graphics/PixelAccess.h"

using namespace pixel_access;

namespace {

template <class Reader, class Writer>
void ConvertRows(const TBitmap& source, Reader read, Writer write, std::uint8_t* target, std::int64_t targetStride,
                 std::int64_t pixelBytes)
{
    const int width = source.Width();
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* in = source.Pixels() + y * source.Stride();
        std::uint8_t* out = target + y * targetStride;
        for (int x = 0; x < width; ++x)
            write(out, x, read(in, x));
        std::memset(out + pixelBytes, 0, static_cast<std::size_t>(targetStride - pixelBytes));
    }
}

template <class Writer>
void ConvertWith(const TBitmap& source, TPixelFormat target, Writer write, std::uint8_t* pixels)
{
    const PaletteTable table(source.Palette());
    const std::int64_t stride = RowStride(target, source.Width());
    const std::int64_t pixelBytes = std::int64_t{source.Width()} * (BitsPerPixel(target) / 8);
    WithReader(source.PixelFormat(), table,
               [&](auto read) { ConvertRows(source, read, write, pixels, stride, pixelBytes); });
}

}  // namespace

bool IsConversionTarget(TPixelFormat target)
{
    switch (target) {
    case pfDevice:
    case pf15bit:
    case pf16bit:
    case pf24bit:
    case pf32bit: return true;
    default: return false;
    }
}

PixelStorage ConvertPixels(const TBitmap& source, TPixelFormat target)
{
    PixelStorage pixels = AllocatePixels(RowStride(target, source.Width()) * source.Height());
    switch (target) {
    case pf15bit: ConvertWith(source, target, Write15{}, pixels.get()); break;
    case pf16bit: ConvertWith(source, target, Write16{}, pixels.get()); break;
    case pf24bit: ConvertWith(source, target, Write24{}, pixels.get()); break;
    default: ConvertWith(source, target, Write32{}, pixels.get()); break;
    }
    return pixels;
}

// Sampling a bitmap to the device pixels a control shows (Sampling.h), each
// as 32-bit RGB, reading only the pixels that are shown.
#include "platform/graphics/Sampling.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/PixelAccess.h"

using namespace pixel_access;

namespace {

constexpr std::uint32_t kBlack = kOpaque;

// Source coordinate whose pixel covers the centre of destination cell `d`.
std::int64_t SourceIndex(int origin, int srcLength, int d, int dstLength)
{
    return origin + (std::int64_t{2} * d + 1) * srcLength / (std::int64_t{2} * dstLength);
}

// Destination columns map to source columns monotonically, so those that fall
// inside the bitmap are one run [first, last).
struct ColumnMap {
    std::vector<int> source;
    std::vector<std::int64_t> byteOffset;  // where that pixel starts in a row
    int first = 0;
    int last = 0;
};

// The columns of the window [windowX, windowX + windowW) of a dstW wide block.
ColumnMap MapColumns(int srcX, int srcW, int dstW, int windowX, int windowW, int bitmapWidth, int bitsPerPixel)
{
    ColumnMap map;
    map.source.resize(static_cast<std::size_t>(windowW));
    map.byteOffset.resize(static_cast<std::size_t>(windowW));
    map.first = windowW;
    for (int x = 0; x < windowW; ++x) {
        const std::int64_t sx = SourceIndex(srcX, srcW, windowX + x, dstW);
        if (sx < 0 || sx >= bitmapWidth)
            continue;
        map.source[static_cast<std::size_t>(x)] = static_cast<int>(sx);
        map.byteOffset[static_cast<std::size_t>(x)] = sx * bitsPerPixel / 8;
        map.first = std::min(map.first, x);
        map.last = x + 1;
    }
    return map;
}

template <class Reader>
void SampleRows(const TBitmap& src, Reader read, const ColumnMap& columns, int srcY, int srcH, int dstH,
                const SampleWindow& window, std::uint32_t* dst, std::ptrdiff_t dstStride)
{
    const int* source = columns.source.data();
    const int width = window.width;
    std::int64_t previousRow = -1;
    for (int y = window.y; y < window.y + window.height; ++y) {
        std::uint32_t* out = dst + (y - window.y) * dstStride;
        const std::int64_t sy = SourceIndex(srcY, srcH, y, dstH);
        if (sy < 0 || sy >= src.Height() || columns.first >= columns.last) {
            std::fill(out, out + width, kBlack);
            continue;
        }
        if (sy == previousRow) {
            std::memcpy(out, out - dstStride, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
            continue;
        }
        previousRow = sy;
        const std::uint8_t* row = src.Pixels() + sy * src.Stride();
        // Shrinking a large picture, its samples lie one to a cache line in
        // more memory than the caches hold: asking for the next row's while
        // this one is read keeps many of them on their way at once.
        const std::int64_t nextSy =
            std::clamp<std::int64_t>(SourceIndex(srcY, srcH, y + 1, dstH), 0, src.Height() - 1);
        const std::uint8_t* nextRow = src.Pixels() + nextSy * src.Stride();
        const std::int64_t* offsets = columns.byteOffset.data();
        std::fill(out, out + columns.first, kBlack);
        if (nextSy != sy) {
            for (int x = columns.first; x < columns.last; ++x) {
                __builtin_prefetch(nextRow + offsets[x]);
                out[x] = read(row, source[x]) | kOpaque;
            }
        } else {  // magnified: the next row is this one
            for (int x = columns.first; x < columns.last; ++x)
                out[x] = read(row, source[x]) | kOpaque;
        }
        std::fill(out + columns.last, out + width, kBlack);
    }
}

}  // namespace

void SampleToRgb32(const TBitmap& src, int srcX, int srcY, int srcW, int srcH, std::uint32_t* dst, int dstW,
                   int dstH, std::ptrdiff_t dstStridePixels)
{
    SampleToRgb32(src, srcX, srcY, srcW, srcH, dstW, dstH, SampleWindow{0, 0, dstW, dstH}, dst, dstStridePixels);
}

void SampleToRgb32(const TBitmap& src, int srcX, int srcY, int srcW, int srcH, int dstW, int dstH,
                   const SampleWindow& window, std::uint32_t* dst, std::ptrdiff_t dstStridePixels)
{
    if (window.width <= 0 || window.height <= 0)
        return;
    ColumnMap columns;
    if (srcW > 0 && srcH > 0)
        columns = MapColumns(srcX, srcW, dstW, window.x, window.width, src.Width(), BitsPerPixel(src.PixelFormat()));
    const PaletteTable table(src.Palette());
    WithReader(src.PixelFormat(), table, [&](auto read) {
        SampleRows(src, read, columns, srcY, std::max(srcH, 1), dstH, window, dst, dstStridePixels);
    });
}

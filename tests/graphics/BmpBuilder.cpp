// Builds BMP files byte by byte from their fields, for the tests.
#include "tests/graphics/BmpBuilder.h"

#include <fstream>

#include "platform/graphics/Sampling.h"

namespace {

// Turns a BmpSpec into the bytes of a BMP file, and reads bitmaps back into plain vectors that
// tests can compare. BuildBmp collects the info header, masks and palette first, because the file
// header in front of them needs their total length. Fields go in unchecked, so a spec can describe
// a malformed file as well as a proper one. Header numbers pass through U8, U16 and U32, which
// write the low byte first and drop the bits that do not fit.
void U8(std::vector<std::uint8_t>& out, std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
void U16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    U8(out, v);
    U8(out, v >> 8);
}
void U32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    U16(out, v);
    U16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> BuildBmp(const BmpSpec& spec)
{
    std::vector<std::uint8_t> info;
    U32(info, spec.infoSize);
    if (spec.infoSize == kCoreHeaderSize) {
        U16(info, spec.width);
        U16(info, spec.height);
        U16(info, spec.planes);
        U16(info, spec.bitCount);
    } else {
        U32(info, spec.width);
        // A negative height, which marks rows stored top down, goes out in two's complement: -300
        // becomes the bytes D4 FE FF FF.
        U32(info, spec.height);
        U16(info, spec.planes);
        U16(info, spec.bitCount);
        U32(info, spec.compression);
        U32(info, static_cast<std::uint32_t>(spec.pixels.size()));
        U32(info, spec.xPelsPerMeter);
        U32(info, spec.yPelsPerMeter);
        U32(info, spec.coloursUsed);
        U32(info, 0);
    }
    const bool masksInside = IsWindowsHeaderSize(spec.infoSize) && spec.infoSize >= kV2HeaderSize;
    if (masksInside)
        for (std::uint32_t mask : spec.masks)
            U32(info, mask);
    // Makes the header exactly infoSize bytes long: with an infoSize of 108 and three masks
    // inside, the 52 bytes so far gain 56 zeros, while a smaller infoSize cuts bytes off. Masks
    // that follow the header must therefore be added after this.
    info.resize(spec.infoSize);
    if (!masksInside)
        for (std::uint32_t mask : spec.masks)
            U32(info, mask);
    for (const TRGBQuad& entry : spec.palette) {
        U8(info, entry.Blue);
        U8(info, entry.Green);
        U8(info, entry.Red);
        if (spec.infoSize != kCoreHeaderSize)
            U8(info, 0);
    }

    std::vector<std::uint8_t> file;
    // The default is where the pixels really start, 14 + 40 = 54 for a plain 24-bit file. An
    // explicit offset changes this field only; the pixels still follow the palette directly.
    const auto offset = spec.pixelOffset.value_or(static_cast<std::uint32_t>(kFileHeaderSize + info.size()));
    file.push_back('B');
    file.push_back('M');
    U32(file, static_cast<std::uint32_t>(kFileHeaderSize + info.size() + spec.pixels.size()));
    U32(file, 0);
    U32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), spec.pixels.begin(), spec.pixels.end());
    return file;
}

BmpSpec Bmp24Spec(int width, int height, const std::function<std::array<std::uint8_t, 3>(int x, int y)>& pixel)
{
    // Fills each row up to its stride: width 5 gives 16 - 15 = 1 byte.
    const auto padding = static_cast<std::size_t>(RowStride(pf24bit, width) - 3 * std::int64_t{width});
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 24;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    // The file stores the bottom row first, so y runs downwards while the callback still counts
    // from the top.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 3> bgr = pixel(x, y);
            spec.pixels.insert(spec.pixels.end(), bgr.begin(), bgr.end());
        }
        spec.pixels.insert(spec.pixels.end(), padding, 0);
    }
    return spec;
}

BmpSpec GreyBmp8Spec(int width, int height)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 8;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    // Entry n is grey level n, so an index equals the brightness it shows.
    for (int entry = 0; entry < 256; ++entry) {
        const auto level = static_cast<std::uint8_t>(entry);
        spec.palette.push_back({level, level, level, 0});
    }
    spec.coloursUsed = 256;
    spec.pixels.assign(static_cast<std::size_t>(RowStride(pf8bit, width) * height), 0);
    return spec;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

std::vector<std::uint32_t> Colours(const TBitmap& bitmap)
{
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
    // Source and target have the same size, so each pixel is taken once, unscaled.
    SampleToRgb32(bitmap, 0, 0, bitmap.Width(), bitmap.Height(), colours.data(), bitmap.Width(), bitmap.Height(),
                  bitmap.Width());
    return colours;
}

std::vector<int> Indices(const TBitmap& bitmap)
{
    const int bits = BitsPerPixel(bitmap.PixelFormat());
    std::vector<int> indices;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const int bit = x * bits;
            const int byte = bitmap.ScanLine(y)[bit / 8];
            // The leftmost pixel sits in the highest bits: 1-bit pixel 9 is bit 1 of byte 1
            // counted from the top, shifted down by 8 - 1 - 1 = 6. Depths above 8 would make the
            // shift negative and must not be passed.
            indices.push_back((byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1));
        }
    return indices;
}

std::vector<std::uint8_t> RowBytes(const TBitmap& bitmap)
{
    const auto rowBytes = static_cast<std::size_t>(RowDataBytes(BitsPerPixel(bitmap.PixelFormat()), bitmap.Width()));
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.Height(); ++y)
        bytes.insert(bytes.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + rowBytes);
    return bytes;
}

// Run-length encoding an 8-bit picture as a BMP file (Rle8Bmp.h), for the
// about box's picture.
#include "docs/tools/Rle8Bmp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One row: a run of 2 or more equal indices is a count and the index; the
// indices between runs go out in absolute groups of 3 to 255 (the count after
// a 0, then the indices, padded to an even length), and fewer than 3 as runs
// of one.
void EncodeRow(Bytes& out, const std::uint8_t* row, int width)
{
    auto runAt = [&](int x) {
        int length = 1;
        while (x + length < width && length < 255 && row[x + length] == row[x]) ++length;
        return length;
    };
    int x = 0;
    while (x < width) {
        if (runAt(x) >= 2) {
            const int length = runAt(x);
            out.insert(out.end(), {static_cast<std::uint8_t>(length), row[x]});
            x += length;
            continue;
        }
        int end = x + 1;
        while (end < width && end - x < 255 && runAt(end) < 2) ++end;
        const int count = end - x;
        if (count < 3) {
            for (; x < end; ++x) out.insert(out.end(), {1, row[x]});
            continue;
        }
        out.insert(out.end(), {0, static_cast<std::uint8_t>(count)});
        out.insert(out.end(), row + x, row + end);
        if (count % 2 != 0) out.push_back(0);
        x = end;
    }
    out.insert(out.end(), {0, 0});  // end of line
}

}  // namespace

Bytes Rle8BmpFile(const IndexedPicture& picture)
{
    Bytes pixels;
    for (int y = picture.height - 1; y >= 0; --y)
        EncodeRow(pixels, picture.indices.data() + static_cast<std::size_t>(y) * picture.width, picture.width);
    pixels.insert(pixels.end(), {0, 1});  // end of bitmap

    constexpr std::uint32_t kHeaders = 14 + 40, kPaletteBytes = 4 * 256;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
    Bytes file = {'B', 'M'};
    Put32(file, kHeaders + kPaletteBytes + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);  // two reserved fields
    Put32(file, kHeaders + kPaletteBytes);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(picture.width));
    Put32(file, static_cast<std::uint32_t>(picture.height));
    Put16(file, 1);  // planes
    Put16(file, 8);  // bits per pixel
    Put32(file, 1);  // compression: RLE8
    Put32(file, static_cast<std::uint32_t>(pixels.size()));
    Put32(file, kPixelsPerMetre);
    Put32(file, kPixelsPerMetre);
    Put32(file, 256);  // colours used
    Put32(file, 0);    // colours important: all
    for (const TRGBQuad& colour : picture.palette)
        file.insert(file.end(), {colour.Blue, colour.Green, colour.Red, 0});
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

#include "tests/ui/support/TestBitmaps.h"

#include <fstream>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// File header, 40-byte information header, then the palette.
std::vector<std::uint8_t> Headers(int width, int height, int bits, std::uint32_t paletteEntries, std::uint32_t imageSize)
{
    const std::uint32_t offset = 14 + 40 + paletteEntries * 4;
    std::vector<std::uint8_t> out{'B', 'M'};
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, paletteEntries);
    Put32(out, 0);
    for (std::uint32_t i = 0; i < paletteEntries; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        out.insert(out.end(), {level, level, level, 0});
    }
    return out;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteBmp24(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    auto out = Headers(width, height, 24, 0, static_cast<std::uint32_t>(stride * height));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            out.insert(out.end(), {c.blue, c.green, c.red});
        }
        out.insert(out.end(), static_cast<std::size_t>(stride - width * 3), 0);
    }
    Write(path, out);
}

void WriteBmp8(const std::string& path, int width, int height)
{
    const int stride = (width + 3) / 4 * 4;
    auto out = Headers(width, height, 8, 256, static_cast<std::uint32_t>(stride * height));
    out.insert(out.end(), static_cast<std::size_t>(stride * height), 0);
    Write(path, out);
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

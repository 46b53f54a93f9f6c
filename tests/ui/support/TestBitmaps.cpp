#include "tests/ui/support/TestBitmaps.h"

#include <fstream>
#include <vector>

#include "tests/graphics/BmpBuilder.h"

namespace {

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteBmp24(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel)
{
    const std::size_t padding = static_cast<std::size_t>((width * 3 + 3) / 4 * 4 - width * 3);
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 24;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            spec.pixels.insert(spec.pixels.end(), {c.blue, c.green, c.red});
        }
        spec.pixels.insert(spec.pixels.end(), padding, 0);
    }
    Write(path, BuildBmp(spec));
}

void WriteBmp8(const std::string& path, int width, int height)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 8;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    for (int entry = 0; entry < 256; ++entry) {
        const auto level = static_cast<std::uint8_t>(entry);
        spec.palette.push_back({level, level, level, 0});
    }
    spec.coloursUsed = 256;
    spec.pixels.assign(static_cast<std::size_t>((width + 3) / 4 * 4 * height), 0);
    Write(path, BuildBmp(spec));
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

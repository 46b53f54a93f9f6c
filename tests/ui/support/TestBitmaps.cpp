// Small BMP files for the GUI tests, built from bytes, and other small files.
#include "tests/ui/support/TestBitmaps.h"

#include <fstream>

#include "tests/graphics/BmpBuilder.h"

void WriteBmp24(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel)
{
    // A 24-bit BMP stores each pixel as blue, green, red, so Rgb{1, 2, 3} becomes the bytes 3, 2,
    // 1.
    WriteFileBytes(path, BuildBmp(Bmp24Spec(width, height, [&](int x, int y) {
                       const Rgb c = pixel(x, y);
                       return std::array<std::uint8_t, 3>{c.blue, c.green, c.red};
                   })));
}

void WriteBmp8(const std::string& path, int width, int height)
{
    WriteFileBytes(path, BuildBmp(GreyBmp8Spec(width, height)));
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

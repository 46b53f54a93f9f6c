// Writes the fuzzer's seed corpus into the folder given on the command line: one
// small valid file for every header kind, depth and encoding the reader knows,
// built with the tests' BMP builder and with the program's own writer.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/BmpReader.h"
#include "platform/graphics/BmpWriter.h"
#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"

namespace {

std::vector<TRGBQuad> Greys(int count)
{
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 255 / (count - 1));
        palette.push_back({level, level, static_cast<std::uint8_t>(255 - level), 0});
    }
    return palette;
}

BmpSpec Spec(std::uint32_t infoSize, int width, int height, int bitCount, std::vector<std::uint8_t> pixels)
{
    BmpSpec spec;
    spec.infoSize = infoSize;
    spec.width = width;
    spec.height = height;
    spec.bitCount = static_cast<std::uint16_t>(bitCount);
    spec.pixels = std::move(pixels);
    return spec;
}

// Files the shared depth cases do not cover: run-length data, the OS/2 headers,
// the later Windows headers and alpha bit fields.
std::vector<std::pair<std::string, BmpSpec>> FurtherVariants()
{
    // Runs, an absolute run with its padding, end of line, a delta, end of bitmap.
    BmpSpec rle8 = Spec(kInfoHeaderSize, 5, 3, 8, Bytes({2, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 3, 7, 0, 1}));
    rle8.compression = kBiRle8;
    rle8.palette = Greys(8);

    BmpSpec rle4 = Spec(kInfoHeaderSize, 6, 2, 4, Bytes({3, 0x12, 0, 3, 0x34, 0x50, 0, 0, 6, 0xAB, 0, 1}));
    rle4.compression = kBiRle4;
    rle4.palette = Greys(16);
    rle4.coloursUsed = 12;

    // Runs and absolute groups that go past the end of their row.
    BmpSpec rle8Overrun =
        Spec(kInfoHeaderSize, 3, 2, 8, Bytes({5, 4, 0, 4, 1, 2, 3, 4, 0, 0, 0, 5, 5, 6, 7, 6, 5, 0, 0, 1}));
    rle8Overrun.compression = kBiRle8;
    rle8Overrun.palette = Greys(8);

    BmpSpec rle4Overrun = Spec(kInfoHeaderSize, 5, 2, 4, Bytes({7, 0x12, 0, 0, 0, 7, 0x34, 0x56, 0x78, 0x90, 0, 1}));
    rle4Overrun.compression = kBiRle4;
    rle4Overrun.palette = Greys(16);

    BmpSpec core8 = Spec(kCoreHeaderSize, 3, 2, 8, Bytes({0, 1, 2, 0, 3, 2, 1, 0}));
    core8.palette = Greys(4);
    BmpSpec core24 = Spec(kCoreHeaderSize, 2, 1, 24, Bytes({1, 2, 3, 4, 5, 6, 0, 0}));

    BmpSpec os2Short = Spec(kOs2MinHeaderSize, 2, 2, 24, Bytes({9, 8, 7, 6, 5, 4, 0, 0, 3, 2, 1, 0, 1, 2, 0, 0}));
    BmpSpec os2Full = Spec(kOs2MaxHeaderSize, 3, 1, 1, Bytes({0xA0, 0, 0, 0}));
    os2Full.palette = Greys(2);

    BmpSpec v4Masks = Spec(kV4HeaderSize, 2, 2, 16, Bytes({0x1F, 0x00, 0xE0, 0x07, 0, 0xF8, 0xFF, 0xFF}));
    v4Masks.compression = kBiBitFields;
    v4Masks.masks = {0xF800, 0x07E0, 0x001F};
    v4Masks.height = -2;

    BmpSpec alphaFields = Spec(kInfoHeaderSize, 1, 2, 32, Bytes({0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 0xFF}));
    alphaFields.compression = kBiAlphaBitFields;
    alphaFields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

    return {{"Rle8", rle8},
            {"Rle4", rle4},
            {"Rle8RowOverruns", rle8Overrun},
            {"Rle4RowOverruns", rle4Overrun},
            {"Os2CorePalette", core8},
            {"Os2CoreTrueColour", core24},
            {"Os2ShortHeader", os2Short},
            {"Os2FullHeader", os2Full},
            {"V4TopDownMasks", v4Masks},
            {"AlphaBitFields", alphaFields}};
}

// The writer's own output for a few of those files, as saving them would
// write them.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> WrittenFiles()
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const char* name : {"OneBit", "FourBitColoursUsed", "Sixteen565", "TwentyFour", "ThirtyTwoRgbaInV5"}) {
        const TBitmap bitmap = DecodeBmp(BuildBmp(DepthCaseNamed(name).spec));
        files.push_back({std::string("Written") + name, EncodeBmp(bitmap)});
    }
    return files;
}

bool Write(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return WriteFileBytes(folder + "/" + name + ".bmp", bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool written = true;
    for (const DepthCase& c : DepthCases())
        written = Write(folder, c.name, BuildBmp(c.spec)) && written;
    for (const auto& [name, spec] : FurtherVariants())
        written = Write(folder, name, BuildBmp(spec)) && written;
    for (const auto& [name, bytes] : WrittenFiles())
        written = Write(folder, name, bytes) && written;
    if (!written)
        std::fprintf(stderr, "cannot write the corpus into %s\n", folder.c_str());
    return written ? 0 : 1;
}

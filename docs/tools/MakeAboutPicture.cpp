// Makes the about box's picture, forms/AboutPicture.bmp, with the guide's
// drawing code: the guide's landscape, in colour on the left and binarised
// by the program's rules on the right, reduced to a 256-colour palette and
// written as a run-length encoded BMP file, which the build compiles in.
// Usage: about_picture FILE (docs/make-pictures.sh runs it on
// forms/AboutPicture.bmp; a test compares a fresh run with that file).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <span>

#include "docs/tools/Palette.h"
#include "docs/tools/Rle8Bmp.h"
#include "docs/tools/Scene.h"
#include "imaging/PixelRules.h"
#include "platform/graphics/BmpReader.h"

namespace {

constexpr int kWidth = 153;
constexpr int kHeight = 133;
// Drawn at twice the size and averaged down, so that edges are smooth.
constexpr int kScale = 2;
// The columns from the sun's centre on show the landscape binarised, at a
// threshold that keeps the sun white against a black sky.
constexpr int kBinarisedFrom = 119;
constexpr int kThreshold = 160;

// Each pixel of the result is the mean of a square of kScale x kScale pixels.
TBitmap Reduced(const TBitmap& large)
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(large.Width() / kScale, large.Height() / kScale);
    constexpr int kSquare = kScale * kScale;
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x)
            for (int byte = 0; byte < 3; ++byte) {
                int sum = 0;
                for (int dy = 0; dy < kScale; ++dy) {
                    const std::uint8_t* largeRow = large.ScanLine(kScale * y + dy);
                    for (int dx = 0; dx < kScale; ++dx) sum += largeRow[3 * (kScale * x + dx) + byte];
                }
                row[3 * x + byte] = static_cast<std::uint8_t>((sum + kSquare / 2) / kSquare);
            }
    }
    return picture;
}

// The columns from `left` on take the program's two rules: grey tone, then
// binarisation at kThreshold.
void BinariseColumns(TBitmap& picture, int left)
{
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        for (int x = left; x < picture.Width(); ++x) {
            std::uint8_t* pixel = row + 3 * x;
            pixel[0] = pixel[1] = pixel[2] = BinaryLevel(GreyLevel(pixel[0], pixel[1], pixel[2]), kThreshold);
        }
    }
}

TBitmap DrawPicture()
{
    TBitmap picture = Reduced(DrawScene(kScale * kWidth, kScale * kHeight));
    BinariseColumns(picture, kBinarisedFrom);
    return picture;
}

// The program's own reader must give back exactly the palette and pixels
// that were encoded.
void CheckDecodes(std::span<const std::uint8_t> file, const IndexedPicture& picture)
{
    const TBitmap decoded = DecodeBmp(file);
    bool same = decoded.Width() == picture.width && decoded.Height() == picture.height &&
                decoded.PixelFormat() == pf8bit && decoded.Palette() == picture.palette;
    for (int y = 0; same && y < picture.height; ++y)
        same = std::equal(picture.indices.begin() + y * picture.width, picture.indices.begin() + (y + 1) * picture.width,
                          decoded.ScanLine(y));
    if (!same) throw Exception("the encoded picture does not decode to what was drawn");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    try {
        const IndexedPicture picture = ReduceToPalette(DrawPicture());
        const std::vector<std::uint8_t> file = Rle8BmpFile(picture);
        CheckDecodes(file, picture);
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) throw EFCreateError(argv[1]);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}

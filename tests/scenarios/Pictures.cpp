// The levels of the tests' pictures, worked out from the pixel rules.
#include "tests/scenarios/Pictures.h"

#include "platform/graphics/Bitmap.h"

// LevelsOf reads a bitmap back as one number per pixel, and Binarised and GreyLevels work out the
// same row-by-row list from GreyAt, so the vectors compare directly.
std::vector<int> LevelsOf(const TBitmap& bitmap)
{
    std::vector<int> levels;
    if (bitmap.PixelFormat() != pf24bit) return levels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t* pixel = row + 3 * x;
            levels.push_back(pixel[0] == pixel[1] && pixel[1] == pixel[2] ? pixel[0] : -1);
        }
    }
    return levels;
}

// A level equal to the threshold turns white: with 128, the pixel at x 11, y 9 (9 * 13 + 11 = 128)
// gives 255 and its left neighbour, 127, gives 0.
std::vector<int> Binarised(int threshold)
{
    std::vector<int> levels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) levels.push_back(GreyAt(x, y) >= threshold ? 255 : 0);
    return levels;
}

std::vector<int> GreyLevels()
{
    std::vector<int> levels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) levels.push_back(GreyAt(x, y));
    return levels;
}

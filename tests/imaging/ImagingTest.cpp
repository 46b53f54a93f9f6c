// Puts the global working-image state back as at program start around each
// imaging test (ImagingTest.h).
#include "tests/imaging/ImagingTest.h"

#include <algorithm>
#include <cstring>

// Resets only the globals. Pictures belong to the caller, so a test that reuses its pictures must
// empty them itself.
void ResetWorkingImages()
{
    ImageLoaded = false;
    GreyToneDone = false;
    ThresholdValue = 128;
    GreyImage = GreyBuffer();
}

void Make24(TPicture& picture, int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    picture.Assign(std::move(bitmap));
}

void SetPixel(TPicture& picture, int row, int col, Bgr value)
{
    // Going through the non-const bitmap gives a picture that shares its pixels its own copy
    // first, so the other picture keeps its colours.
    std::memcpy(picture.Bitmap().ScanLine(row) + 3 * col, value.data(), 3);
}

Bgr PixelAt(TPicture& picture, int row, int col)
{
    Bgr value;
    // Read through a const bitmap, which never takes pixels of its own.
    const TBitmap& bitmap = picture.Bitmap();
    std::memcpy(value.data(), bitmap.ScanLine(row) + 3 * col, 3);
    return value;
}

std::vector<std::uint8_t> AllBytes(TPicture& picture)
{
    const TBitmap& bitmap = picture.Bitmap();
    const std::uint8_t* pixels = bitmap.Pixels();
    // The stride counts padding: a 24-bit picture 3 wide and 2 high has rows of 9 + 3 bytes, so 24
    // bytes come back.
    return {pixels, pixels + bitmap.Stride() * bitmap.Height()};
}

void FillAllBytes(TPicture& picture, std::uint8_t value)
{
    TBitmap& bitmap = picture.Bitmap();
    std::fill_n(bitmap.Pixels(), bitmap.Stride() * bitmap.Height(), value);
}

std::vector<std::vector<std::uint8_t>> GreyRows()
{
    std::vector<std::vector<std::uint8_t>> rows;
    for (int row = 0; row < GreyImage.Height(); ++row)
        rows.emplace_back(GreyImage[row], GreyImage[row] + GreyImage.Width());
    return rows;
}

void SetGreyRows(const std::vector<std::vector<std::uint8_t>>& rows)
{
    // The first row sets the width for all, so every row must be equally long; a longer one would
    // be copied past its end.
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    GreyImage = GreyBuffer(width, static_cast<int>(rows.size()));
    for (int row = 0; row < GreyImage.Height(); ++row)
        std::copy(rows[row].begin(), rows[row].end(), GreyImage[row]);
}

void OpenInMemory(TPicture& original, TPicture& working, const std::vector<std::vector<Bgr>>& rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    Make24(original, width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            SetPixel(original, row, col, rows[row][col]);
    // Must follow the pixel loop: assigned earlier, the working picture would keep the zeroed
    // pixels once the original was written.
    working.Assign(original);
    GreyImage = GreyBuffer(width, height);
    ImageLoaded = true;
    // ThresholdValue is left alone, so a threshold set before this call still holds.
    GreyToneDone = false;
}

// The about picture's tools: every row the encoder writes must come back from
// the program's own BMP reader as the same indices, and the palette must keep
// up to 256 colours exactly and stay close to the picture beyond that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "docs/tools/Palette.h"
#include "docs/tools/Rle8Bmp.h"
#include "platform/graphics/BmpReader.h"

namespace {

using Row = std::vector<std::uint8_t>;

Row Repeated(int count, std::uint8_t index) { return Row(static_cast<std::size_t>(count), index); }

Row Counting(int count)  // no two neighbours alike
{
    Row row;
    for (int i = 0; i < count; ++i) row.push_back(static_cast<std::uint8_t>(i));
    return row;
}

Row Joined(std::vector<Row> parts)
{
    Row row;
    for (const Row& part : parts) row.insert(row.end(), part.begin(), part.end());
    return row;
}

// A picture of three rows: `row`, `row` reversed, `row`; a grey palette.
IndexedPicture PictureOf(const Row& row)
{
    IndexedPicture picture{.width = static_cast<int>(row.size()), .height = 3, .palette = {}, .indices = {}};
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        picture.palette.push_back({.Blue = level, .Green = level, .Red = static_cast<std::uint8_t>(255 - i)});
    }
    picture.indices = Joined({row, Row(row.rbegin(), row.rend()), row});
    return picture;
}

TBitmap ColourBitmap(int width, int height, auto colourAt)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TRGBQuad colour = colourAt(x, y);
            std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
            pixel[0] = colour.Blue;
            pixel[1] = colour.Green;
            pixel[2] = colour.Red;
        }
    return bitmap;
}

// How far a pixel's palette colour is from the pixel's own, in the channel
// furthest off.
int Error(const TBitmap& bitmap, const IndexedPicture& picture, int x, int y)
{
    const std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
    const TRGBQuad& entry = picture.palette[picture.indices[static_cast<std::size_t>(y * picture.width + x)]];
    return std::max({std::abs(entry.Blue - pixel[0]), std::abs(entry.Green - pixel[1]), std::abs(entry.Red - pixel[2])});
}

}  // namespace

TEST(Rle8BmpTest, TheProgramsReaderGivesBackEveryRow)
{
    struct Case {
        const char* name;
        Row row;
    };
    const Case cases[] = {
        {"one pixel", {7}},
        {"two alike", {7, 7}},
        {"two different", {1, 2}},
        {"two singles before a run", Joined({{1, 2}, Repeated(3, 3)})},
        {"an absolute group of three, padded", Joined({{1, 2, 3}, Repeated(2, 4)})},
        {"an absolute group of four", Joined({{1, 2, 3, 4}, Repeated(2, 5)})},
        {"a run longer than 255", Repeated(600, 9)},
        {"a group longer than 255", Counting(600)},
        {"runs of two between singles", Joined({{1}, Repeated(2, 2), {3}, Repeated(2, 4), {5, 6, 7}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture picture = PictureOf(c.row);
        const std::vector<std::uint8_t> file = Rle8BmpFile(picture);
        EXPECT_EQ(file[30], 1);  // compression: RLE8
        const TBitmap decoded = DecodeBmp(file);
        ASSERT_EQ(decoded.Width(), picture.width);
        ASSERT_EQ(decoded.Height(), 3);
        EXPECT_EQ(decoded.PixelFormat(), pf8bit);
        EXPECT_EQ(decoded.Palette(), picture.palette);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(Row(decoded.ScanLine(y), decoded.ScanLine(y) + picture.width),
                      Row(picture.indices.begin() + y * picture.width, picture.indices.begin() + (y + 1) * picture.width))
                << "row " << y;
    }
}

TEST(PaletteTest, UpTo256ColoursAreKeptExactly)
{
    const TBitmap bitmap = ColourBitmap(16, 16, [](int x, int y) {
        return TRGBQuad{.Blue = static_cast<std::uint8_t>(16 * x), .Green = static_cast<std::uint8_t>(16 * y),
                        .Red = static_cast<std::uint8_t>(255 - 8 * x - 7 * y)};
    });
    const IndexedPicture picture = ReduceToPalette(bitmap);
    ASSERT_EQ(picture.palette.size(), 256u);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(Error(bitmap, picture, x, y), 0) << x << ", " << y;
}

TEST(PaletteTest, MoreColoursShareTheNearestOf256)
{
    // 4096 colours spread evenly over the cube, 16 for each colour of the
    // palette: none is more than 40 levels off in any channel (this cut
    // gives 31).
    const TBitmap bitmap = ColourBitmap(64, 64, [](int x, int y) {
        return TRGBQuad{.Blue = static_cast<std::uint8_t>(4 * x), .Green = static_cast<std::uint8_t>(4 * y),
                        .Red = static_cast<std::uint8_t>(4 * ((x + 3 * y) % 64))};
    });
    const IndexedPicture picture = ReduceToPalette(bitmap);
    ASSERT_EQ(picture.palette.size(), 256u);
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) worst = std::max(worst, Error(bitmap, picture, x, y));
    EXPECT_LE(worst, 40);
}

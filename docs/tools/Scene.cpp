// Draws the landscape the guide's figures and the about box's picture start
// from (Scene.h), shape by shape, so that every pixel is the project's own.
#include "docs/tools/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Paints the landscape back to front straight into a 24-bit bitmap: sky, sun, two lines of hills,
// house, tree. Nothing is blended, so a shape overwrites whatever lies under it and the order of
// calls in DrawScene decides what stays visible. Every pixel goes through Canvas::Set, which drops
// points outside the bitmap, so shapes may run over its edges. The large shapes scale with the
// width and height, while details such as the window and door keep fixed pixel sizes.
struct Colour {
    int red, green, blue;
};

// The result is rounded but not clamped: 40 to 215 at 0.5 is 127.5 and gives 128, and an amount
// above 1 runs past `to`.
Colour Mix(Colour from, Colour to, double amount)
{
    auto mix = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

class Canvas {
public:
    explicit Canvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    void Set(int x, int y, Colour colour)
    {
        if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height())
            return;
        // Three bytes a pixel, blue first, so the bitmap must already be pf24bit.
        std::uint8_t* pixel = bitmap_.ScanLine(y) + 3 * x;
        pixel[0] = static_cast<std::uint8_t>(colour.blue);
        pixel[1] = static_cast<std::uint8_t>(colour.green);
        pixel[2] = static_cast<std::uint8_t>(colour.red);
    }

    void Rectangle(int left, int top, int right, int bottom, Colour colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, colour);
    }

    void Disc(double centreX, double centreY, double radius, Colour colour)
    {
        for (int y = static_cast<int>(centreY - radius); y <= static_cast<int>(centreY + radius); ++y)
            for (int x = static_cast<int>(centreX - radius); x <= static_cast<int>(centreX + radius); ++x)
                if (std::hypot(x - centreX, y - centreY) <= radius)
                    Set(x, y, colour);
    }

    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }

private:
    TBitmap& bitmap_;
};

// A hill line: the sky above it is left alone, the ground below it is
// painted, darker towards the bottom.
template <class Ridge>
void Hills(Canvas& canvas, Ridge ridge, Colour top, Colour bottom)
{
    for (int x = 0; x < canvas.Width(); ++x) {
        const int crest = static_cast<int>(ridge(x));
        // With 200 rows and a crest at 120, row 160 is 40 / 80 = 0.5 of the way to `bottom`.
        for (int y = std::max(crest, 0); y < canvas.Height(); ++y)
            canvas.Set(x, y, Mix(top, bottom, double(y - crest) / std::max(1, canvas.Height() - crest)));
    }
}

}  // namespace

TBitmap DrawScene(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    Canvas canvas(bitmap);
    const double w = width, h = height;

    // The amount passes 1 below 0.7 of the height, but the far hills, whose crest is never lower
    // than 0.62 of it, paint over those rows.
    for (int y = 0; y < height; ++y)
        canvas.Rectangle(0, y, width, y + 1, Mix({40, 90, 190}, {215, 232, 250}, y / (0.7 * h)));
    canvas.Disc(0.78 * w, 0.2 * h, 0.11 * h, {255, 214, 90});
    canvas.Disc(0.78 * w, 0.2 * h, 0.07 * h, {255, 246, 200});

    Hills(canvas, [&](int x) { return 0.5 * h - 0.12 * h * std::sin(x / w * 5.0 + 0.6); }, {118, 132, 160},
          {90, 104, 130});
    // Must follow the far hills, since each line of hills fills down to the bottom edge.
    Hills(canvas, [&](int x) { return 0.68 * h - 0.08 * h * std::sin(x / w * 3.2 + 2.0); }, {96, 170, 70},
          {30, 80, 26});

    // A house: red walls, a dark roof, a light window and a door.
    const int left = static_cast<int>(0.14 * w), right = static_cast<int>(0.4 * w);
    const int eaves = static_cast<int>(0.55 * h), ground = static_cast<int>(0.84 * h);
    canvas.Rectangle(left, eaves, right, ground, {196, 58, 44});
    const int roofHeight = static_cast<int>(0.16 * h);
    for (int row = 0; row < roofHeight; ++row) {
        // The roof overhangs the walls by 8 pixels a side. With walls 52 wide and 32 rows, the
        // inset is 68 * 32 / 64 = 34 in the first row (nothing drawn), 17 in row 16 and 1 in the
        // last, which is 66 wide.
        const int inset = (right - left + 16) * (roofHeight - row) / (2 * roofHeight);
        canvas.Rectangle(left - 8 + inset, eaves - roofHeight + row, right + 8 - inset, eaves - roofHeight + row + 1,
                         {70, 40, 38});
    }
    canvas.Rectangle(left + 8, eaves + 8, left + 26, eaves + 24, {250, 244, 210});
    canvas.Rectangle(right - 24, eaves + 14, right - 10, ground, {92, 56, 30});

    // A tree: a trunk and a round, dark crown.
    const double treeX = 0.58 * w;
    // Drawn before the crown, which reaches down to 0.67 of the height and so hides the trunk's
    // top at 0.6.
    canvas.Rectangle(static_cast<int>(treeX) - 3, static_cast<int>(0.6 * h), static_cast<int>(treeX) + 3,
                     static_cast<int>(0.86 * h), {84, 58, 36});
    canvas.Disc(treeX, 0.55 * h, 0.12 * h, {34, 96, 40});
    canvas.Disc(treeX - 6, 0.5 * h, 0.06 * h, {60, 130, 56});
    return bitmap;
}

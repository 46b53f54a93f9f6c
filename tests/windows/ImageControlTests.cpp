// The image control on Windows draws exactly the device pixels expected: the
// picture where the display mode puts it, sharp at the screen's DPI, the
// form's face colour around it, and only what it is asked to repaint. ctest
// runs these tests in a Wine prefix at each DPI it checks, named in
// KALVOSH_TEST_DPI.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

// An image control where the main window has one, at an odd corner. The
// form fits on the test screen (1280 x 1024) at 200 %.
class TImageForm : public TForm {
public:
    TImage* Image = nullptr;
    static const TFormDescription<TImageForm> Description;
};

// Its bounds as the main window's images have them, and with the odd sizes of
// the threshold dialog's preview.
struct Bounds {
    int left, top, width, height;
};
constexpr Bounds kLarge{17, 16, 400, 400}, kPreview{17, 17, 289, 283};

using D = TFormDescription<TImageForm>;
const D TImageForm::Description = {
    .Caption = "Images",
    .ClientWidth = 440,
    .ClientHeight = 440,
    .Position = poDesigned,
    .Left = 0,
    .Top = 0,
    .Controls = {
        D::Image{.Name = &TImageForm::Image, .Left = 17, .Top = 16, .Width = 400, .Height = 400},
    },
};

// A blue form with an image control in it and another in a panel of it.
class TColouredForm : public TForm {
public:
    TPanel* Panel = nullptr;
    TImage* InForm = nullptr;
    TImage* InPanel = nullptr;
    static const TFormDescription<TColouredForm> Description;
};

using C = TFormDescription<TColouredForm>;
const C TColouredForm::Description = {
    .Caption = "Coloured images",
    .ClientWidth = 300,
    .ClientHeight = 150,
    .Position = poDesigned,
    .Left = 0,
    .Top = 0,
    .Color = clBlue,
    .Controls = {
        C::Image{.Name = &TColouredForm::InForm, .Left = 10, .Top = 10, .Width = 100, .Height = 100},
        C::Panel{.Name = &TColouredForm::Panel, .Left = 150, .Top = 10, .Width = 130, .Height = 130},
        C::Image{.Name = &TColouredForm::InPanel, .Parent = &TColouredForm::Panel, .Left = 15, .Top = 15,
                 .Width = 100, .Height = 100},
    },
};

// Each picture pixel has a colour of its own, never the background's, from
// which its column and row are read back.
std::uint32_t CodeOf(int x, int y)
{
    return static_cast<std::uint32_t>((x % 256) << 16 | (y % 256) << 8 | (0x80 + (x / 256) * 16 + y / 256));
}
int ColumnOf(std::uint32_t code) { return static_cast<int>((code >> 16 & 0xFF) + 256 * (((code & 0xFF) - 0x80) / 16)); }
int RowOf(std::uint32_t code) { return static_cast<int>((code >> 8 & 0xFF) + 256 * (((code & 0xFF) - 0x80) % 16)); }

TBitmap CodedPicture(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t code = CodeOf(x, y);
            row[3 * x] = static_cast<std::uint8_t>(code);
            row[3 * x + 1] = static_cast<std::uint8_t>(code >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(code >> 16);
        }
    }
    return bitmap;
}

// What the window shows, as 0xRRGGBB, row by row.
struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Drawing Drawn(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    Drawing drawing{client.right, client.bottom, {}};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), drawing.width, -drawing.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC screen = ::GetDC(window);
    const HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP dib = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, dib);
    ::BitBlt(memory, 0, 0, drawing.width, drawing.height, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    const auto* read = static_cast<const std::uint32_t*>(bits);
    drawing.pixels.assign(read, read + static_cast<std::size_t>(drawing.width) * drawing.height);
    for (std::uint32_t& pixel : drawing.pixels) pixel &= 0xFFFFFF;
    ::SelectObject(memory, old);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return drawing;
}

std::uint32_t FaceColour()
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    return GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
}

void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

class ImageControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.CreateForm(form);
        form->Show();
        PumpMessages();
        dpi = ::GetDpiForWindow(WindowOf(*form->Image));
        const char* asked = std::getenv("KALVOSH_TEST_DPI");
        ASSERT_EQ(dpi, asked ? static_cast<UINT>(std::atoi(asked)) : 96u) << "the screen is not scaled as asked";
    }
    void TearDown() override { Application.DestroyForms(); }

    // A designed coordinate in device pixels, as the layer places windows.
    int Device(int designed) const { return ::MulDiv(designed, static_cast<int>(dpi), 96); }

    TImage& PlacedAt(const Bounds& bounds)
    {
        form->Image->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        return *form->Image;
    }

    Drawing Show(TImage& image, TBitmap bitmap, bool stretch, bool center)
    {
        image.SetStretch(stretch);
        image.SetCenter(center);
        image.Picture().Assign(std::move(bitmap));
        ::UpdateWindow(WindowOf(image));
        return Drawn(WindowOf(image));
    }

    TImageForm* form = nullptr;
    UINT dpi = 96;
};

// The device pixels `drawing` shows the picture in, and the picture's columns
// and rows there: every device pixel outside is the background, every one
// inside is taken whole from one picture pixel, one column and one row of the
// picture to each device column and row, and no picture pixel in that part
// is left out.
struct Shown {
    int left, top, right, bottom;               // device pixels, exclusive ends
    int firstColumn, lastColumn, firstRow, lastRow;  // of the picture, inclusive
};

void ExpectShows(const Drawing& drawing, const Shown& shown)
{
    const std::uint32_t face = FaceColour();
    int wrong = 0;
    for (int y = 0; y < drawing.height && wrong < 5; ++y) {
        for (int x = 0; x < drawing.width && wrong < 5; ++x) {
            const bool inside = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
            const std::uint32_t pixel = drawing.At(x, y);
            if (inside == (pixel != face)) continue;
            ADD_FAILURE() << "pixel " << x << ", " << y << (inside ? " shows the background" : " is not the background");
            ++wrong;
        }
    }
    if (wrong) return;
    // Along the first row and the first column the picture's columns and rows
    // go up by at most one a device pixel, none held longer than its share
    // of the device pixels: sharp, with nothing dropped.
    const auto checkRun = [&](auto codeAt, int from, int to, int first, int last, const char* what) {
        const int longest = (to - from + last - first) / (last - first + 1);  // rounded up
        int previous = first, run = 0;
        EXPECT_EQ(codeAt(from), first) << "the first " << what;
        EXPECT_EQ(codeAt(to - 1), last) << "the last " << what;
        for (int d = from; d < to; ++d) {
            const int now = codeAt(d);
            run = now == previous ? run + 1 : 1;
            ASSERT_TRUE(now == previous || now == previous + 1) << what << " " << now << " after " << previous << " at " << d;
            ASSERT_LE(run, longest) << what << " " << now << " at " << d;
            previous = now;
        }
    };
    checkRun([&](int x) { return ColumnOf(drawing.At(x, shown.top)); }, shown.left, shown.right, shown.firstColumn,
             shown.lastColumn, "column");
    checkRun([&](int y) { return RowOf(drawing.At(shown.left, y)); }, shown.top, shown.bottom, shown.firstRow,
             shown.lastRow, "row");
    // Every row shows the first row's columns, and every column the first column's rows.
    for (int y = shown.top; y < shown.bottom; ++y)
        for (int x = shown.left; x < shown.right; ++x)
            if (ColumnOf(drawing.At(x, y)) != ColumnOf(drawing.At(x, shown.top)) ||
                RowOf(drawing.At(x, y)) != RowOf(drawing.At(shown.left, y)))
                return ADD_FAILURE() << "pixel " << x << ", " << y << " is out of line";
}

}  // namespace

// A stretched picture as large as the control's device pixels lands on them
// one to one, whatever the scale.
TEST_F(ImageControlTest, AStretchedPictureOfTheControlsDevicePixelsShowsEachOfThem)
{
    for (const Bounds& bounds : {kLarge, kPreview}) {
        TImage* image = &PlacedAt(bounds);
        const int width = Device(image->Left() + image->Width()) - Device(image->Left());
        const int height = Device(image->Top() + image->Height()) - Device(image->Top());
        const Drawing drawing = Show(*image, CodedPicture(width, height), true, true);
        ASSERT_EQ(drawing.width, width);
        ASSERT_EQ(drawing.height, height);
        int wrong = 0;
        for (int y = 0; y < height && wrong < 5; ++y)
            for (int x = 0; x < width && wrong < 5; ++x)
                if (drawing.At(x, y) != CodeOf(x, y)) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " of a " << width << " x " << height << " control";
                    ++wrong;
                }
    }
}

// Stretched, natural size centred (a larger picture cut evenly on both
// sides), natural size from the top-left corner: the picture's designed
// edges are rounded to device pixels as a window's are.
TEST_F(ImageControlTest, EachDisplayModePutsThePictureOnTheExpectedDevicePixels)
{
    struct Case {
        const char* name;
        int pictureWidth, pictureHeight;
        bool stretch, center;
        int left, top;                               // designed, in the 400 x 400 control
        int firstColumn, firstRow, columns, rows;    // of the picture that show
    };
    const Case cases[] = {
        {"stretched small", 7, 5, true, true, 0, 0, 0, 0, 7, 5},
        {"stretched large", 1000, 900, true, false, 0, 0, 0, 0, 1000, 900},
        {"centred small", 101, 51, false, true, 149, 174, 0, 0, 101, 51},
        {"centred large, cut", 500, 451, false, true, 0, 0, 50, 25, 400, 400},
        {"top-left small", 101, 51, false, false, 0, 0, 0, 0, 101, 51},
        {"top-left large, cut", 500, 451, false, false, 0, 0, 0, 0, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TImage& image = PlacedAt(kLarge);
        const Drawing drawing = Show(image, CodedPicture(c.pictureWidth, c.pictureHeight), c.stretch, c.center);
        const int width = c.stretch ? 400 : c.columns, height = c.stretch ? 400 : c.rows;
        const auto edge = [&](int corner, int at) { return Device(corner + at) - Device(corner); };
        if (c.stretch && c.columns > 400) {
            // Shrunk, each device pixel shows the picture pixel under its
            // centre: those at the edges show one within a device pixel's
            // share of the picture from its edge.
            const int columnsEach = c.columns / drawing.width + 1, rowsEach = c.rows / drawing.height + 1;
            EXPECT_LT(ColumnOf(drawing.At(0, 0)), columnsEach);
            EXPECT_GE(ColumnOf(drawing.At(drawing.width - 1, 0)), c.columns - columnsEach);
            EXPECT_LT(RowOf(drawing.At(0, 0)), rowsEach);
            EXPECT_GE(RowOf(drawing.At(0, drawing.height - 1)), c.rows - rowsEach);
            continue;
        }
        const Shown shown{edge(image.Left(), c.left), edge(image.Top(), c.top), edge(image.Left(), c.left + width),
                          edge(image.Top(), c.top + height), c.firstColumn, c.firstColumn + c.columns - 1,
                          c.firstRow, c.firstRow + c.rows - 1};
        ExpectShows(drawing, shown);
    }
}

// Writes through ScanLine show only when the control is repainted; a part
// invalidated alone is sampled alone, and matches what a whole repaint shows
// there, without a seam.
TEST_F(ImageControlTest, APartRepaintedAloneShowsWhatTheWholeShowsThere)
{
    for (const bool stretch : {true, false}) {
        SCOPED_TRACE(stretch ? "stretched" : "natural size");
        TImage& image = PlacedAt(kPreview);
        const Drawing before = Show(image, CodedPicture(211, 307), stretch, true);
        TBitmap& bitmap = image.Picture().Bitmap();
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) bitmap.ScanLine(y)[3 * x + 2] ^= 0x5A;
        const RECT part{Device(40) + 1, Device(100) + 1, Device(150) + 1, Device(131) + 1};
        ::InvalidateRect(WindowOf(image), &part, FALSE);
        ::UpdateWindow(WindowOf(image));
        const Drawing partly = Drawn(WindowOf(image));
        image.Repaint();  // draws before it returns
        const Drawing after = Drawn(WindowOf(image));
        int changed = 0;
        for (int y = 0; y < after.height; ++y) {
            for (int x = 0; x < after.width; ++x) {
                const bool inPart = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
                ASSERT_EQ(partly.At(x, y), inPart ? after.At(x, y) : before.At(x, y)) << x << ", " << y;
                changed += after.At(x, y) != before.At(x, y);
            }
        }
        EXPECT_GT(changed, 0) << "Repaint showed nothing new";
    }
}

// A new picture, and a change of display mode, redraw the control without
// being asked.
TEST_F(ImageControlTest, ChangesOfThePictureAndOfTheModeRedrawTheControl)
{
    TImage& image = *form->Image;
    const Drawing small = Show(image, CodedPicture(3, 3), false, false);
    EXPECT_EQ(small.At(0, 0), CodeOf(0, 0));
    EXPECT_EQ(small.At(small.width - 1, small.height - 1), FaceColour());
    image.SetStretch(true);
    ::UpdateWindow(WindowOf(image));
    EXPECT_EQ(Drawn(WindowOf(image)).At(small.width - 1, small.height - 1), CodeOf(2, 2));
    image.Picture().Bitmap().SetSize(0, 0);
    ::UpdateWindow(WindowOf(image));
    EXPECT_EQ(Drawn(WindowOf(image)).At(small.width / 2, small.height / 2), FaceColour()) << "an empty picture";
}

// Around its picture the control shows the colour of the window it sits in,
// a coloured form's or a panel's, as it would if it drew nothing there.
TEST_F(ImageControlTest, AroundThePictureTheControlShowsTheColourOfWhatHoldsIt)
{
    TColouredForm* coloured = nullptr;
    Application.CreateForm(coloured);
    coloured->Show();
    PumpMessages();
    for (TImage* image : {coloured->InForm, coloured->InPanel}) {
        SCOPED_TRACE(image == coloured->InForm ? "in the form" : "in a panel");
        const Drawing drawing = Show(*image, CodedPicture(3, 3), false, false);
        EXPECT_EQ(drawing.At(0, 0), CodeOf(0, 0));
        EXPECT_EQ(drawing.At(drawing.width - 1, drawing.height - 1), 0x0000FFu);
        EXPECT_EQ(drawing.At(drawing.width / 2, 0), 0x0000FFu);
    }
}

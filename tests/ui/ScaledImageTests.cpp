// The image control on a scaled screen. ctest runs these tests once for each
// scale, which it sets in QT_SCALE_FACTOR.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/qt/QtPeers.h"
#include "tests/ui/TestForm.h"
#include "tests/ui/support/OffscreenPlatform.h"

namespace {

// The alpha byte is FF because pixels read from a Format_RGB32 image come back opaque.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// A 24-bit picture of one-pixel squares, white at the top-left corner.
TBitmap Checkerboard(int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        // A pixel is three equal bytes, so the order of the colours does not matter. An even x + y
        // gives white.
        for (int x = 0; x < width; ++x) std::fill_n(row + 3 * x, 3, (x + y) % 2 ? 0 : 255);
    }
    return bitmap;
}

// One format for all grabs, so that pixels can be compared as plain numbers.
QImage Rgb32(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

class ScaledImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.CreateForm(form);
        ShowPaintable(*form);
        image = form->Image;
        ratio = WidgetOf(*image)->devicePixelRatioF();
        // An unset variable reads as 0, which no screen has as its ratio, so the tests fail unless
        // a scale is given.
        ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << "the screen is not scaled as asked";
    }
    void TearDown() override { Application.DestroyForms(); }

    QImage Drawn() const { return Rgb32(WidgetOf(*image)->grab()); }

    void Show(TBitmap bitmap, bool stretch, bool center)
    {
        image->SetStretch(stretch);
        image->SetCenter(center);
        image->Picture().Assign(std::move(bitmap));
    }

    TTestForm* form = nullptr;
    TImage* image = nullptr;
    qreal ratio = 1;
};

}  // namespace

// In its window the control can start between two device pixels, and then
// covers one fewer than alone.
TEST_F(ScaledImageTest, APictureOfTheControlsDevicePixelsShowsEveryOneOfThem)
{
    struct Case {
        const char* name;
        QPoint corner;  // of the control, in the grabbed widget's coordinates
        QWidget* grabbed;
    };
    const Case cases[] = {
        {"the control alone", {0, 0}, WidgetOf(*image)},
        {"in its window", WidgetOf(*image)->mapTo(WidgetOf(*form), QPoint(0, 0)), WidgetOf(*form)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF corner = QPointF(c.corner) * ratio;
        const QPoint first(qRound(corner.x()), qRound(corner.y()));
        // Rounds both edges and subtracts, instead of rounding the width. At a scale of 1.5 a
        // control 75 wide at x = 117 runs from 175.5 to 288, which is 176 to 288 or 112 pixels;
        // alone it runs from 0 to 112.5, which is 113.
        const QSize size(qRound(corner.x() + image->Width() * ratio) - first.x(),
                         qRound(corner.y() + image->Height() * ratio) - first.y());
        // The picture has exactly as many pixels as the area, so stretching has to leave it as it
        // is.
        Show(Checkerboard(size.width(), size.height()), true, true);
        const QImage drawn = Rgb32(c.grabbed->grab()).copy(QRect(first, size));
        // A shift by one pixel swaps black and white everywhere and a blend gives grey, so either
        // shows up here.
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) wrong += drawn.pixel(x, y) != ((x + y) % 2 ? kBlack : kWhite);
        EXPECT_EQ(wrong, 0) << "device pixels that are not the picture's pixel at the same place, of "
                            << size.width() << " x " << size.height() << " from " << first.x() << "," << first.y();
    }
}

// Enlarged, reduced or at its natural size, the picture covers a solid
// rectangle of its shown size times the scale, and no device pixel blends two
// of its pixels.
TEST_F(ScaledImageTest, EveryDevicePixelIsTakenWholeFromOnePicturePixel)
{
    struct Case {
        const char* name;
        int width, height;
        bool stretch, center;
    };
    // The control is 75 x 69, so 301 x 203 has to shrink and 150 x 140 is cut when not stretched.
    // The first case is enlarged only by the screen's scale.
    const Case cases[] = {
        {"enlarged", 75, 69, true, true},
        {"reduced", 301, 203, true, false},
        {"natural size, centred", 7, 5, false, true},
        {"natural size, from the corner", 7, 5, false, false},
        {"natural size, cut on both sides", 150, 140, false, true},
    };
    // Must be neither black nor white, or the counts below could not tell it from the picture.
    const QRgb background = WidgetOf(*image)->palette().color(QPalette::Window).rgb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(Checkerboard(c.width, c.height), c.stretch, c.center);
        const QImage drawn = Drawn();
        QRect covered;
        int coveredPixels = 0, smeared = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb seen = drawn.pixel(x, y);
                if (seen == kBlack || seen == kWhite) {
                    // Grows to the smallest rectangle around all the picture's pixels.
                    covered |= QRect(x, y, 1, 1);
                    ++coveredPixels;
                } else if (seen != background) {
                    // Neither picture colour nor background: a blend.
                    ++smeared;
                }
            }
        }
        EXPECT_EQ(smeared, 0);
        // The count equals the area only if the rectangle has no gaps: 7 x 5 at a scale of 2 needs
        // 14 * 10 = 140 pixels.
        EXPECT_EQ(coveredPixels, covered.width() * covered.height()) << "holes in the picture";
        const QSizeF shown = c.stretch ? QSizeF(image->Width(), image->Height())
                                       : QSizeF(std::min(c.width, image->Width()), std::min(c.height, image->Height()));
        // A fractional scale can end inside a device pixel, as 7 * 1.5 = 10.5 does, so one pixel
        // either way is accepted.
        EXPECT_NEAR(covered.width(), shown.width() * ratio, 1);
        EXPECT_NEAR(covered.height(), shown.height() * ratio, 1);
    }
}

// The Stretch Image and Center Image boxes and how both pictures are drawn.
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

namespace {

// Four colours that differ clearly, so a drawn pixel tells which corner of the picture it came
// from.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

Rgb Corners(int x, int y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite); }

// Column x of the picture as red and green, so a drawn pixel names its source column.
Rgb Columns(int x, int) { return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), 0}; }

// Leaves out alpha, so a grabbed pixel can be compared with the colours written to the file.
Rgb At(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// A check box reacts only on its mark and text, and the centre of a wide one can lie beyond both,
// so the click goes near the left edge.
void Click(TCheckBox* box) { QTest::mouseClick(WidgetOf(*box), Qt::LeftButton, {}, QPoint(40, box->Height() / 2)); }

}  // namespace

TEST_F(MainWindowTest, StretchAndCenterBoxesChooseHowBothPicturesAreDrawn)
{
    WriteBmp24(Path("corners.bmp"), 2, 2, Corners);
    OpenTyped(Path("corners.bmp"));

    struct Case {
        const char* name;
        bool stretch, center;
        std::vector<std::pair<QPoint, Rgb>> expected;
        std::vector<QPoint> uncovered;
    };
    // In a 400 by 400 image, stretching gives each source pixel a 200 by 200 block, so (199, 199)
    // is still red. Centring puts the 2 by 2 picture at (400 - 2) / 2 = 199, covering 199 and 200
    // both ways.
    const std::vector<Case> cases = {
        {"stretched", true, true, {{{0, 0}, kRed}, {{399, 0}, kGreen}, {{0, 399}, kBlue}, {{399, 399}, kWhite}, {{199, 199}, kRed}}, {}},
        {"centred", false, true, {{{199, 199}, kRed}, {{200, 199}, kGreen}, {{199, 200}, kBlue}, {{200, 200}, kWhite}}, {{0, 0}, {198, 199}, {201, 200}}},
        {"top-left", false, false, {{{0, 0}, kRed}, {{1, 0}, kGreen}, {{0, 1}, kBlue}, {{1, 1}, kWhite}}, {{2, 2}, {199, 199}}},
        {"stretched again", true, false, {{{0, 0}, kRed}, {{399, 399}, kWhite}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A click toggles, and the boxes keep their state between cases, so only a box that
        // differs is clicked.
        if (Form1->Stretch->Checked() != c.stretch) Click(Form1->Stretch);
        if (Form1->Center->Checked() != c.center) Click(Form1->Center);
        ASSERT_EQ(Form1->Stretch->Checked(), c.stretch);
        ASSERT_EQ(Form1->Center->Checked(), c.center);
        for (TImage* image : {Form1->Image1, Form1->Image2}) {
            EXPECT_EQ(image->Stretch(), c.stretch);
            EXPECT_EQ(image->Center(), c.center);
            const QImage drawn = WidgetOf(*image)->grab().toImage();
            ASSERT_EQ(drawn.size(), QSize(400, 400));
            for (const auto& [point, colour] : c.expected) EXPECT_EQ(At(drawn, point.x(), point.y()), colour) << point.x() << "," << point.y();
            for (const QPoint& point : c.uncovered) {
                const Rgb seen = At(drawn, point.x(), point.y());
                // Rules out the four picture colours without fixing what the background looks
                // like.
                EXPECT_TRUE(seen != kRed && seen != kGreen && seen != kBlue && seen != kWhite) << point.x() << "," << point.y();
            }
        }
    }
}

TEST_F(MainWindowTest, ALargerPictureCentredIsCutEvenlyOnBothSides)
{
    WriteBmp24(Path("wide.bmp"), 600, 2, Columns);
    OpenTyped(Path("wide.bmp"));
    Click(Form1->Stretch);
    const QImage drawn = WidgetOf(*Form1->Image1)->grab().toImage();
    // Of 600 columns 400 fit, so (600 - 400) / 2 = 100 are cut on each side and columns 100 to 499
    // remain. Column 499 is drawn as red 243, green 1. The two rows lie at 199 and 200.
    EXPECT_EQ(At(drawn, 0, 199), Columns(100, 0));
    EXPECT_EQ(At(drawn, 399, 200), Columns(499, 0));
}

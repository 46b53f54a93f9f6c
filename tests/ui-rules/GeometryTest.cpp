// Where a window goes on its screen, and the pixels two rectangles share: the
// arithmetic both back ends place windows and pictures with.
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

namespace {

// Plain rectangles go through WholeIn, CentredOn and Intersection, and the resulting corners and
// sizes are compared with numbers worked out by hand. None of it needs a real window or screen.
struct WholeCase {
    const char* what;
    PixelRect window;
    int x, y;
};

TEST(GeometryTest, AWindowMovesAsLittleAsItTakesToLieWholeOnItsScreen)
{
    const PixelRect area{0, 30, 1280, 994};  // a panel along the top
    // The area ends at x = 1280 and y = 30 + 994 = 1024, so a 300 by 200 window can start no
    // further than 980 and 824. Where a window is too large to fit, the left or top edge wins over
    // the far one.
    const WholeCase cases[] = {
        {"already whole", {100, 100, 300, 200}, 100, 100},
        {"past the right edge", {1100, 100, 300, 200}, 980, 100},
        {"above the area", {100, 0, 300, 200}, 100, 30},
        {"past the bottom and left", {-50, 900, 300, 200}, 0, 824},
        {"as large as the area", {10, 40, 1280, 994}, 0, 30},
        {"wider than the area starts at its left edge", {-20, 2000, 1300, 200}, 0, 824},
        {"taller than the area starts at its top edge", {2000, -5, 300, 1000}, 980, 30},
        {"larger both ways has its corner at the area's", {300, 400, 2000, 2000}, 0, 30},
    };
    for (const WholeCase& c : cases) {
        const PixelPoint place = WholeIn(area, c.window);
        EXPECT_EQ(place.x, c.x) << c.what;
        EXPECT_EQ(place.y, c.y) << c.what;
    }
}

TEST(GeometryTest, ACentredWindowHasAsMuchRoomOnEitherSideDroppingAHalfPixel)
{
    // Across, (801 - 300) / 2 = 250.5 drops to 250; down, (600 - 201) / 2 = 199.5 drops to 199.
    const PixelPoint place = CentredOn({100, 50, 801, 600}, 300, 201);
    EXPECT_EQ(place.x, 100 + 250);
    EXPECT_EQ(place.y, 50 + 199);
    const PixelPoint larger = CentredOn({0, 0, 100, 100}, 300, 100);
    EXPECT_EQ(larger.x, -100);
    EXPECT_EQ(larger.y, 0);
}

TEST(GeometryTest, TwoRectanglesShareThePixelsBothCover)
{
    const PixelRect shared = Intersection({0, 0, 100, 50}, {60, -10, 100, 30});
    EXPECT_EQ(shared.left, 60);
    EXPECT_EQ(shared.top, 0);
    EXPECT_EQ(shared.width, 40);
    EXPECT_EQ(shared.height, 20);
    // Right edges are exclusive: the first covers x = 0 to 9 and the second starts at 10, so
    // touching rectangles share nothing.
    EXPECT_TRUE(Intersection({0, 0, 10, 10}, {10, 0, 5, 5}).Empty());
    EXPECT_TRUE(Intersection({0, 0, 10, 10}, {20, 20, 5, 5}).Empty());
}

}  // namespace

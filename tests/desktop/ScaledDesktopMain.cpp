// The main of the desktop tests on a scaled screen: the private desktop's
// screen is 1800 x 1200 pixels (or the size KALVOSH_SCREEN_WIDTH and
// KALVOSH_SCREEN_HEIGHT give) and Qt scales every window by 2, so the program
// sees a screen of 900 x 600, on which the main window fits only away from
// its designed position.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <optional>

#include "tests/desktop/DesktopTest.h"
#include "tests/ui/support/GuiTestMain.h"

#ifndef KALVOSH_SCREEN_WIDTH
#define KALVOSH_SCREEN_WIDTH 1800
#define KALVOSH_SCREEN_HEIGHT 1200
#endif

PrivateDesktop* TheDesktop = nullptr;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_SCALE_FACTOR", "2");
    std::optional<PrivateDesktop> desktop;
    if (!GTEST_FLAG_GET(list_tests)) desktop.emplace(KALVOSH_SCREEN_WIDTH, KALVOSH_SCREEN_HEIGHT);
    TheDesktop = desktop ? &*desktop : nullptr;
    return RunGuiTests(argc, argv);
}

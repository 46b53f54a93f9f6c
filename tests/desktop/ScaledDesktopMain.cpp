// The main of the desktop tests on a scaled screen: the private desktop's
// screen is 1800 x 1200 pixels and Qt scales every window by 2, so the
// program sees a screen of 900 x 600, on which the main window fits only
// away from its designed position.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <optional>

#include "tests/desktop/DesktopTest.h"
#include "tests/ui/support/GuiTestMain.h"

PrivateDesktop* TheDesktop = nullptr;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_SCALE_FACTOR", "2");
    std::optional<PrivateDesktop> desktop;
    if (!GTEST_FLAG_GET(list_tests)) desktop.emplace(1800, 1200);
    TheDesktop = desktop ? &*desktop : nullptr;
    return RunGuiTests(argc, argv);
}

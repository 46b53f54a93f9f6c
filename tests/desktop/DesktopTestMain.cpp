// The main of the desktop tests: a private X display with a window manager is
// started before Qt, which then runs on it. Listing the tests starts nothing.
#include <gtest/gtest.h>

#include <optional>

#include "tests/desktop/DesktopTest.h"
#include "tests/ui/support/GuiTestMain.h"

PrivateDesktop* TheDesktop = nullptr;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<PrivateDesktop> desktop;
    if (!GTEST_FLAG_GET(list_tests)) desktop.emplace();
    TheDesktop = desktop ? &*desktop : nullptr;
    return RunGuiTests(argc, argv);
}

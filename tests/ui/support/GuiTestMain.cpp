// The body of every GUI test program's main.
#include "tests/ui/support/GuiTestMain.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "tests/ui/support/OffscreenPlatform.h"

// Prepares the process, runs the tests and returns their result; the platform variable must be set
// before QApplication is constructed, which reads it.
int RunGuiTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietPlatformWarnings();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Application.Initialize();
    const int result = RUN_ALL_TESTS();
    // Forms go while app still exists, because widgets need a living QApplication.
    Application.DestroyForms();
    return result;
}

// The program's forms, created as start-up creates them, on the private
// desktop the tests' main starts. Every test is skipped, saying why, when the
// desktop could not start.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/qt/QtPeers.h"
#include "tests/desktop/PrivateDesktop.h"
#include "tests/desktop/X11Tools.h"
#include "tests/forms/MainWindowFixture.h"

// Set by the main; null while the tests are only listed.
extern PrivateDesktop* TheDesktop;

// How long a test waits for the window manager to show what it expects. It
// answers within a second on a quiet machine, but slowly while a sanitizer
// build's other tests load every core.
constexpr int kWindowManagerPatienceMs = 15000;

class DesktopTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!TheDesktop) GTEST_SKIP() << "no private desktop was started";
        if (!TheDesktop->Missing().empty()) GTEST_SKIP() << "no private desktop: " << TheDesktop->Missing();
        MainWindowTest::SetUp();
    }

    // FILE > Open of a small 24-bit image, PROCESS > Grey Tone, then PROCESS >
    // Thresholding: the threshold dialog is shown, kept above the main window.
    void ShowThresholdDialog()
    {
        WriteBmp24(Path("grey.bmp"), 8, 6, [](int x, int y) {
            const auto level = static_cast<std::uint8_t>(30 * x + y);
            return Rgb{level, level, level};
        });
        OpenTyped(Path("grey.bmp"));
        ChooseMenu(*Form1, 'p', 'g');
        ChooseMenu(*Form1, 'p', 't');
        ASSERT_TRUE(OKThresholdDlg->Visible());
    }

    static XWindow WindowOf(const TForm& form) { return WidgetOf(form)->winId(); }
};

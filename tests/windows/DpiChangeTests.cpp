// WM_DPICHANGED, which Windows sends a window moved to a screen of another
// scale. Wine here never sends it (one DPI for every screen of a prefix, read
// when a program starts), so the test sends it as Windows would: the main
// window goes where the message suggests, its client area keeps its designed
// size at the window's DPI, and every control takes its place and font again.
#include <string>
#include <vector>

#include "tests/windows/FormsFixture.h"

namespace {

// What a control's window shows of its place and font.
struct Placed {
    HWND window;
    RECT bounds;  // in its parent's client area
    LONG fontHeight;
    std::wstring fontFace;
};

Placed PlacedNow(HWND window)
{
    Placed placed{window, {}, 0, {}};
    ::GetWindowRect(window, &placed.bounds);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&placed.bounds), 2);
    LOGFONTW font{};
    if (const auto handle = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
        handle && ::GetObjectW(handle, sizeof font, &font)) {
        placed.fontHeight = font.lfHeight;
        placed.fontFace = font.lfFaceName;
    }
    return placed;
}

std::vector<HWND> ChildrenOf(HWND frame)
{
    std::vector<HWND> children;
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM into) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

}  // namespace

TEST_F(FormsTest, AChangeOfDpiMovesTheWindowWhereSuggestedAndPutsEveryControlBack)
{
    const HWND frame = MainWindow();
    RECT before, clientBefore;
    ::GetWindowRect(frame, &before);
    ::GetClientRect(frame, &clientBefore);
    std::vector<Placed> designed;
    for (HWND child : ChildrenOf(frame)) designed.push_back(PlacedNow(child));
    ASSERT_GT(designed.size(), 10u);

    // Every control out of place and in another font, as a change of scale
    // leaves them until the program places them again.
    const auto systemFont = reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FIXED_FONT));
    for (const Placed& control : designed) {
        ::SetWindowPos(control.window, nullptr, 1, 1, 3, 3, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(control.window, WM_SETFONT, systemFont, FALSE);
    }
    // Windows suggests a frame of the size it works out for the new scale,
    // which the program's own fitting of frame to client area then corrects.
    RECT suggested{before.left + 40, before.top + 30, before.left + 40 + 321, before.top + 30 + 123};
    const UINT dpi = ::GetDpiForWindow(frame);
    ::SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    HandlePendingMessages();

    RECT after, clientAfter;
    ::GetWindowRect(frame, &after);
    ::GetClientRect(frame, &clientAfter);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    EXPECT_EQ(clientAfter.right, clientBefore.right);
    EXPECT_EQ(clientAfter.bottom, clientBefore.bottom);
    for (const Placed& control : designed) {
        const Placed now = PlacedNow(control.window);
        SCOPED_TRACE(ClassOf(control.window) + " \"" + TextOf(control.window) + "\"");
        EXPECT_EQ(now.bounds.left, control.bounds.left);
        EXPECT_EQ(now.bounds.top, control.bounds.top);
        EXPECT_EQ(now.bounds.right, control.bounds.right);
        EXPECT_EQ(now.bounds.bottom, control.bounds.bottom);
        EXPECT_EQ(now.fontHeight, control.fontHeight);
        EXPECT_EQ(now.fontFace, control.fontFace);
    }
}

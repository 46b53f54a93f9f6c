// The user of the shared scenarios (tests/scenarios/User.h) on the Win32
// back end: real input through the driver's hands (Driver.h), and what the
// system shows read from the windows, as a screen reader reads them.
#include <windows.h>

#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"
#include "tests/scenarios/User.h"
#include "tests/windows/FormsFixture.h"
#include "tests/windows/support/Driver.h"

namespace {

WORD VirtualKey(Key key)
{
    switch (key) {
    case Key::Tab: return VK_TAB;
    case Key::Enter: return VK_RETURN;
    case Key::Escape: return VK_ESCAPE;
    case Key::Space: return VK_SPACE;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    }
    // Reached only by a value that is none of the enumerators above.
    return 0;
}

// Asked of the bar by message, which its thread answers even inside a modal
// loop (the bar's own, while its button is held).
int PositionOf(HWND bar) { return static_cast<int>(::SendMessageW(bar, SBM_GETPOS, 0, 0)); }

// The thumb's left and right edges, in the bar's client area.
std::pair<int, int> ThumbOf(HWND bar)
{
    SCROLLBARINFO info{};
    // The system checks the size to know the structure's layout. If the bar does not fill it in,
    // both edges stay 0.
    info.cbSize = sizeof info;
    ::SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.xyThumbTop, info.xyThumbBottom};
}

// Looks the entry up by its position in the menu, not by command id, and keeps at most 127
// characters. An entry without text gives an empty string.
std::string MenuText(HMENU menu, UINT position)
{
    wchar_t text[128] = L"";
    ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return Utf8(text);
}

}  // namespace

LOGFONTW FontOf(const TControl& control)
{
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageW(WindowOf(control), WM_GETFONT, 0, 0));
    // WM_GETFONT returns null for a control that draws in the system font; the result is then all
    // zeros, height included.
    if (handle) ::GetObjectW(handle, sizeof font, &font);
    return font;
}

namespace {

// The right and bottom edges lie just outside the rectangle, so plain differences give the size:
// {10, 20, 110, 70} becomes {10, 20, 100, 50}.
Place PlaceOf(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// Each input method takes the handles it needs on the test's thread, then lets Drive run the
// steps; Drive returns with the messages they caused handled, so the reading methods can look at
// the windows straight away. Members such as TextOf, FrameOf and PlaceOf hide the free functions
// of the same name, which is why those are called with a leading `::`.
class Win32User : public User {
public:
    // What the forms' going leaves is handled before the next test.
    ~Win32User() override { HandlePendingMessages(); }

    void Activate(TForm& form) override { ShowAndActivate(form); }

    Shown Choose(char dropDownKey, char commandKey, std::vector<Reply> replies) override
    {
        Shown shown;
        // Capturing locals by reference works because Drive joins the driver's thread before it
        // returns. The replies are used in order, each waiting for its own dialog; if one fails,
        // the rest are skipped and `shown` keeps what was gathered until then.
        Drive([&](Hands& hands) {
            hands.Menu(dropDownKey, commandKey);
            for (const Reply& reply : replies) {
                switch (reply.kind) {
                case Reply::TypeFileName: {
                    const SeenFileDialog seen = hands.TypeFileName(reply.fileName);
                    shown.fileDialogs.push_back({seen.caption, seen.fileType, seen.fileName});
                    break;
                }
                case Reply::CancelFileDialog: hands.CancelFileDialog(); break;
                case Reply::AnswerBox: {
                    const SeenBox seen = hands.AnswerBox(VirtualKey(reply.key));
                    // The box has closed by now, but its owner can still be asked for its caption,
                    // since the test's thread goes on handling messages.
                    shown.boxes.push_back({seen.caption, seen.text, seen.hasIcon, seen.buttonCount,
                                           seen.owner ? ::TextOf(seen.owner) : std::string()});
                    break;
                }
                }
            }
        });
        return shown;
    }

    void Press(Key key) override
    {
        Drive([key](Hands& hands) { hands.Press(VirtualKey(key)); });
    }

    void Click(TControl& control) override
    {
        Drive([&](Hands& hands) { hands.Click(WindowOf(control)); });
    }

    // Alt+F4, which the system turns into the close box's command.
    void CloseBox(TForm& form) override
    {
        const HWND window = WindowOf(form);
        // The steps hold only the handle, not the form; the wait accepts a window that is hidden
        // as well as one that is destroyed.
        Drive([window](Hands& hands) {
            hands.PressWith(VK_MENU, VK_F4);
            hands.WaitUntilGone(window, "the window closed by Alt+F4");
        });
    }

    // Pressed on the caption, then moved on the screen, not in the window,
    // which moves under the pointer; each step once the system has taken the
    // one before: a move that comes before the system's move loop has
    // started is lost.
    void DragByCaption(TForm& form, int dx, int dy) override
    {
        // The desktop window's client area starts at the screen's origin, so points given relative
        // to it are screen points.
        const HWND window = WindowOf(form), screen = ::GetDesktopWindow();
        const RECT first = ::FrameOf(window);
        // Halfway along the caption and halfway down it, below the frame: with a top of 100, a
        // frame of 3 and a caption of 22, the grip is at 114.
        const POINT grip{(first.left + first.right) / 2,
                         first.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
        // Compares with the frame before the drag, so both waits measure the whole distance moved
        // so far.
        const auto frameAt = [&](int x, int y) {
            const RECT now = ::FrameOf(window);
            return now.left == first.left + x && now.top == first.top + y;
        };
        Drive([&](Hands& hands) {
            hands.HoldAt(screen, grip);
            hands.WaitUntil([&] { return MovingOrSizing(window); }, "the system moving the window");
            // Both moves are counted from the grip, so halving loses nothing: a `dx` of 41 goes to
            // 20, then to 41.
            hands.MoveTo(screen, {grip.x + dx / 2, grip.y + dy / 2});
            hands.WaitUntil([&] { return frameAt(dx / 2, dy / 2); }, "the window following the pointer");
            hands.MoveTo(screen, {grip.x + dx, grip.y + dy});
            hands.WaitUntil([&] { return frameAt(dx, dy); }, "the window following the pointer");
            hands.Release();
            // The release is only queued input; without this wait the steps could end while the
            // system is still in its move loop.
            hands.WaitUntil([&] { return !MovingOrSizing(window); }, "the move to end");
        });
    }

    void ClickTrough(TScrollBar& bar, Side side) override
    {
        const HWND window = WindowOf(bar);
        const auto [left, right] = ThumbOf(window);
        // 20 pixels past the thumb's edge: a thumb from 60 to 90 is clicked at 110 or at 40. The
        // trough must reach further than that on the chosen side, or the click misses it.
        const POINT at{side == Side::AfterTheThumb ? right + 20 : left - 20, ClientSizeOf(window).cy / 2};
        Drive([&](Hands& hands) { hands.ClickAt(window, at); });
    }

    void DragThumb(TScrollBar& bar, int stepPixels, int steps, const std::function<void()>& atEachStep) override
    {
        const HWND window = WindowOf(bar);
        const auto [left, right] = ThumbOf(window);
        const int grip = (left + right) / 2, middle = ClientSizeOf(window).cy / 2;
        Drive([&](Hands& hands) {
            hands.HoldAt(window, {grip, middle});
            for (int step = 1; step <= steps; ++step) {
                // Read before the move, since the wait looks for a change from it. Every step must
                // therefore be long enough to change the position, and the thumb must have room
                // left; otherwise the wait runs out and the test fails.
                const int before = PositionOf(window);
                // Counted from the first grip, not from the last point: from 75 in steps of 10 the
                // pointer goes to 85, 95, 105.
                hands.MoveTo(window, {grip + stepPixels * step, middle});
                hands.WaitUntil([&] { return PositionOf(window) != before; }, "the thumb following the pointer");
                // Runs on the test's thread while the button is still held, inside the bar's own
                // loop; an exception it throws comes back here and ends the steps.
                hands.OnGuiThread(atEachStep);
            }
            hands.Release();
        });
    }

    bool IsActive(const TForm& form) override { return ::GetForegroundWindow() == WindowOf(form); }
    // GetFocus knows only the calling thread's focus, so this must be called on the thread that
    // owns the control.
    bool HasFocus(const TControl& control) override { return ::GetFocus() == WindowOf(control); }
    std::string CaptionOf(const TForm& form) override { return ::TextOf(WindowOf(form)); }
    std::string TextOf(const TControl& control) override { return ::TextOf(WindowOf(control)); }
    // False too when the control itself is set visible but a parent of it is hidden.
    bool IsShown(const TControl& control) override { return ::IsWindowVisible(WindowOf(control)); }

    Place ClientAreaOf(const TForm& form) override
    {
        const SIZE size = ClientSizeOf(WindowOf(form));
        return {0, 0, size.cx, size.cy};
    }

    Place FrameOf(const TForm& form) override { return ::PlaceOf(::FrameOf(WindowOf(form))); }

    Place ScreenArea() override
    {
        // The work area of the primary monitor, which leaves out the taskbar.
        RECT area{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return ::PlaceOf(area);
    }

    // Read from the screen, as it shows the window.
    Colour ColourShownAt(const TControl& control, int x, int y) override
    {
        POINT at{x, y};
        ::ClientToScreen(WindowOf(control), &at);
        const HDC screen = ::GetDC(nullptr);
        // Whatever covers the control at this point is what gets read. For a point off the screen
        // GetPixel returns CLR_INVALID, which splits into 255, 255, 255 and so looks like white.
        const COLORREF colour = ::GetPixel(screen, at.x, at.y);
        ::ReleaseDC(nullptr, screen);
        return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    }

    Place PlaceOf(const TControl& control) override
    {
        // The frame is in screen coordinates; mapping its two corners as points makes them
        // relative to the parent's client area. With that area starting at 100, 120, a control at
        // 130, 150 is placed at 30, 30.
        RECT place = ::FrameOf(WindowOf(control));
        ::MapWindowPoints(nullptr, ::GetParent(WindowOf(control)), reinterpret_cast<POINT*>(&place), 2);
        return ::PlaceOf(place);
    }

    int FontHeightOf(const TControl& control) override
    {
        const LOGFONTW font = FontOf(control);
        // A negative height asks for a character height, a positive one for a cell height; only
        // the size is returned, so -16 gives 16.
        return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    }


    std::vector<std::pair<std::string, std::vector<std::string>>> MenuBarOf(const TForm& form) override
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> bar;
        const HMENU menu = ::GetMenu(WindowOf(form));
        // A form without a menu has a null handle and gives an empty bar; an entry without a
        // drop-down is still listed, with no items.
        for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
            std::vector<std::string> items;
            const HMENU dropDown = ::GetSubMenu(menu, i);
            for (int item = 0; dropDown && item < ::GetMenuItemCount(dropDown); ++item)
                items.push_back(MenuText(dropDown, static_cast<UINT>(item)));
            bar.emplace_back(MenuText(menu, static_cast<UINT>(i)), items);
        }
        return bar;
    }

    // Drive uses every reply before it returns.
    bool AllRepliesUsed() override { return true; }
};

}  // namespace

std::unique_ptr<User> MakeUser() { return std::make_unique<Win32User>(); }

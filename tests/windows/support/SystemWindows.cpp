/*
 * Reads what the system shows of the process's windows and returns it as plain values, keeping no
 * state, so each call is a fresh snapshot. The readers build on one another: the top-level list is
 * filtered by class into the dialogs, and the text and name box readers supply what is gathered
 * from a file dialog or message box. Text is fetched by a sent message, so a call from another
 * thread blocks until the window's own thread handles messages.
 */
#include "tests/windows/support/SystemWindows.h"

#include <algorithm>

#include "platform/ui/win32/Text.h"

std::string ClassOf(HWND window)
{
    wchar_t name[256] = L"";
    ::GetClassNameW(window, name, 256);
    return Utf8(name);
}

// WM_GETTEXT, which a window of another thread answers when its thread next
// handles messages: the GUI thread does so all the time the driver runs.
std::string TextOf(HWND window)
{
    const auto length = static_cast<int>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    // One unit more than the length, for the terminator that WM_GETTEXT writes and counts in its
    // size: "Stretch Image" has 13 units, so the buffer holds 14, and the resize to the 13 copied
    // drops the terminator again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return Utf8(text);
}

std::vector<HWND> ShownTopLevelWindows()
{
    std::vector<HWND> windows;
    // EnumWindows walks the top-level windows from the top of the stack down.
    ::EnumWindows(
        [](HWND window, LPARAM found) CALLBACK -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool IsAbove(HWND upper, HWND lower)
{
    // Climbs from `lower` towards the top, starting with the window just above it, so a window is
    // not above itself.
    for (HWND window = ::GetWindow(lower, GW_HWNDPREV); window; window = ::GetWindow(window, GW_HWNDPREV))
        if (window == upper) return true;
    return false;
}

HWND FileNameBoxOf(HWND dialog)
{
    // The name box of the dialog's template: an edit box inside the combo box
    // cmb13 (itself inside a ComboBoxEx32 on some systems), or in older
    // templates an edit box of its own, edt1.
    constexpr int kNameCombo = 0x47c, kNameEdit = 0x480;
    HWND combo = ::GetDlgItem(dialog, kNameCombo);
    // Null when the dialog has neither control, which is how the driver tells a message box from a
    // file dialog.
    if (!combo) return ::GetDlgItem(dialog, kNameEdit);
    if (ClassOf(combo) == "Edit") return combo;
    HWND edit = nullptr;
    ::EnumChildWindows(
        combo,
        [](HWND child, LPARAM found) CALLBACK -> BOOL {
            if (ClassOf(child) != "Edit") return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit ? edit : combo;
}

SeenFileDialog ReadFileDialog(HWND dialog)
{
    constexpr int kFileTypes = 0x470;  // cmb1 of the dialog's template
    return {TextOf(dialog), TextOf(::GetDlgItem(dialog, kFileTypes)), TextOf(FileNameBoxOf(dialog))};
}

std::vector<HWND> ShownDialogs()
{
    std::vector<HWND> dialogs;
    for (HWND window : ShownTopLevelWindows())
        if (ClassOf(window) == "#32770") dialogs.push_back(window);
    return dialogs;
}

SeenBox ReadBox(HWND box)
{
    SeenBox seen;
    seen.className = ClassOf(box);
    seen.caption = TextOf(box);
    seen.owner = ::GetWindow(box, GW_OWNER);
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        const std::string kind = ClassOf(child);
        const auto style = ::GetWindowLongW(child, GWL_STYLE);
        if (kind == "Static") {
            // The type is a number in the low bits of the style, not a set of flags, so it is
            // masked out before it is compared.
            if ((style & SS_TYPEMASK) == SS_ICON) {
                seen.hasIcon = seen.hasIcon || ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (const std::string text = TextOf(child); !text.empty()) {
                // The texts of several static controls are joined in stacking order, with nothing
                // between them.
                seen.text += text;
            }
        } else if (kind == "Button") {
            ++seen.buttonCount;
        }
    }
    // The list comes topmost first, so whatever precedes the box lies above it; if the box is no
    // longer shown, every window lands in `windowsAbove`.
    bool passed = false;
    for (HWND window : ShownTopLevelWindows()) {
        if (window == box) {
            passed = true;
            continue;
        }
        (passed ? seen.windowsBelow : seen.windowsAbove).push_back(window);
    }
    return seen;
}

HWND KeyboardFocus()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Thread 0 stands for the foreground thread; GetFocus would see only the calling thread's own
    // focus.
    return ::GetGUIThreadInfo(0, &info) ? info.hwndFocus : nullptr;
}

bool MovingOrSizing(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE);
}

SIZE ClientSizeOf(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

RECT FrameOf(HWND window)
{
    RECT frame{};
    ::GetWindowRect(window, &frame);
    return frame;
}

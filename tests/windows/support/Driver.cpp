#include "tests/windows/support/Driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "platform/ui/win32/MessageLoop.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(5);
// How often a wait looks again: short beside any step a user sees.
constexpr DWORD kLookAgainMs = 5;

constexpr UINT kRunWork = WM_APP + 1;

// Keys that sit outside the main block of the keyboard carry the extended
// flag, as the keyboard itself sends them.
bool IsExtended(WORD key)
{
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_INSERT: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

INPUT KeyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(std::vector<INPUT> inputs)
{
    const auto sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) throw DriverFailure("SendInput took " + std::to_string(sent) + " of " +
                                                   std::to_string(inputs.size()) + " inputs");
}

void SendButton(DWORD flag)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    Send({input});
}

// A move of the pointer as a mouse makes it, to absolute coordinates that
// the system scales from 0..65535 over the screen: rounded up, so that they
// scale back to the pixel itself. Returns once the pointer is there.
void MovePointerTo(HWND window, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
    Send({input});
    const auto end = Clock::now() + std::chrono::seconds(1);
    for (POINT now{}; ::GetCursorPos(&now) && (now.x != screen.x || now.y != screen.y);) {
        if (Clock::now() > end)
            throw DriverFailure("the pointer went to " + std::to_string(now.x) + "," + std::to_string(now.y) +
                                " in place of " + std::to_string(screen.x) + "," + std::to_string(screen.y));
        ::Sleep(kLookAgainMs);
    }
}

// The window that takes the keys on the thread of `window`.
HWND FocusOnThreadOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// After a failed step: every dialog still up is cancelled and any menu
// closed, so that the test's thread leaves its modal loops.
void LetGo()
{
    ::ReleaseCapture();
    SendButton(MOUSEEVENTF_LEFTUP);
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < end) {
        for (HWND window : ShownTopLevelWindows()) {
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(window, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 200, &ignored);
        }
        const std::vector<HWND> dialogs = ShownDialogs();
        if (dialogs.empty()) return;
        for (HWND dialog : dialogs) ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ::Sleep(50);
    }
}

LRESULT CALLBACK MessengerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunWork) return ::DefWindowProcW(window, message, wParam, lParam);
    auto& work = *reinterpret_cast<const std::function<void()>*>(wParam);
    auto& error = *reinterpret_cast<std::exception_ptr*>(lParam);
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    return 0;
}

// A message-only window of the test's thread, through which the driver hands
// it work; made once, on the first Drive.
HWND Messenger()
{
    static const HWND messenger = [] {
        WNDCLASSW kind{};
        kind.lpfnWndProc = MessengerProcedure;
        kind.hInstance = ::GetModuleHandleW(nullptr);
        kind.lpszClassName = L"KalvoshTestMessenger";
        ::RegisterClassW(&kind);
        return ::CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, kind.hInstance,
                                 nullptr);
    }();
    return messenger;
}

}  // namespace

void Hands::Press(WORD key) { Send({KeyInput(key, false), KeyInput(key, true)}); }

void Hands::PressWith(WORD modifier, WORD key)
{
    Send({KeyInput(modifier, false), KeyInput(key, false), KeyInput(key, true), KeyInput(modifier, true)});
}

void Hands::Type(std::string_view utf8)
{
    std::vector<INPUT> inputs;
    for (wchar_t unit : Utf16(utf8)) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = unit;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    Send(inputs);
}

void Hands::Menu(char dropDownKey, char commandKey)
{
    PressWith(VK_MENU, static_cast<WORD>(dropDownKey));
    Press(static_cast<WORD>(commandKey));
}

void Hands::Click(HWND window)
{
    const SIZE size = ClientSizeOf(window);
    ClickAt(window, {size.cx / 2, size.cy / 2});
}

void Hands::ClickAt(HWND window, POINT client)
{
    MovePointerTo(window, client);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_LEFTUP);
}

void Hands::HoldAt(HWND window, POINT client)
{
    MovePointerTo(window, client);
    SendButton(MOUSEEVENTF_LEFTDOWN);
}

void Hands::MoveTo(HWND window, POINT client) { MovePointerTo(window, client); }

void Hands::Release() { SendButton(MOUSEEVENTF_LEFTUP); }

void Hands::WaitUntil(const std::function<bool()>& state, std::string_view what)
{
    const auto end = Clock::now() + kPatience;
    while (!state()) {
        if (Clock::now() > end) throw DriverFailure("waited in vain for " + std::string(what));
        ::Sleep(kLookAgainMs);
    }
}

HWND Hands::WaitForDialog(const std::function<bool(HWND)>& accept, std::string_view what)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : ShownDialogs())
                if (::IsWindowEnabled(dialog) && ::GetForegroundWindow() == dialog && accept(dialog)) {
                    found = dialog;
                    return true;
                }
            return false;
        },
        what);
    return found;
}

void Hands::WaitUntilGone(HWND window, std::string_view what)
{
    WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, std::string(what) + " to close");
}

SeenFileDialog Hands::TypeFileName(std::string_view name)
{
    const HWND dialog = WaitForDialog([](HWND d) { return FileNameBoxOf(d) != nullptr; }, "a file dialog");
    const HWND box = FileNameBoxOf(dialog);
    WaitUntil([&] { return FocusOnThreadOf(dialog) == box; }, "the focus in the file name box");
    const SeenFileDialog seen = ReadFileDialog(dialog);
    // Over the name the dialog shows pre-filled.
    Press(VK_END);
    PressWith(VK_SHIFT, VK_HOME);
    Type(name);
    Press(VK_RETURN);
    WaitUntilGone(dialog, "the file dialog");
    return seen;
}

void Hands::CancelFileDialog()
{
    const HWND dialog = WaitForDialog([](HWND d) { return FileNameBoxOf(d) != nullptr; }, "a file dialog");
    Press(VK_ESCAPE);
    WaitUntilGone(dialog, "the file dialog");
}

SeenBox Hands::AnswerBox(WORD key)
{
    const HWND box = WaitForDialog([](HWND d) { return FileNameBoxOf(d) == nullptr; }, "a message box");
    SeenBox seen = ReadBox(box);
    Press(key);
    WaitUntilGone(box, "the message box \"" + seen.text + "\"");
    return seen;
}

void Hands::OnGuiThread(const std::function<void()>& work)
{
    std::exception_ptr error;
    DWORD_PTR ignored = 0;
    // The test's thread handles it at its next look at its messages, within
    // a modal loop too; it does not when it waits for the driver to end.
    if (!::SendMessageTimeoutW(messenger_, kRunWork, reinterpret_cast<WPARAM>(&work), reinterpret_cast<LPARAM>(&error),
                               SMTO_NORMAL, 5000, &ignored))
        throw DriverFailure("the test's thread did not take the work handed to it");
    if (error) std::rethrow_exception(error);
}

void HandlePendingMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the loop that waits for it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        ProcessMessage(message);
    }
}

// The driver's thread runs the steps while `work` runs here. After a failed
// step the driver lets go of the windows, and closes them all when `work`
// waits for the main window to close; then it sets `finished`, if given.
void RunDriver(const std::function<void()>& work, const std::function<void(Hands&)>& steps, bool closeAll,
               HANDLE finished)
{
    const HWND messenger = Messenger();
    std::string failure;
    std::thread driver([&] {
        Hands hands(messenger);
        try {
            steps(hands);
        } catch (const std::exception& error) {
            failure = error.what();
            LetGo();
            if (closeAll)
                for (HWND window : ShownTopLevelWindows()) ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
        if (finished) ::SetEvent(finished);
    });
    work();
    driver.join();
    HandlePendingMessages();
    if (!failure.empty()) ADD_FAILURE() << failure;
}

void Drive(const std::function<void(Hands&)>& steps)
{
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const auto handleMessagesUntilDone = [done] {
        while (::MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
            HandlePendingMessages();
    };
    RunDriver(handleMessagesUntilDone, steps, false, done);
    ::CloseHandle(done);
}

void DriveWhile(const std::function<void()>& work, const std::function<void(Hands&)>& steps)
{
    RunDriver(work, steps, true, nullptr);
}

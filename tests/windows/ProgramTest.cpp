// Kalvosh.exe itself, started as a user starts it: its three forms are made,
// the main window shows with the caption, client size and place its
// description gives, the about box comes up from the menu, and Exit ends the
// program with status 0. The test starts the program from the folder it is
// built in, the current one.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "platform/ui/win32/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::wstring Caption(HWND window)
{
    // One character more than the length, because GetWindowTextW counts the terminating null in
    // the size it is given: a caption of 4 characters gets a buffer of 5.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // Cut back to the count copied, 4 in that case, since a null left at the end would make the
    // comparison with a plain caption fail.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The process's top-level window with this caption, shown or not; none if it
// has none (yet).
HWND WindowOfProcess(DWORD process, const std::wstring& caption)
{
    // Carries the question in and the answer out through the callback's one LPARAM. The caption
    // can be held by reference because EnumWindows returns before this function does.
    struct Search {
        DWORD process;
        const std::wstring& caption;
        HWND found;
    } search{process, caption, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM into) CALLBACK -> BOOL {
            auto& search = *reinterpret_cast<Search*>(into);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            // TRUE goes on to the next window; FALSE below ends the enumeration at the first
            // match.
            if (owner != search.process || Caption(window) != search.caption) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls, since the program runs in a process of its own. The state is asked before the clock, so
// one that already holds returns true at once; otherwise it is asked again about every 5 ms until
// 5 seconds have passed.
template <class State>
bool WaitFor(State state)
{
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!state()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Presses the keys together as a chord: down in the order given, up in reverse, so {VK_MENU, 'H'}
// becomes Alt down, H down, H up, Alt up. The input goes to whichever window is in front, so wait
// for the right one first.
void Press(std::vector<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

TEST(KalvoshExe, ShowsItsMainWindowOpensTheAboutBoxAndExits)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // A string of our own, not a literal, because CreateProcessW may write into the command line
    // it is given.
    std::wstring command = L"Kalvosh.exe";
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &started))
        << "cannot start Kalvosh.exe: error " << ::GetLastError();
    const DWORD process = started.dwProcessId;

    HWND main = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        main = WindowOfProcess(process, Utf16(TForm1::Description.Caption));
        return main && ::IsWindowVisible(main);
    })) << "the main window did not show";
    // With no window found the checks are skipped, but the process is still waited for and ended
    // below.
    if (main) {
        RECT client{};
        ::GetClientRect(main, &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
        EXPECT_EQ(client.right, TForm1::Description.ClientWidth);
        EXPECT_EQ(client.bottom, TForm1::Description.ClientHeight);
        RECT frame{};
        ::GetWindowRect(main, &frame);
        EXPECT_EQ(frame.left, TForm1::Description.Left);
        EXPECT_EQ(frame.top, TForm1::Description.Top);

        // The other two forms exist from the start, hidden.
        const HWND about = WindowOfProcess(process, Utf16(TAboutBox::Description.Caption));
        const HWND dialog = WindowOfProcess(process, Utf16(TOKThresholdDlg::Description.Caption));
        ASSERT_NE(about, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(::IsWindowVisible(about));
        EXPECT_FALSE(::IsWindowVisible(dialog));

        EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main; })) << "the main window is not active";
        Press({VK_MENU, 'H'});
        Press({'A'});
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(about) && ::GetForegroundWindow() == about; }))
            << "HELP > About showed no about box";
        Press({VK_RETURN});
        EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(about) && ::GetForegroundWindow() == main; }))
            << "Enter did not close the about box";
        Press({VK_MENU, 'F'});
        Press({'E'});
    }

    const bool ended = ::WaitForSingleObject(started.hProcess, 5000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "FILE > Exit did not end the program";
    // Ended with 1, so the status check below fails as well.
    if (!ended) ::TerminateProcess(started.hProcess, 1);
    // Starts as a failure, so that a status that could not be read does not pass for 0.
    DWORD status = 1;
    ::GetExitCodeProcess(started.hProcess, &status);
    EXPECT_EQ(status, 0u);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
}

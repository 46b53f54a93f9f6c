// A user's hands on the program's windows. A test hands a sequence of steps to
// Drive(), which runs them on a thread of their own, the driver, while the
// test's thread handles the program's messages as the message loop does,
// modal loops (menus, file dialogs, message boxes) included. The steps send
// real input (SendInput: keys, typed text, mouse clicks) and wait for the
// windows and states the input should bring, never for a fixed time.
//
// The input goes in through SendInput, as a keyboard's and a mouse's does:
// under Wine it reaches the window with the focus without a window manager,
// so nothing is posted to windows directly and no X tool is needed.
//
// A wait that runs out fails the test, and the driver then closes every
// dialog still up and cancels any menu, so the test's thread gets out of its
// modal loops and the test ends in seconds.
#pragma once

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/windows/support/SystemWindows.h"

// Thrown by a step that saw something else than it waited for.
class DriverFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Hands {
public:
    // Presses and releases a key; with a modifier (VK_MENU, VK_SHIFT,
    // VK_CONTROL) held around it.
    void Press(WORD key);
    void PressWith(WORD modifier, WORD key);
    // Types the text as characters, whatever the keyboard layout.
    void Type(std::string_view utf8);
    // Alt+`dropDownKey`, then `commandKey`, as letters ('F', 'O').
    void Menu(char dropDownKey, char commandKey);

    // Moves the pointer to the point of the window's client area and clicks
    // the left button there; the middle of the window when no point is given.
    void Click(HWND window);
    void ClickAt(HWND window, POINT client);
    // Presses the left button there and keeps it down until Release; the
    // pointer moves meanwhile with the button held (a drag).
    void HoldAt(HWND window, POINT client);
    void MoveTo(HWND window, POINT client);
    void Release();

    // Waits until `state` holds, up to 5 seconds; fails naming `what`.
    void WaitUntil(const std::function<bool()>& state, std::string_view what);
    // Waits for a shown dialog (class #32770) that `accept` accepts and that is
    // ready for input: enabled and the active window.
    HWND WaitForDialog(const std::function<bool(HWND)>& accept, std::string_view what);
    // Waits until the window is hidden or destroyed.
    void WaitUntilGone(HWND window, std::string_view what);

    // The next common open or save dialog: the name is typed into its name
    // box over whatever it holds, then Enter pressed. Returns what the dialog
    // showed, once it has closed.
    SeenFileDialog TypeFileName(std::string_view name);
    // The next common open or save dialog, cancelled with Esc.
    void CancelFileDialog();
    // The next message box (a dialog without a name box): read, then
    // answered with `key`.
    SeenBox AnswerBox(WORD key = VK_RETURN);

    // Runs `work` on the test's thread and returns when it has run, so that
    // the steps can read the program's state between two inputs.
    void OnGuiThread(const std::function<void()>& work);

private:
    friend void RunDriver(const std::function<void()>&, const std::function<void(Hands&)>&, bool, HANDLE);
    explicit Hands(HWND messenger) : messenger_(messenger) {}
    HWND messenger_;
};

// Runs the steps on the driver while this thread handles messages, and
// returns once they are done and every message they caused has been handled.
void Drive(const std::function<void(Hands&)>& steps);

// Runs the steps on the driver while `work` runs on this thread, and returns
// once both are done: `work` is a message loop of the program's own
// (TApplication::Run), which ends when the steps close the main window, or
// after a failed step, when the driver closes every window.
void DriveWhile(const std::function<void()>& work, const std::function<void(Hands&)>& steps);

// Handles every message waiting for this thread, the way the program's
// message loop does (ProcessMessage, MessageLoop.h), until none is left; a
// WM_QUIT is left waiting for the loop that ends on it.
void HandlePendingMessages();

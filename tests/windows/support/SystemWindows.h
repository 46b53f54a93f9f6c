// What a user sees of the program's windows, read from the system as a screen
// reader would: captions, classes, owners, the stacking order, and the parts
// of a message box. Safe to call from any thread of the process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::string ClassOf(HWND window);
// The caption of a window, or the text of a control, as UTF-8.
std::string TextOf(HWND window);

// The process's visible top-level windows, the topmost first.
std::vector<HWND> ShownTopLevelWindows();
// True when `upper` lies above `lower` in the stacking order.
bool IsAbove(HWND upper, HWND lower);

// The edit box a common open or save dialog takes the file name in; none for
// any other window.
HWND FileNameBoxOf(HWND dialog);
// The visible dialog windows (class #32770) of the process, the topmost first.
std::vector<HWND> ShownDialogs();

// A common open or save dialog as a user reads it.
struct SeenFileDialog {
    std::string caption;
    std::string fileType;  // the file type chosen in its list
    std::string fileName;  // what its name box held when it came up
};
SeenFileDialog ReadFileDialog(HWND dialog);

// A message box as a user reads it.
struct SeenBox {
    std::string className;
    std::string caption;
    std::string text;
    bool hasIcon = false;
    int buttonCount = 0;
    HWND owner = nullptr;
    // The process's other shown windows stacked above the box when it was
    // read, and those below it.
    std::vector<HWND> windowsAbove, windowsBelow;
};
SeenBox ReadBox(HWND box);

// The window with the keyboard focus, on the thread of the foreground window.
HWND KeyboardFocus();

// Whether the thread of `window` is in the system's loop that moves or sizes a
// window by the mouse.
bool MovingOrSizing(HWND window);

// The size of a window's client area, and the window's frame on the screen.
SIZE ClientSizeOf(HWND window);
RECT FrameOf(HWND window);

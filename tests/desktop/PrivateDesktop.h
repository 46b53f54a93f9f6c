// A desktop of the tests' own for what only a window manager shows: a virtual
// X display (Xvfb) on a display number it picks itself, with openbox managing
// its windows. Qt is to start on it after it is up.
#pragma once

#include <string>
#include <sys/types.h>

class PrivateDesktop {
public:
    // Starts the display, with a screen of the given size, and the window
    // manager, and points DISPLAY and QT_QPA_PLATFORM at them; or leaves the
    // environment alone and says why not in Missing().
    explicit PrivateDesktop(int screenWidth = 1280, int screenHeight = 1024);
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;
    // Ends both.
    ~PrivateDesktop();

    // Empty while the desktop runs; otherwise what is missing.
    const std::string& Missing() const { return missing_; }

private:
    bool StartDisplay(int screenWidth, int screenHeight);
    bool StartWindowManager();

    std::string missing_;
    std::string home_;
    pid_t display_ = -1;
    pid_t windowManager_ = -1;
};

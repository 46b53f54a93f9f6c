// What every modal window of the layer, message box or file dialog, runs in.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/BusyCursor.h"

// For as long as it lives: the program's other forms take no input, as the
// box's or dialog's owner, which Windows disables itself, does not; the forms
// that stay on top (fsStayOnTop) do not, so that the modal window, which is
// newer and active, is above them and not hidden behind them; and the normal
// cursor shows while it waits for the user.
class TModalScope {
public:
    explicit TModalScope(HWND owner);
    ~TModalScope();
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;

private:
    static LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam);
    void ModalWindowActivated(HWND modal);

    std::vector<HWND> disabled_;
    std::vector<HWND> keptOnTop_;
    HHOOK hook_ = nullptr;
    TModalScope* outer_ = nullptr;
    TNormalCursor normal_;
};

// The form window a message box belongs to: the active one or, for a moment
// after a file dialog or another box closes and before Windows activates
// its owner again, the one the last modal window was shown over. None when
// neither is shown.
HWND BoxOwner();

// Small types shared by forms, controls, menus and their descriptions. All of
// them are here; no back end adds to them.
#pragma once

#include <functional>
#include <string_view>

// An event: the handler a control, menu item or form runs when it happens.
using TNotifyEvent = std::function<void()>;

enum TColor {
    clBtnFace,    // the system's colour for the face of buttons and dialogs
    clWindowText, // the system's colour for text
    clBlue,
};

// A font as a form description names it. A negative Height is the height of
// the characters in pixels (a positive one is treated the same way).
struct TFontSpec {
    std::string_view Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
};

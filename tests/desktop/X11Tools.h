// What the X server and the window manager say of the program's windows, read
// with the usual X tools (xprop, xwininfo, xdotool) on the display DISPLAY
// names. Windows are named by their X ids (QWidget::winId()).
#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

using XWindow = unsigned long;

// Those of `programs` that are not on the PATH, separated by ", ".
std::string NotOnPath(const std::vector<std::string>& programs);

// The command's standard output, or nothing when it could not run or failed.
std::optional<std::string> ToolOutput(const std::vector<std::string>& command);

// The windows the window manager manages, from the bottom of the stack up.
std::vector<XWindow> StackingOrder();
// True when `upper` is managed and stands above `lower` in the stack.
bool StandsAbove(XWindow upper, XWindow lower);
// The window manager keeps the window above ordinary windows.
bool KeptAbove(XWindow window);
// Mapped and not minimised, so that it can be seen.
bool Viewable(XWindow window);
XWindow ActiveWindow();
// The window and its frame, as the window manager placed them.
QRect FrameGeometry(XWindow window);
// Minimises the window as a user does through the window manager.
void Minimise(XWindow window);
// Brings a minimised window back as a user does from a task bar: the window
// manager restores it and gives it the focus.
void Restore(XWindow window);
// Drags with the mouse, as a user does, from `from` to `to` on the screen.
void Drag(const QPoint& from, const QPoint& to);

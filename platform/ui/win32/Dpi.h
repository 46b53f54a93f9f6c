// Scaling between the designed units of the form descriptions, pixels at 96
// dots per inch, and the pixels of the screen a window is on. The process is
// aware of each screen's own DPI (per-monitor, version 2), so Windows leaves
// the scaling to the program, and the pictures stay sharp at 150 % and 200 %.
#pragma once

#include <windows.h>

// The DPI the forms are designed at: 100 %.
constexpr UINT DesignDpi = 96;

// Asks Windows for per-monitor DPI awareness where it offers it (Windows 10
// 1703 and later), as the program's manifest also does. Called once at start.
void BecomeDpiAware();

// The DPI of the screen the window is on; DesignDpi where Windows cannot say.
UINT DpiOf(HWND window);

// Designed units to pixels at `dpi`, rounded to the nearest.
int ScaledToDpi(int designed, UINT dpi);
RECT ScaledToDpi(const RECT& designed, UINT dpi);

// Grows a client rectangle, in pixels, to the window rectangle that holds it
// with the given frame and, if `menu`, a menu bar, as the frame is drawn at `dpi`.
void AdjustFrameForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);

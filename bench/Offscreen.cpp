// Starts the user interface on Qt's offscreen platform, so that the drawing
// benchmarks run without a display.
#include "bench/Offscreen.h"

#include <stdlib.h>

#include "platform/ui/Application.h"

void StartOffscreenApplication()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QuietPlatformWarnings();
    Application.Initialize();
}

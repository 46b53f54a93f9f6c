#include "bench/Offscreen.h"

#include <chrono>
#include <stdlib.h>

#include "platform/ui/Application.h"

void StartOffscreenApplication()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication::QuietPlatformWarnings();
    Application.Initialize();
}

void ShowPaintable(TForm& form)
{
    form.Show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!form.Showing() && std::chrono::steady_clock::now() < deadline) Application.ProcessMessages();
    Application.ProcessMessages();
}

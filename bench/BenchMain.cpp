// Runs the benchmarks with the user interface on the offscreen platform, so
// that drawing is measured without a display.
#include <benchmark/benchmark.h>

#include "bench/BenchImages.h"
#include "bench/Offscreen.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    StartOffscreenApplication();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application.DestroyForms();
    RemoveScratchFolder();
    return 0;
}

// The speed of the two operations at 6000 x 4000 pixels (or the width and
// height given on the command line), printed as a table:
// each compiled version of the rows on one thread, then the whole grey tone
// and a preview step of the threshold on one thread and on every core. A
// plain program, so that the same source runs natively and, built for the
// browser, under node (kalvosh_row_speed.js), for figures side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>
#include <vector>

#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "imaging/RowStores.h"
#include "imaging/WorkingImages.h"
#include "imaging/fast/RowKernels.h"
#include "platform/graphics/Cores.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/WorkerPool.h"

namespace {

int width = 6000;  // the picture's size
int height = 4000;
constexpr int kRuns = 7;

// The median time of a few runs, in milliseconds.
double MedianMilliseconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Print(const char* what, double milliseconds)
{
    std::printf("%-44s %9.1f ms %8.0f Mpx/s\n", what, milliseconds, width * static_cast<double>(height) / milliseconds / 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    std::vector<std::uint8_t> source(std::size_t{3} * width * height);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    std::vector<std::uint8_t> target(source.size());
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height);
    const std::size_t rowBytes = std::size_t{3} * width;

    std::printf("rows, one thread, %d x %d:\n", width, height);
    for (const RowKernels& version : CompiledRowKernels()) {
        if (!version.supported()) continue;
        char name[64];
        std::snprintf(name, sizeof name, "  %s grey tone", version.name);
        Print(name, MedianMilliseconds([&] {
                  for (int row = 0; row < height; ++row)
                      version.greyTone(source.data() + row * rowBytes, target.data() + row * rowBytes,
                                       grey.data() + static_cast<std::size_t>(width) * row, width, RowStores::Cached);
              }));
        std::snprintf(name, sizeof name, "  %s binarise (preview)", version.name);
        Print(name, MedianMilliseconds([&] {
                  for (int row = 0; row < height; ++row)
                      version.binarisePreview(grey.data() + static_cast<std::size_t>(width) * row, 128,
                                              target.data() + row * rowBytes, width, RowStores::Cached);
              }));
    }

    // The whole operations on the program's pictures, as the commands run them.
    // Opened from a file, as the Open command opens it (in the browser's
    // build, a file of its in-memory file system).
    TPicture original, working, preview;
    TBitmap bitmap = UnfilledBitmap(width, height, pf24bit);
    for (int row = 0; row < height; ++row)
        std::copy_n(source.data() + row * rowBytes, rowBytes, bitmap.ScanLine(row));
    original.Assign(std::move(bitmap));
    const std::string file = (std::filesystem::temp_directory_path() / "kalvosh-row-speed.bmp").string();
    original.SaveToFile(file);
    Print("open", MedianMilliseconds([&] { OpenImage(file, original, working); }));
    std::filesystem::remove(file);
    preview.Assign(UnfilledBitmap(width, height, pf24bit));
    for (const int threads : {1, CoresThisProcessMayUse()}) {
        SetThreadsInUse(threads);
        std::printf("operations, %d thread%s:\n", threads, threads == 1 ? "" : "s");
        Print("  grey tone", MedianMilliseconds([&] { ConvertToGreyTone(original, working); }));
        Print("  threshold preview step", MedianMilliseconds([&] { Binarise(preview, BinariseMode::Preview); }));
    }
    return 0;
}

// The benchmarks' images and files: noise pictures and BMP files made once
// and kept, a scratch folder, and the sizes and thread counts they run at.
#include "bench/BenchImages.h"

#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "imaging/WorkingImages.h"
#include "platform/graphics/Cores.h"
#include "platform/graphics/WorkerPool.h"

namespace {

// The last noise bitmap made: making 300 MB of noise takes longer than copying it.
TBitmap& LastNoise()
{
    static TBitmap last;
    return last;
}

// Xorshift, eight bytes per step, so the same seed gives the same bytes. The + 1 turns seed 0 into
// state 1; a state of zero would stay zero for good.
void FillNoise(std::uint8_t* bytes, std::size_t count, std::uint64_t seed)
{
    std::uint64_t state = seed * 0x9E3779B97F4A7C15u + 1;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(bytes + i, &state, 8);
    }
    // The last count % 8 bytes follow a plain pattern: with count 1001, only byte 1000 is set
    // here, to 131000 mod 256 = 184.
    for (; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131);
}

// Empty until ScratchFolder first succeeds. Removal leaves it set, so no path may be asked for
// after that.
std::string folder;

const std::string& ScratchFolder()
{
    if (folder.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kalvosh-bench-XXXXXX";
        // mkdtemp overwrites the six X's in place. The result is kept only on success, so a failed
        // call leaves the name empty and the next one tries again.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder for the benchmark files");
        folder = pattern;
    }
    return folder;
}

}  // namespace

void ImageSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({1000, 1000})->Args({6000, 4000})->Args({10000, 10000});
}

void ImageSizesOnThreads(benchmark::internal::Benchmark* benchmark)
{
    const int cores = CoresThisProcessMayUse();
    for (const auto& [width, height] : {std::pair{1000, 1000}, std::pair{6000, 4000}, std::pair{10000, 10000}}) {
        benchmark->Args({width, height, 1});
        // On a single core this entry would repeat the one above.
        if (cores > 1)
            benchmark->Args({width, height, cores});
    }
}

void RunsAfterIdle(benchmark::internal::Benchmark* benchmark)
{
    const int cores = CoresThisProcessMayUse();
    for (const auto& [width, height] : {std::pair{6000, 4000}, std::pair{10000, 10000}}) {
        benchmark->Args({width, height, 1});
        if (cores > 1)
            benchmark->Args({width, height, cores});
    }
    // A fixed count of one keeps the library from adding iterations, each with its own pause, to
    // fill its minimum time.
    benchmark->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

void IdlePause(benchmark::State& state)
{
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    state.ResumeTiming();
}

// Needs a benchmark registered with three arguments; ImageSizes gives only two. The old count is
// read before the body replaces it.
BenchmarkThreads::BenchmarkThreads(const benchmark::State& state)
    : count_(static_cast<int>(state.range(2))), before_(ThreadsInUse())
{
    SetThreadsInUse(count_);
}

BenchmarkThreads::~BenchmarkThreads() { SetThreadsInUse(before_); }

int ImageWidth(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int ImageHeight(const benchmark::State& state) { return static_cast<int>(state.range(1)); }
std::int64_t ImagePixels(const benchmark::State& state) { return state.range(0) * state.range(1); }

TBitmap NoiseBitmap(int width, int height)
{
    TBitmap& last = LastNoise();
    if (last.Width() != width || last.Height() != height) {
        // Lets go of the old pixels before the new size is allocated, so this cache never holds
        // two large pictures at once.
        last = TBitmap();
        last.SetPixelFormat(pf24bit);
        last.SetSize(width, height);
        FillNoise(last.Pixels(), static_cast<std::size_t>(last.Stride() * height), 1);
    }
    return last;
}

void FillGreyImage(int width, int height)
{
    GreyImage = GreyBuffer();
    GreyImage = GreyBuffer(width, height);
    // Seeds start at 2, giving each row its own sequence, apart from the bitmap's seed 1.
    for (int row = 0; row < height; ++row)
        FillNoise(GreyImage[row], static_cast<std::size_t>(width), static_cast<std::uint64_t>(row) + 2);
}

const std::string& NoiseBmpFile(int width, int height)
{
    static std::map<std::pair<int, int>, std::string> files;
    std::string& file = files[{width, height}];
    if (file.empty()) {
        const std::string name = NoiseBmpName(width, height);
        TPicture picture;
        picture.Assign(NoiseBitmap(width, height));
        picture.SaveToFile(name);
        // Recorded only after saving returns, so a save that throws is tried again on the next
        // call.
        file = name;
    }
    return file;
}

std::string NoiseBmpName(int width, int height)
{
    // Creates the folder but not the file. Calling this before a fork makes parent and child share
    // one folder.
    return ScratchPath("noise-" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
}

std::string ScratchPath(const std::string& name) { return ScratchFolder() + "/" + name; }

void RemoveScratchFolder()
{
    if (!folder.empty())
        std::filesystem::remove_all(folder);
}

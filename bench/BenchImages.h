// The images and files the benchmarks work on, all made here.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/graphics/Graphics.h"

// Registers the three image sizes as width, height arguments: 1000 x 1000,
// 6000 x 4000 and 10000 x 10000.
void ImageSizes(benchmark::internal::Benchmark* benchmark);

// The same sizes, each on one thread and on every core the process may use,
// as a third argument: /<width>/<height>/<threads>.
void ImageSizesOnThreads(benchmark::internal::Benchmark* benchmark);

// While alive, the operations use the benchmark's third argument as their
// number of threads; the number in use before comes back at the end.
class BenchmarkThreads {
public:
    explicit BenchmarkThreads(const benchmark::State& state);
    ~BenchmarkThreads();
    BenchmarkThreads(const BenchmarkThreads&) = delete;
    BenchmarkThreads& operator=(const BenchmarkThreads&) = delete;
    int Count() const { return count_; }

private:
    int count_;
    int before_;
};

// How a benchmark that pauses between iterations (IdlePause) runs: the large
// sizes alone, each on one thread and on every core, since the small size adds
// nothing; one iteration at a time, five times over, reporting
// their median, since the pause is long and the time after it varies.
void RunsAfterIdle(benchmark::internal::Benchmark* benchmark);

// Waits, with the clock stopped, as long as a user does between two commands:
// long enough for the system to take back memory freed meanwhile (a virtual
// machine hands it to its host after about two seconds), so that the next
// iteration meets its memory as the program does in the window.
void IdlePause(benchmark::State& state);


int ImageWidth(const benchmark::State& state);
int ImageHeight(const benchmark::State& state);
std::int64_t ImagePixels(const benchmark::State& state);

// A 24-bit bitmap of noise, the same pixels for every call with the same size.
TBitmap NoiseBitmap(int width, int height);

// Fills GreyImage, sized width x height, with noise.
void FillGreyImage(int width, int height);

// A BMP file of NoiseBitmap(width, height), written on first use, in the
// benchmarks' own temporary folder.
const std::string& NoiseBmpFile(int width, int height);
// Where NoiseBmpFile puts that file.
std::string NoiseBmpName(int width, int height);

// A path in that folder.
std::string ScratchPath(const std::string& name);

// Removes the folder and everything in it.
void RemoveScratchFolder();

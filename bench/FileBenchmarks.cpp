// Opening and saving against one read and one write of the same file, the
// limits the system itself sets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/BenchImages.h"
#include "imaging/WorkingImages.h"
#include "platform/graphics/WorkerPool.h"

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& fileName)
{
    struct stat status {};
    ::stat(fileName.c_str(), &status);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size), 1);
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(bytes.size()))
        bytes.clear();
    return bytes;
}

void BM_ReadFileBaseline(benchmark::State& state)
{
    const std::string& fileName = NoiseBmpFile(ImageWidth(state), ImageHeight(state));
    std::vector<std::uint8_t> buffer = FileBytes(fileName);
    for (auto _ : state) {
        const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        if (got != static_cast<ssize_t>(buffer.size())) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}

void BM_WriteFileBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = FileBytes(NoiseBmpFile(ImageWidth(state), ImageHeight(state)));
    const std::string fileName = ScratchPath("written.bmp");
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(fileName.c_str());
        state.ResumeTiming();
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (written != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("short write");
            break;
        }
    }
    ::unlink(fileName.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Creates `fileName` with `bytes` and flushes it to disk.
bool WriteFlushed(const std::string& fileName, const std::vector<std::uint8_t>& bytes)
{
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && flushed;
}

// Replacing an existing file so that a crash leaves one of the two whole,
// done plainly: one write to a new file, a flush to disk, and a rename over
// the old file, whose blocks the file system then frees. Saving does the same
// work, and overlaps the flush with the writing.
void BM_ReplaceFileBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = FileBytes(NoiseBmpFile(ImageWidth(state), ImageHeight(state)));
    const std::string fileName = ScratchPath("replaced.bmp");
    const std::string temporary = ScratchPath("replacing.bmp");
    ::unlink(temporary.c_str());
    ::unlink(fileName.c_str());
    if (!WriteFlushed(fileName, bytes))
        state.SkipWithError("cannot write the file to replace");
    for (auto _ : state) {
        if (!WriteFlushed(temporary, bytes) || ::rename(temporary.c_str(), fileName.c_str()) != 0) {
            state.SkipWithError("cannot replace the file");
            break;
        }
    }
    ::unlink(temporary.c_str());
    ::unlink(fileName.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// What fresh memory costs: a new block of one 24-bit picture's bytes, what
// opening fills (the working picture shares the original's pixels, and the
// grey buffer is first written by Grey Tone), is mapped, touched once in bands
// from as many threads as opening uses, and given back. Most of it is the
// system finding and zeroing the pages.
void TouchFreshMemory(benchmark::State& state, bool afterIdle)
{
    const BenchmarkThreads threads(state);
    const auto bytes = static_cast<std::size_t>(3 * ImagePixels(state));
    const int bands = threads.Count();
    const auto pages = static_cast<int>(bytes / 4096);
    for (auto _ : state) {
        if (afterIdle)
            IdlePause(state);
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            state.SkipWithError("cannot map the memory");
            break;
        }
        ::madvise(block, bytes, MADV_HUGEPAGE);  // as large pictures ask
        auto* memory = static_cast<std::uint8_t*>(block);
        RunInBands(pages, bands, [&](int firstPage, int lastPage) {
            const std::size_t first = std::size_t{4096} * static_cast<std::size_t>(firstPage);
            const std::size_t last = lastPage == pages ? bytes : std::size_t{4096} * static_cast<std::size_t>(lastPage);
            std::memset(memory + first, 1, last - first);
        });
        benchmark::ClobberMemory();
        ::munmap(block, bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_FreshMemoryBaseline(benchmark::State& state) { TouchFreshMemory(state, false); }
// The same after a pause, as the window meets fresh memory.
void BM_FreshMemoryAfterIdle(benchmark::State& state) { TouchFreshMemory(state, true); }

// Opening as the Open command does, the previous image held until the new one
// is whole and then released, back to back or after a pause.
void OpenRepeatedly(benchmark::State& state, bool afterIdle)
{
    const BenchmarkThreads threads(state);
    const std::string& fileName = NoiseBmpFile(ImageWidth(state), ImageHeight(state));
    TPicture original;
    TPicture working;
    for (auto _ : state) {
        if (afterIdle)
            IdlePause(state);
        OpenImage(fileName, original, working);
    }
    GreyImage = GreyBuffer();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(fileName)));
}

void BM_OpenImage(benchmark::State& state) { OpenRepeatedly(state, false); }
void BM_OpenImageAfterIdle(benchmark::State& state) { OpenRepeatedly(state, true); }

void BM_SaveImage(benchmark::State& state)
{
    TPicture working;
    working.Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    const std::string fileName = ScratchPath("saved.bmp");
    working.SaveToFile(fileName);
    for (auto _ : state)
        working.SaveToFile(fileName);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(fileName)));
    ::unlink(fileName.c_str());
}

}  // namespace

BENCHMARK(BM_ReadFileBaseline)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBaseline)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceFileBaseline)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshMemoryBaseline)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshMemoryAfterIdle)->Apply(RunsAfterIdle)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenImage)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenImageAfterIdle)->Apply(RunsAfterIdle)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveImage)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

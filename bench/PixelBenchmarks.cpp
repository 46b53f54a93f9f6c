// The two pixel operations against memcpy and a streamed-store copy, the
// machine's limits for moving bytes, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <cstring>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "bench/BenchImages.h"
#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "imaging/WorkingImages.h"
#include "platform/graphics/PixelStorage.h"
#include "platform/graphics/WorkerPool.h"

namespace {

// The two blocks a copy baseline moves bytes between: the same kind of memory
// as the pictures' pixels, both already touched.
struct CopyBlocks {
    explicit CopyBlocks(std::int64_t size) : bytes(size), source(AllocatePixels(size)), target(AllocatePixels(size))
    {
        std::memset(source.get(), 1, static_cast<std::size_t>(size));
        std::memset(target.get(), 2, static_cast<std::size_t>(size));
    }
    std::int64_t bytes;
    PixelStorage source;
    PixelStorage target;
};

void BM_MemcpyBaseline(benchmark::State& state)
{
    const CopyBlocks blocks(3 * ImagePixels(state));
    const std::int64_t bytes = blocks.bytes;
    const std::uint8_t* source = blocks.source.get();
    std::uint8_t* target = blocks.target.get();
    for (auto _ : state) {
        std::memcpy(target, source, static_cast<std::size_t>(bytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 6 * ImagePixels(state));
}

// Copies with streamed stores, whole cache lines straight to memory without
// reading them in first, as the operations write large pictures. Both blocks
// come from malloc, so they start on 16 bytes.
void StreamedCopy(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes)
{
#if defined(__x86_64__)
    std::size_t done = 0;
    for (; done + 64 <= bytes; done += 64) {
        const auto* in = reinterpret_cast<const __m128i*>(from + done);
        auto* out = reinterpret_cast<__m128i*>(to + done);
        const __m128i a = _mm_load_si128(in), b = _mm_load_si128(in + 1);
        const __m128i c = _mm_load_si128(in + 2), d = _mm_load_si128(in + 3);
        _mm_stream_si128(out, a);
        _mm_stream_si128(out + 1, b);
        _mm_stream_si128(out + 2, c);
        _mm_stream_si128(out + 3, d);
    }
    _mm_sfence();
    std::memcpy(to + done, from + done, bytes - done);
#else
    std::memcpy(to, from, bytes);
#endif
}

// The same bytes copied with streamed stores: on a machine whose memcpy reads
// each target line in before writing it, the true limit for moving bytes.
void BM_StreamedCopyBaseline(benchmark::State& state)
{
    const CopyBlocks blocks(3 * ImagePixels(state));
    const std::int64_t bytes = blocks.bytes;
    const std::uint8_t* source = blocks.source.get();
    std::uint8_t* target = blocks.target.get();
    for (auto _ : state) {
        StreamedCopy(source, target, static_cast<std::size_t>(bytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 6 * ImagePixels(state));
}

// The same bytes moved by as many threads as the operations use: the
// machine's limit on that many cores. Each thread copies one band.
void BM_MemcpyParallelBaseline(benchmark::State& state)
{
    const BenchmarkThreads threads(state);
    const CopyBlocks blocks(3 * ImagePixels(state));
    const std::int64_t bytes = blocks.bytes;
    const std::uint8_t* source = blocks.source.get();
    std::uint8_t* target = blocks.target.get();
    const int bands = threads.Count();
    // Bands of whole cache lines, as a picture's bands are whole rows.
    const int lines = static_cast<int>(bytes / 64);
    for (auto _ : state) {
        RunInBands(lines, bands, [&](int firstLine, int lastLine) {
            const std::int64_t first = std::int64_t{64} * firstLine;
            const std::int64_t last = lastLine == lines ? bytes : std::int64_t{64} * lastLine;
            std::memcpy(target + first, source + first, static_cast<std::size_t>(last - first));
        });
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 6 * ImagePixels(state));
}

void BM_GreyTone(benchmark::State& state)
{
    const BenchmarkThreads threads(state);
    TPicture original;
    TPicture working;
    original.Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    working.Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    working.Bitmap().OwnPixels();  // not shared with the noise, as after a first Grey Tone
    FillGreyImage(ImageWidth(state), ImageHeight(state));
    for (auto _ : state) {
        ConvertToGreyTone(original, working);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 7 * ImagePixels(state));
}

void RunBinarise(benchmark::State& state, BinariseMode mode)
{
    const BenchmarkThreads threads(state);
    TPicture target;
    target.Assign(NoiseBitmap(ImageWidth(state), ImageHeight(state)));
    target.Bitmap().OwnPixels();  // not shared with the noise, as the preview's are not
    FillGreyImage(ImageWidth(state), ImageHeight(state));
    ThresholdValue = 128;
    for (auto _ : state) {
        Binarise(target, mode);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 4 * ImagePixels(state));
}

void BM_BinarisePreview(benchmark::State& state) { RunBinarise(state, BinariseMode::Preview); }
void BM_BinariseCommit(benchmark::State& state) { RunBinarise(state, BinariseMode::Commit); }

}  // namespace

BENCHMARK(BM_MemcpyBaseline)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamedCopyBaseline)->Apply(ImageSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyParallelBaseline)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreyTone)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinarisePreview)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinariseCommit)->Apply(ImageSizesOnThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

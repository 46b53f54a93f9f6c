#include "imaging/PixelRows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "imaging/PixelRowVariants.h"

// The loops are written once and compiled once per instruction set: the
// baseline x86-64 set has no byte shuffle, so three-byte pixels vectorise only
// from SSSE3 on. Each version is the same source, so they give the same bytes.
#define KALVOSH_INLINE [[gnu::always_inline]] inline

namespace {

// Two passes: the levels first, then each level into its pixel's three bytes.
// Each pass vectorises with fewer shuffles than the two together, and the
// second reads the grey row back from the first-level cache.
KALVOSH_INLINE void GreyToneLoop(const std::uint8_t* __restrict source, std::uint8_t* __restrict target,
                                 std::uint8_t* __restrict grey, int width)
{
    for (int col = 0; col < width; ++col) {
        // 16 bits hold any sum of three bytes, and keep the vectors wide.
        const auto sum = static_cast<std::uint16_t>(source[3 * col] + source[3 * col + 1] + source[3 * col + 2]);
        grey[col] = static_cast<std::uint8_t>(sum / 3);
    }
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = grey[col];
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
    }
}

// The threshold as a byte comparison: a level is white when it is at or above
// `lowestWhite`, and `allBlack` holds for thresholds above every level.
struct ByteThreshold {
    std::uint8_t lowestWhite;
    bool allBlack;
};

KALVOSH_INLINE ByteThreshold ToByteThreshold(std::int32_t threshold)
{
    if (threshold <= 0)
        return {0, false};
    if (threshold > 255)
        return {255, true};
    return {static_cast<std::uint8_t>(threshold), false};
}

// Comparing bytes with bytes keeps 16 or 32 pixels in one vector. With
// kStoreBack each result also replaces the level it came from.
template <bool kStoreBack, class Level>
KALVOSH_INLINE void BinariseLoop(Level* __restrict grey, std::int32_t threshold, std::uint8_t* __restrict target,
                                 int width)
{
    const auto [lowestWhite, allBlack] = ToByteThreshold(threshold);
    const std::uint8_t white = allBlack ? 0 : 255;
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = grey[col] >= lowestWhite ? white : 0;
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
        if constexpr (kStoreBack)
            grey[col] = level;
    }
}

constexpr int kCacheLine = 64;
// A streamed row is built in blocks of this many pixels (six whole cache
// lines), each written out before the next is built: longer blocks leave
// reading and writing memory to take turns instead of overlapping.
constexpr int kStagedPixels = 128;

// The first pixel whose bytes start a cache line: pixels are three bytes and
// lines 64, so one of any 64 pixels in a row does.
KALVOSH_INLINE int FirstLineAlignedPixel(const std::uint8_t* target, int width)
{
    int pixel = 0;
    while (pixel < width && reinterpret_cast<std::uintptr_t>(target + 3 * pixel) % kCacheLine != 0)
        ++pixel;
    return pixel;
}

// Copies whole cache lines (`bytes` a multiple of 64) from the staging block
// to a line-aligned target around the cache, in the widest stores the
// instruction set has.
using StreamLinesFunction = void (*)(const std::uint8_t* staged, std::uint8_t* target, int bytes);

#if defined(__x86_64__)
#define KALVOSH_STREAM_LINES(Suffix, Target, Vector, Load, Stream)                                                     \
    [[gnu::target(Target)]] void StreamLines##Suffix(const std::uint8_t* staged, std::uint8_t* target,                 \
                                                     int bytes)                                                        \
    {                                                                                                                  \
        for (int offset = 0; offset < bytes; offset += static_cast<int>(sizeof(Vector)))                               \
            Stream(reinterpret_cast<Vector*>(target + offset),                                                         \
                   Load(reinterpret_cast<const Vector*>(staged + offset)));                                            \
    }
// SSE2 is part of every x86-64.
KALVOSH_STREAM_LINES(Baseline, "sse2", __m128i, _mm_load_si128, _mm_stream_si128)
KALVOSH_STREAM_LINES(Avx, "avx", __m256i, _mm256_load_si256, _mm256_stream_si256)
KALVOSH_STREAM_LINES(Avx512, "avx512f", __m512i, _mm512_load_si512, _mm512_stream_si512)
#else
void StreamLinesBaseline(const std::uint8_t* staged, std::uint8_t* target, int bytes)
{
    std::memcpy(target, staged, static_cast<std::size_t>(bytes));
}
#endif

// Runs `writePixels(first, count, out)`, which writes the three bytes of
// pixels first .. first + count - 1 to `out`, over a row of `width` pixels.
// Streamed, the pixels before the first whole line go straight to the target
// and the rest through a staging block.
template <StreamLinesFunction kStreamLines, class WritePixels>
KALVOSH_INLINE void WriteRow(std::uint8_t* target, int width, RowStores stores, WritePixels writePixels)
{
    if (stores == RowStores::Cached) {
        writePixels(0, width, target);
        return;
    }
    const int head = FirstLineAlignedPixel(target, width);
    writePixels(0, head, target);
    alignas(kCacheLine) std::uint8_t staged[3 * kStagedPixels];
    int first = head;
    for (; first + kStagedPixels <= width; first += kStagedPixels) {
        writePixels(first, kStagedPixels, staged);
        kStreamLines(staged, target + 3 * first, 3 * kStagedPixels);
    }
    const int bytes = 3 * (width - first);
    const int lineBytes = bytes - bytes % kCacheLine;
    writePixels(first, width - first, staged);
    kStreamLines(staged, target + 3 * first, lineBytes);
    std::memcpy(target + 3 * first + lineBytes, staged + lineBytes, static_cast<std::size_t>(bytes - lineBytes));
}

// The loops above, over a whole row in either store mode. The lambdas must be
// inlined to be compiled for the instruction set of the version they are in.
#define KALVOSH_INLINE_LAMBDA __attribute__((always_inline))

template <StreamLinesFunction kStreamLines>
KALVOSH_INLINE void GreyToneRowLoop(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                                    RowStores stores)
{
    WriteRow<kStreamLines>(target, width, stores, [=](int first, int count, std::uint8_t* out) KALVOSH_INLINE_LAMBDA {
        GreyToneLoop(source + 3 * first, out, grey + first, count);
    });
}

template <bool kStoreBack, StreamLinesFunction kStreamLines, class Level>
KALVOSH_INLINE void BinariseRowLoop(Level* grey, std::int32_t threshold, std::uint8_t* target, int width,
                                    RowStores stores)
{
    WriteRow<kStreamLines>(target, width, stores, [=](int first, int count, std::uint8_t* out) KALVOSH_INLINE_LAMBDA {
        // Asking for the next block's levels now keeps reads going while the
        // block is written out, which measured faster than leaving it to the
        // processor.
        for (int ahead = first + count; ahead < std::min(first + 2 * count, width); ahead += kCacheLine)
            __builtin_prefetch(grey + ahead, kStoreBack ? 1 : 0);
        BinariseLoop<kStoreBack>(grey + first, threshold, out, count);
    });
}

bool Always() { return true; }

// The row functions of one compiled version, `Attributes` naming its
// instruction set and `Stream` its line-streaming function.
#define KALVOSH_GREY_TONE_VARIANT(Suffix, Attributes, Stream)                                                          \
    Attributes void GreyTone##Suffix(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,  \
                                     RowStores stores)                                                                 \
    {                                                                                                                  \
        GreyToneRowLoop<StreamLines##Stream>(source, target, grey, width, stores);                                     \
    }
#define KALVOSH_BINARISE_VARIANT(Suffix, Attributes, Stream)                                                           \
    Attributes void Binarise##Suffix(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target,           \
                                     int width, RowStores stores)                                                      \
    {                                                                                                                  \
        BinariseRowLoop<false, StreamLines##Stream>(grey, threshold, target, width, stores);                           \
    }                                                                                                                  \
    Attributes void BinariseInPlace##Suffix(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target,          \
                                            int width, RowStores stores)                                               \
    {                                                                                                                  \
        BinariseRowLoop<true, StreamLines##Stream>(grey, threshold, target, width, stores);                            \
    }
#define KALVOSH_ROW_VARIANT(Suffix, Attributes, Stream)                                                                \
    KALVOSH_GREY_TONE_VARIANT(Suffix, Attributes, Stream)                                                              \
    KALVOSH_BINARISE_VARIANT(Suffix, Attributes, Stream)

KALVOSH_ROW_VARIANT(Portable, , Baseline)

#if defined(__x86_64__)
KALVOSH_ROW_VARIANT(Ssse3, [[gnu::target("ssse3")]], Baseline)
KALVOSH_ROW_VARIANT(Avx2, [[gnu::target("avx2")]], Avx)
// GCC otherwise keeps to 256-bit vectors even with AVX-512 enabled; clang
// takes no vector-width setting in a target attribute.
#if defined(__clang__)
#define KALVOSH_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi"
#else
#define KALVOSH_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,prefer-vector-width=512"
#endif
KALVOSH_GREY_TONE_VARIANT(Avx512, [[gnu::target(KALVOSH_AVX512_TARGET)]], Avx512)

// With a byte permute across the whole vector, 64 levels spread over three
// whole cache lines in three steps and go straight to memory. Written by hand
// because the compiler spreads them with twice as many permutes, which makes
// the streamed loop wait on them instead of on memory.
template <bool kStoreBack, class Level>
[[gnu::target(KALVOSH_AVX512_TARGET)]] void BinariseStreamedAvx512(Level* grey, std::int32_t threshold,
                                                                   std::uint8_t* target, int width)
{
    // Byte j of line k of a group of 64 pixels belongs to pixel (64k + j) / 3.
    alignas(kCacheLine) static constexpr auto kSpread = [] {
        std::array<std::array<std::uint8_t, kCacheLine>, 3> spread{};
        for (int line = 0; line < 3; ++line)
            for (int byte = 0; byte < kCacheLine; ++byte)
                spread[line][byte] = static_cast<std::uint8_t>((kCacheLine * line + byte) / 3);
        return spread;
    }();
    const __m512i spread0 = _mm512_load_si512(kSpread[0].data());
    const __m512i spread1 = _mm512_load_si512(kSpread[1].data());
    const __m512i spread2 = _mm512_load_si512(kSpread[2].data());
    const auto [lowestWhite, allBlack] = ToByteThreshold(threshold);
    const __m512i lowest = _mm512_set1_epi8(static_cast<char>(lowestWhite));
    const __m512i white = _mm512_set1_epi8(static_cast<char>(allBlack ? 0 : 255));

    // Levels this far ahead are asked for early, as in the staged loops.
    constexpr int kPrefetchPixels = 512;
    const int head = FirstLineAlignedPixel(target, width);
    BinariseLoop<kStoreBack>(grey, threshold, target, head);
    int col = head;
    for (; col + 64 <= width; col += 64) {
        if (col + kPrefetchPixels < width)
            __builtin_prefetch(grey + col + kPrefetchPixels);
        const __m512i levels = _mm512_loadu_si512(grey + col);
        const __m512i binary = _mm512_maskz_mov_epi8(_mm512_cmpge_epu8_mask(levels, lowest), white);
        auto* lines = reinterpret_cast<__m512i*>(target + 3 * col);
        _mm512_stream_si512(lines, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, spread0, binary));
        _mm512_stream_si512(lines + 1, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, spread1, binary));
        _mm512_stream_si512(lines + 2, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, spread2, binary));
        if constexpr (kStoreBack)
            _mm512_storeu_si512(grey + col, binary);
    }
    BinariseLoop<kStoreBack>(grey + col, threshold, target + 3 * col, width - col);
}

template <bool kStoreBack, class Level>
[[gnu::target(KALVOSH_AVX512_TARGET)]] void BinariseRowAvx512(Level* grey, std::int32_t threshold,
                                                              std::uint8_t* target, int width, RowStores stores)
{
    if (stores == RowStores::Streamed)
        BinariseStreamedAvx512<kStoreBack>(grey, threshold, target, width);
    else
        BinariseLoop<kStoreBack>(grey, threshold, target, width);
}
bool HasSsse3() { return __builtin_cpu_supports("ssse3"); }
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
bool HasAvx512()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}
#endif

constexpr PixelRowVariant kVariants[] = {
    {"portable", Always, GreyTonePortable, BinarisePortable, BinariseInPlacePortable},
#if defined(__x86_64__)
    {"ssse3", HasSsse3, GreyToneSsse3, BinariseSsse3, BinariseInPlaceSsse3},
    {"avx2", HasAvx2, GreyToneAvx2, BinariseAvx2, BinariseInPlaceAvx2},
    {"avx512", HasAvx512, GreyToneAvx512, BinariseRowAvx512<false, const std::uint8_t>,
     BinariseRowAvx512<true, std::uint8_t>},
#endif
};

const PixelRowVariant& Best()
{
    static const PixelRowVariant& best = []() -> const PixelRowVariant& {
        for (auto it = std::rbegin(kVariants); it != std::rend(kVariants); ++it)
            if (it->supported())
                return *it;
        return kVariants[0];
    }();
    return best;
}

}  // namespace

std::span<const PixelRowVariant> PixelRowVariants() { return kVariants; }

RowStores RowStoresFor(std::int64_t targetBytes)
{
#if defined(__x86_64__)
    // Past a few megabytes little of a target is still cached when it is next
    // read, and drawing reads only a control's worth of it: streaming spares
    // the memory traffic of filling the cache with it.
    constexpr std::int64_t kStreamedFrom = std::int64_t{8} << 20;
    return targetBytes >= kStreamedFrom ? RowStores::Streamed : RowStores::Cached;
#else
    (void)targetBytes;  // no streaming stores to use
    return RowStores::Cached;
#endif
}

void FinishRowStores(RowStores stores)
{
#if defined(__x86_64__)
    if (stores == RowStores::Streamed)
        _mm_sfence();
#else
    (void)stores;
#endif
}

void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width, RowStores stores)
{
    Best().greyTone(source, target, grey, width, stores);
}

void BinariseRow(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                 RowStores stores)
{
    Best().binarise(grey, threshold, target, width, stores);
}

void BinariseRowInPlace(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                        RowStores stores)
{
    Best().binariseInPlace(grey, threshold, target, width, stores);
}

// The AVX-512 version. The grey tone is the loops of RowLoops.h compiled for
// AVX-512; the binarisation of large targets is written by hand.
#include "imaging/fast/Avx512Rows.h"

#if defined(__x86_64__)

#include <array>

#include "imaging/fast/RowLoops.h"

// GCC otherwise keeps to 256-bit vectors even with AVX-512 enabled; clang
// takes no vector-width setting in a target attribute.
#if defined(__clang__)
#define KALVOSH_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi"
#else
#define KALVOSH_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,prefer-vector-width=512"
#endif

namespace {

// With a byte permute across the whole vector, 64 levels spread over three
// whole cache lines in three steps and go straight to memory. Written by hand
// because the compiler spreads them with twice as many permutes, which makes
// the streamed loop wait on them instead of on memory.
template <bool kCommit, class Level>
[[gnu::target(KALVOSH_AVX512_TARGET)]] void BinariseStreamed(Level* grey, std::int32_t threshold,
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
    const ByteThreshold byteThreshold = ToByteThreshold(threshold);
    const __m512i lowest = _mm512_set1_epi8(static_cast<char>(byteThreshold.lowestWhite));
    const __m512i white = _mm512_set1_epi8(static_cast<char>(byteThreshold.white));

    // Levels this far ahead are asked for early, as in the staged loops.
    constexpr int kPrefetchPixels = 512;
    const int head = FirstLineAlignedPixel(target, width);
    BinariseLoop<kCommit>(grey, threshold, target, head);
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
        if constexpr (kCommit)
            _mm512_storeu_si512(grey + col, binary);
    }
    BinariseLoop<kCommit>(grey + col, threshold, target + 3 * col, width - col);
}

}  // namespace

bool HasAvx512()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}

[[gnu::target(KALVOSH_AVX512_TARGET)]] void GreyToneAvx512(const std::uint8_t* source, std::uint8_t* target,
                                                           std::uint8_t* grey, int width, RowStores stores)
{
    GreyToneRowLoop<StreamLinesAvx512>(source, target, grey, width, stores);
}

[[gnu::target(KALVOSH_AVX512_TARGET)]] void BinarisePreviewAvx512(const std::uint8_t* grey, std::int32_t threshold,
                                                                  std::uint8_t* target, int width, RowStores stores)
{
    if (stores == RowStores::Streamed)
        BinariseStreamed<false>(grey, threshold, target, width);
    else
        BinariseLoop<false>(grey, threshold, target, width);
}

[[gnu::target(KALVOSH_AVX512_TARGET)]] void BinariseCommitAvx512(std::uint8_t* grey, std::int32_t threshold,
                                                                 std::uint8_t* target, int width, RowStores stores)
{
    if (stores == RowStores::Streamed)
        BinariseStreamed<true>(grey, threshold, target, width);
    else
        BinariseLoop<true>(grey, threshold, target, width);
}

#endif

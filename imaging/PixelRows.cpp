#include "imaging/PixelRows.h"

#include <iterator>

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

bool Always() { return true; }

#define KALVOSH_ROW_VARIANT(Suffix, Target)                                                                    \
    [[gnu::target(Target)]] void GreyTone##Suffix(const std::uint8_t* source, std::uint8_t* target,          \
                                                  std::uint8_t* grey, int width)                             \
    {                                                                                                          \
        GreyToneLoop(source, target, grey, width);                                                            \
    }                                                                                                          \
    [[gnu::target(Target)]] void Binarise##Suffix(const std::uint8_t* grey, std::int32_t threshold,          \
                                                  std::uint8_t* target, int width)                           \
    {                                                                                                          \
        BinariseLoop<false>(grey, threshold, target, width);                                                   \
    }                                                                                                          \
    [[gnu::target(Target)]] void BinariseInPlace##Suffix(std::uint8_t* grey, std::int32_t threshold,         \
                                                         std::uint8_t* target, int width)                    \
    {                                                                                                          \
        BinariseLoop<true>(grey, threshold, target, width);                                                    \
    }

void GreyTonePortable(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width)
{
    GreyToneLoop(source, target, grey, width);
}
void BinarisePortable(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width)
{
    BinariseLoop<false>(grey, threshold, target, width);
}
void BinariseInPlacePortable(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width)
{
    BinariseLoop<true>(grey, threshold, target, width);
}

#if defined(__x86_64__)
KALVOSH_ROW_VARIANT(Ssse3, "ssse3")
KALVOSH_ROW_VARIANT(Avx2, "avx2")
// GCC otherwise keeps to 256-bit vectors even with AVX-512 enabled; clang
// takes no vector-width setting in a target attribute.
#if defined(__clang__)
KALVOSH_ROW_VARIANT(Avx512, "avx512f,avx512bw,avx512vl,avx512vbmi")
#else
KALVOSH_ROW_VARIANT(Avx512, "avx512f,avx512bw,avx512vl,avx512vbmi,prefer-vector-width=512")
#endif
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
    {"avx512", HasAvx512, GreyToneAvx512, BinariseAvx512, BinariseInPlaceAvx512},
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

void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width)
{
    Best().greyTone(source, target, grey, width);
}

void BinariseRow(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width)
{
    Best().binarise(grey, threshold, target, width);
}

void BinariseRowInPlace(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width)
{
    Best().binariseInPlace(grey, threshold, target, width);
}

// The compiled versions of the row functions. The portable version is the
// plain loops of PlainRows.h; each x86 version is the loops of RowLoops.h,
// compiled for its instruction set by the attribute on its functions (the
// AVX-512 version is in Avx512Rows.cpp).
#include "imaging/fast/RowKernels.h"

#include <iterator>

#include "imaging/PlainRows.h"
#include "imaging/fast/Avx512Rows.h"
#include "imaging/fast/RowLoops.h"
#include "imaging/fast/WasmSimdRows.h"

namespace {

// The plain loops over the rules: the version for processors other than
// x86-64. It writes with ordinary stores whatever it is asked.
void GreyTonePortable(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width, RowStores)
{
    GreyTonePlainRow(source, target, grey, width);
}

void BinarisePreviewPortable(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                             RowStores)
{
    // Without `commit` the plain row only reads the grey row.
    BinarisePlainRow(const_cast<std::uint8_t*>(grey), threshold, target, width, false);
}

void BinariseCommitPortable(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, RowStores)
{
    BinarisePlainRow(grey, threshold, target, width, true);
}

bool Always() { return true; }

#if defined(__x86_64__) || defined(__i386__)
// The baseline x86-64 set has no byte shuffle, so three-byte pixels vectorise
// only from SSSE3 on; on 32-bit x86 too, whose Windows 10 needs SSE2. AVX-512
// is left to x86-64.
bool HasSsse3() { return __builtin_cpu_supports("ssse3"); }

[[gnu::target("ssse3")]] void GreyToneSsse3(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey,
                                            int width, RowStores stores)
{
    GreyToneRowLoop<StreamLinesSse2>(source, target, grey, width, stores);
}

[[gnu::target("ssse3")]] void BinarisePreviewSsse3(const std::uint8_t* grey, std::int32_t threshold,
                                                   std::uint8_t* target, int width, RowStores stores)
{
    BinariseRowLoop<false, StreamLinesSse2>(grey, threshold, target, width, stores);
}

[[gnu::target("ssse3")]] void BinariseCommitSsse3(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target,
                                                  int width, RowStores stores)
{
    BinariseRowLoop<true, StreamLinesSse2>(grey, threshold, target, width, stores);
}

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

[[gnu::target("avx2")]] void GreyToneAvx2(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey,
                                          int width, RowStores stores)
{
    GreyToneRowLoop<StreamLinesAvx>(source, target, grey, width, stores);
}

[[gnu::target("avx2")]] void BinarisePreviewAvx2(const std::uint8_t* grey, std::int32_t threshold,
                                                 std::uint8_t* target, int width, RowStores stores)
{
    BinariseRowLoop<false, StreamLinesAvx>(grey, threshold, target, width, stores);
}

[[gnu::target("avx2")]] void BinariseCommitAvx2(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target,
                                                int width, RowStores stores)
{
    BinariseRowLoop<true, StreamLinesAvx>(grey, threshold, target, width, stores);
}
#endif

constexpr RowKernels kVersions[] = {
    {"portable", Always, GreyTonePortable, BinarisePreviewPortable, BinariseCommitPortable},
#if defined(__x86_64__) || defined(__i386__)
    {"ssse3", HasSsse3, GreyToneSsse3, BinarisePreviewSsse3, BinariseCommitSsse3},
    {"avx2", HasAvx2, GreyToneAvx2, BinarisePreviewAvx2, BinariseCommitAvx2},
#endif
#if defined(__x86_64__)
    {"avx512", HasAvx512, GreyToneAvx512, BinarisePreviewAvx512, BinariseCommitAvx512},
#endif
#if defined(__EMSCRIPTEN__)
    // Every browser that runs the page has the 128-bit vectors.
    {"wasm_simd128", Always, GreyToneWasmSimd, BinarisePreviewWasmSimd, BinariseCommitWasmSimd},
#endif
};

}  // namespace

std::span<const RowKernels> CompiledRowKernels() { return kVersions; }

const RowKernels& BestRowKernels()
{
    static const RowKernels& best = []() -> const RowKernels& {
        for (auto version = std::rbegin(kVersions); version != std::rend(kVersions); ++version)
            if (version->supported())
                return *version;
        return kVersions[0];
    }();
    return best;
}

// The row functions in WebAssembly's 128-bit vectors (wasm_simd128.h),
// sixteen pixels at a time: the compiler does not vectorise the three-byte
// pixels of RowLoops.h for WebAssembly, so the byte shuffles are written out.
// Compiled with -msimd128 (imaging/CMakeLists.txt). WebAssembly has no
// stores that pass the cache by, so a streamed row is written like any other.
#include "imaging/fast/WasmSimdRows.h"

#if defined(__EMSCRIPTEN__)

#include <wasm_simd128.h>

#include "imaging/fast/RowLoops.h"

namespace {

constexpr int kVectorPixels = 16;

// One byte of every pixel of 48 bytes (16 pixels): `kByte` 0 is blue, 1
// green, 2 red. Two shuffles: the bytes of the first two vectors, then the
// last vector's.
template <int kByte>
v128_t EveryThirdByte(v128_t a, v128_t b, v128_t c)
{
    // Bytes kByte, kByte + 3, ... of a and b, which hold 32 of the 48.
    constexpr int n = kByte == 0 ? 11 : (kByte == 1 ? 11 : 10);  // how many of them lie in a and b
    const v128_t ab = wasm_i8x16_shuffle(a, b, kByte, kByte + 3, kByte + 6, kByte + 9, kByte + 12,
                                         (kByte + 15) % 32, (kByte + 18) % 32, (kByte + 21) % 32, (kByte + 24) % 32,
                                         (kByte + 27) % 32, (kByte + 30) % 32, 0, 0, 0, 0, 0);
    // The rest come from c, whose byte 0 is byte 32 of the 48.
    if constexpr (n == 11) {
        constexpr int first = 33 + kByte - 32;  // in c: bytes 33 + kByte.. minus 32
        return wasm_i8x16_shuffle(ab, c, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16 + first, 16 + first + 3,
                                  16 + first + 6, 16 + first + 9, 16 + first + 12);
    } else {
        // Red: bytes 2, 5, ... 29 lie in a and b (10 of them), 32, 35, ... 47 in c.
        return wasm_i8x16_shuffle(ab, c, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 19, 22, 25, 28, 31);
    }
}

// Each of 16 levels into the three bytes of its pixel, 48 bytes at `out`.
inline void StoreAsPixels(v128_t levels, std::uint8_t* out)
{
    wasm_v128_store(out, wasm_i8x16_shuffle(levels, levels, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5));
    wasm_v128_store(out + 16, wasm_i8x16_shuffle(levels, levels, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10));
    wasm_v128_store(out + 32,
                    wasm_i8x16_shuffle(levels, levels, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15));
}

// floor(sum / 3) for sums of three bytes (at most 765), exactly: the sum
// times 43691 (2^17 / 3, rounded up), shifted down by 17, in 32-bit lanes.
inline v128_t ThirdOf(v128_t sums)
{
    const v128_t factor = wasm_u16x8_splat(43691);
    const v128_t low = wasm_u32x4_shr(wasm_u32x4_extmul_low_u16x8(sums, factor), 17);
    const v128_t high = wasm_u32x4_shr(wasm_u32x4_extmul_high_u16x8(sums, factor), 17);
    return wasm_u16x8_narrow_i32x4(low, high);
}

}  // namespace

void GreyToneWasmSimd(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width, RowStores)
{
    int col = 0;
    for (; col + kVectorPixels <= width; col += kVectorPixels) {
        const std::uint8_t* in = source + 3 * col;
        const v128_t a = wasm_v128_load(in);
        const v128_t b = wasm_v128_load(in + 16);
        const v128_t c = wasm_v128_load(in + 32);
        const v128_t blue = EveryThirdByte<0>(a, b, c);
        const v128_t green = EveryThirdByte<1>(a, b, c);
        const v128_t red = EveryThirdByte<2>(a, b, c);
        const v128_t sumLow = wasm_i16x8_add(wasm_i16x8_add(wasm_u16x8_extend_low_u8x16(blue), wasm_u16x8_extend_low_u8x16(green)),
                                             wasm_u16x8_extend_low_u8x16(red));
        const v128_t sumHigh =
            wasm_i16x8_add(wasm_i16x8_add(wasm_u16x8_extend_high_u8x16(blue), wasm_u16x8_extend_high_u8x16(green)),
                           wasm_u16x8_extend_high_u8x16(red));
        const v128_t levels = wasm_u8x16_narrow_i16x8(ThirdOf(sumLow), ThirdOf(sumHigh));
        wasm_v128_store(grey + col, levels);
        StoreAsPixels(levels, target + 3 * col);
    }
    GreyToneLoop(source + 3 * col, target + 3 * col, grey + col, width - col);
}

namespace {

template <bool kCommit, class Level>
void BinariseWasmSimd(Level* grey, std::int32_t threshold, std::uint8_t* target, int width)
{
    const ByteThreshold byteThreshold = ToByteThreshold(threshold);
    const v128_t lowestWhite = wasm_u8x16_splat(byteThreshold.lowestWhite);
    const v128_t white = wasm_u8x16_splat(byteThreshold.white);
    int col = 0;
    for (; col + kVectorPixels <= width; col += kVectorPixels) {
        const v128_t levels = wasm_v128_and(wasm_u8x16_ge(wasm_v128_load(grey + col), lowestWhite), white);
        StoreAsPixels(levels, target + 3 * col);
        if constexpr (kCommit) wasm_v128_store(grey + col, levels);
    }
    BinariseLoop<kCommit>(grey + col, threshold, target + 3 * col, width - col);
}

}  // namespace

void BinarisePreviewWasmSimd(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                             RowStores)
{
    BinariseWasmSimd<false>(grey, threshold, target, width);
}

void BinariseCommitWasmSimd(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, RowStores)
{
    BinariseWasmSimd<true>(grey, threshold, target, width);
}

#endif

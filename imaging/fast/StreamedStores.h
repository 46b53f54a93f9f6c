// Streamed stores: writing whole cache lines of a target straight to memory.
//
// An ordinary store into memory that is not cached first reads the whole line
// in, then changes it. A picture much larger than the caches is gone from
// them before it is next read, so for it that read is wasted: a streamed
// (non-temporal) store writes a whole line without reading it. Only whole,
// aligned lines can be streamed, so a row is built in a small staging block
// and the block is streamed out (RowLoops.h). Only x86 (64- and 32-bit) has
// them here.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "imaging/RowStores.h"

constexpr int kCacheLine = 64;

// Streamed for a target too large to stay in the cache.
RowStores RowStoresFor(std::int64_t targetBytes);

// Streamed stores are weakly ordered: after the last row a thread writes,
// this makes them visible to every thread before the pixels are handed on.
void FinishRowStores(RowStores stores);

// Copies `bytes` bytes, a multiple of 64, from a line-aligned staging block
// to a line-aligned target around the cache.
using StreamLinesFunction = void (*)(const std::uint8_t* staged, std::uint8_t* target, int bytes);

#if defined(__x86_64__) || defined(__i386__)
// SSE2 is part of every x86-64, and of every x86 that runs Windows 10.
[[gnu::target("sse2")]] inline void StreamLinesSse2(const std::uint8_t* staged, std::uint8_t* target, int bytes)
{
    for (int offset = 0; offset < bytes; offset += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(target + offset),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(staged + offset)));
}

[[gnu::target("avx")]] inline void StreamLinesAvx(const std::uint8_t* staged, std::uint8_t* target, int bytes)
{
    for (int offset = 0; offset < bytes; offset += 32)
        _mm256_stream_si256(reinterpret_cast<__m256i*>(target + offset),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(staged + offset)));
}

[[gnu::target("avx512f")]] inline void StreamLinesAvx512(const std::uint8_t* staged, std::uint8_t* target,
                                                          int bytes)
{
    for (int offset = 0; offset < bytes; offset += 64)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(target + offset),
                            _mm512_load_si512(reinterpret_cast<const __m512i*>(staged + offset)));
}
#endif

// The first pixel whose bytes start a cache line: pixels are three bytes and
// lines 64, so one of any 64 pixels in a row does (or none, in a short row).
[[gnu::always_inline]] inline int FirstLineAlignedPixel(const std::uint8_t* target, int width)
{
    int pixel = 0;
    while (pixel < width && reinterpret_cast<std::uintptr_t>(target + 3 * pixel) % kCacheLine != 0)
        ++pixel;
    return pixel;
}

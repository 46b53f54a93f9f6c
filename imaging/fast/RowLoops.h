// The row loops that the compiled versions are made of. They are written so
// that the compiler turns them into vector code, and they are always inlined,
// so that each is compiled for the instruction set of the version it is in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "imaging/RowStores.h"
#include "imaging/fast/StreamedStores.h"

// The bytes of GreyLevel over a row, computed without calling it, in two
// passes: the levels first, then each level into its pixel's three bytes. Each pass vectorises with fewer byte shuffles than
// the two together, and the second reads the grey row back from the
// first-level cache. The sum of three bytes fits 16 bits, which keeps twice as
// many sums in a vector as the int of the plain rule.
[[gnu::always_inline]] inline void GreyToneLoop(const std::uint8_t* __restrict source, std::uint8_t* __restrict target,
                                        std::uint8_t* __restrict grey, int width)
{
    for (int col = 0; col < width; ++col) {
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

// BinaryLevel compares a level with a 32-bit threshold. Levels are bytes, so
// the same rule holds comparing bytes with bytes, which keeps 32 or 64 levels
// in one vector: a threshold of 0 or less makes every level white, one above
// 255 every level black, and any other is a byte itself.
struct ByteThreshold {
    std::uint8_t lowestWhite;  // the lowest level that becomes white
    std::uint8_t white;        // what a level at or above it becomes: 0 when none may be white
};

[[gnu::always_inline]] inline ByteThreshold ToByteThreshold(std::int32_t threshold)
{
    if (threshold <= 0)
        return {0, 255};
    if (threshold > 255)
        return {255, 0};
    return {static_cast<std::uint8_t>(threshold), 255};
}

// The bytes of BinaryLevel over a row, compared as bytes. With kCommit each result also replaces the level it
// came from.
template <bool kCommit, class Level>
[[gnu::always_inline]] inline void BinariseLoop(Level* __restrict grey, std::int32_t threshold,
                                        std::uint8_t* __restrict target, int width)
{
    const ByteThreshold byteThreshold = ToByteThreshold(threshold);
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = grey[col] >= byteThreshold.lowestWhite ? byteThreshold.white : 0;
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
        if constexpr (kCommit)
            grey[col] = level;
    }
}

// A streamed row is built in blocks of this many pixels (six whole cache
// lines), each written out before the next is built: longer blocks leave
// reading and writing memory to take turns instead of overlapping.
constexpr int kStagedPixels = 128;

// Runs `writePixels(first, count, out)`, which writes the three bytes of
// pixels first .. first + count - 1 to `out`, over a row of `width` pixels.
// Streamed, the pixels before the first whole line go straight to the target,
// the rest through a staging block whose whole lines are streamed out, and the
// part line at the end of the row is copied with ordinary stores.
template <StreamLinesFunction kStreamLines, class WritePixels>
[[gnu::always_inline]] inline void WriteRow(std::uint8_t* target, int width, RowStores stores, WritePixels writePixels)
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

// The lambdas handed to WriteRow are inlined too, to be compiled for the
// instruction set of the version they are in.
template <StreamLinesFunction kStreamLines>
[[gnu::always_inline]] inline void GreyToneRowLoop(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey,
                                           int width, RowStores stores)
{
    WriteRow<kStreamLines>(target, width, stores,
                           [=](int first, int count, std::uint8_t* out) __attribute__((always_inline)) {
                               GreyToneLoop(source + 3 * first, out, grey + first, count);
                           });
}

template <bool kCommit, StreamLinesFunction kStreamLines, class Level>
[[gnu::always_inline]] inline void BinariseRowLoop(Level* grey, std::int32_t threshold, std::uint8_t* target, int width,
                                           RowStores stores)
{
    WriteRow<kStreamLines>(target, width, stores,
                           [=](int first, int count, std::uint8_t* out) __attribute__((always_inline)) {
                               // Asking for the next block's levels now keeps
                               // reads going while this block is written out,
                               // which measured faster than leaving it to the
                               // processor.
                               for (int ahead = first + count; ahead < std::min(first + 2 * count, width);
                                    ahead += kCacheLine)
                                   __builtin_prefetch(grey + ahead, kCommit ? 1 : 0);
                               BinariseLoop<kCommit>(grey + first, threshold, out, count);
                           });
}

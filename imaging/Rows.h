// The rows of the two operations: how GreyTone.cpp and Binarise.cpp run the
// rules of PixelRules.h over every row of a picture, and which code does it.
//
// Two builds, chosen when the program is configured:
//   - with -DKALVOSH_PLAIN_ROWS=ON, every row runs on the calling thread, one
//     after another, through the plain loops of PlainRows.h: GreyToneRow
//     calls GreyLevel for each pixel, BinariseRow BinaryLevel, so a
//     breakpoint in either rule stops the running program;
//   - by default, the fast rows of imaging/fast/ (FastRows.cpp says why
//     they exist): the rows of a large picture run in bands on every core,
//     each row through the version compiled for the best instruction set the
//     processor has (SSSE3, AVX2, AVX-512; the plain loops on other
//     processors), and a picture too large for the caches is written with
//     streamed stores. Those versions do not call GreyLevel or BinaryLevel:
//     they compute the same bytes many pixels at a time.
// Both give the same bytes. The imaging tests hold every compiled version,
// with either kind of store, and both operations in several band counts,
// against GreyLevel and BinaryLevel themselves, byte for byte; CI runs them
// on both builds.
#pragma once

#include <cstdint>

#include "imaging/RowStores.h"

#if defined(KALVOSH_PLAIN_ROWS)
#include "imaging/PlainRows.h"
#else
#include "imaging/fast/StreamedStores.h"
#include "platform/graphics/WorkerPool.h"
#endif

// Runs `rowFunction(row, stores)` once for each row from 0 to height - 1 of a
// picture `width` pixels wide, and returns when all are done; `stores` is how
// the row functions below are to write that picture's rows. In the fast build
// the rows of a large picture run in bands on several threads at once, so
// rowFunction must only touch its own row.
template <class RowFunction>
void ForEachRow(int height, int width, const RowFunction& rowFunction);

// Grey tone of one row: each pixel of `source` becomes GreyLevel of its bytes
// in all three bytes of the pixel in `target`, and in `grey`.
void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                 RowStores stores);

// Binarisation of one row: each level of `grey` becomes BinaryLevel at
// `threshold` in all three bytes of the pixel in `target`; when `commit` is
// set, also in `grey` itself.
void BinariseRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit,
                 RowStores stores);

// The pointers a row function is given never overlap one another.

#if defined(KALVOSH_PLAIN_ROWS)

template <class RowFunction>
void ForEachRow(int height, int, const RowFunction& rowFunction)
{
    for (int row = 0; row < height; ++row)
        rowFunction(row, RowStores::Cached);
}

inline void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width, RowStores)
{
    GreyTonePlainRow(source, target, grey, width);
}

inline void BinariseRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit,
                        RowStores)
{
    BinarisePlainRow(grey, threshold, target, width, commit);
}

#else  // the fast rows; the row functions are in imaging/fast/FastRows.cpp

template <class RowFunction>
void ForEachRow(int height, int width, const RowFunction& rowFunction)
{
    // Every band writes the same way, decided by the whole picture, and makes
    // its own streamed stores visible before it ends.
    const std::int64_t targetRowBytes = std::int64_t{3} * width;
    const RowStores stores = RowStoresFor(targetRowBytes * height);
    ForEachBandOfRows(height, targetRowBytes, [&](int first, int last) {
        for (int row = first; row < last; ++row)
            rowFunction(row, stores);
        FinishRowStores(stores);
    });
}

#endif

// The rows of the two operations: GreyTone.cpp and Binarise.cpp name which
// rows get which rule, and the two functions here run the rule over them.
//
// Two builds, chosen when the program is configured:
//   - with -DKALVOSH_PLAIN_ROWS=ON, every row runs on the calling thread, one
//     after another, through the plain loops of PlainRows.h, which call
//     GreyLevel and BinaryLevel for each pixel, so a breakpoint in either
//     rule stops the running program;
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
// on both builds. This is the one place in the code that says so: the guide
// (docs/guide.md) tells it to the reader, and everything else points here.
#pragma once

#include <cstdint>

#if defined(KALVOSH_PLAIN_ROWS)
#include "imaging/PlainRows.h"
#else
#include "imaging/fast/FastRows.h"
#endif

// The pixels of one row of the grey tone: it reads `source` (blue, green,
// red) and writes `target` (three bytes a pixel) and `grey` (one a pixel).
struct GreyToneRowPixels {
    const std::uint8_t* source;
    std::uint8_t* target;
    std::uint8_t* grey;
};

// The pixels of one row of the binarisation: it reads `grey` (one byte a
// pixel) and writes `target` (three), and on a commit `grey` too.
struct BinariseRowPixels {
    std::uint8_t* grey;
    std::uint8_t* target;
};

// Gives each pixel of rows 0 to height - 1, `width` pixels each, its
// GreyLevel in all three bytes of its target pixel and in its grey byte;
// `rowPixels(row)` returns a GreyToneRowPixels that says where that row is.
// Returns when every row is done. Rows may run on several threads at once,
// so `rowPixels` must only look things up, and no two rows may overlap.
template <class RowPixelsOf>
void GreyToneRows(int height, int width, const RowPixelsOf& rowPixels);

// Gives each level of rows 0 to height - 1, `width` pixels each, its
// BinaryLevel at `threshold` in all three bytes of its target pixel, and with
// `commit` in the grey row itself; `rowPixels(row)` returns a
// BinariseRowPixels. Otherwise as GreyToneRows.
template <class RowPixelsOf>
void BinariseRows(int height, int width, std::int32_t threshold, bool commit, const RowPixelsOf& rowPixels);

#if defined(KALVOSH_PLAIN_ROWS)

template <class RowPixelsOf>
void GreyToneRows(int height, int width, const RowPixelsOf& rowPixels)
{
    for (int row = 0; row < height; ++row) {
        const GreyToneRowPixels pixels = rowPixels(row);
        GreyTonePlainRow(pixels.source, pixels.target, pixels.grey, width);
    }
}

template <class RowPixelsOf>
void BinariseRows(int height, int width, std::int32_t threshold, bool commit, const RowPixelsOf& rowPixels)
{
    for (int row = 0; row < height; ++row) {
        const BinariseRowPixels pixels = rowPixels(row);
        BinarisePlainRow(pixels.grey, threshold, pixels.target, width, commit);
    }
}

#else  // the fast rows of imaging/fast/FastRows.h

template <class RowPixelsOf>
void GreyToneRows(int height, int width, const RowPixelsOf& rowPixels)
{
    ForEachFastRow(height, width, [&](int row, RowStores stores) {
        const GreyToneRowPixels pixels = rowPixels(row);
        GreyToneFastRow(pixels.source, pixels.target, pixels.grey, width, stores);
    });
}

template <class RowPixelsOf>
void BinariseRows(int height, int width, std::int32_t threshold, bool commit, const RowPixelsOf& rowPixels)
{
    ForEachFastRow(height, width, [&](int row, RowStores stores) {
        const BinariseRowPixels pixels = rowPixels(row);
        BinariseFastRow(pixels.grey, threshold, pixels.target, width, commit, stores);
    });
}

#endif

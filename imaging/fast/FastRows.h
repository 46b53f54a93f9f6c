// The fast rows: how the grey tone and the binarisation run their rules over
// whole pictures.
//
// What is here. GreyToneRow and BinariseRow do one row of each operation, and
// ForEachRow runs a row function over every row of a picture.
//
// Why it exists. Applied one pixel at a time, exactly as PixelRules.h states
// them, the rules keep a processor busy with three loads, an add, a divide and
// four stores for every pixel, and a 24-megapixel picture takes several times
// as long as copying its bytes. The preview redraws at every step of the
// scroll bar, so each step should cost no more than moving the bytes. So:
//   - each row function is compiled once for each x86-64 instruction set that
//     widens the vectors (SSSE3, AVX2, AVX-512), and the best one that the
//     processor supports is chosen on first use (RowKernels.cpp);
//   - a picture too large for the caches is written with streamed stores,
//     whole cache lines straight to memory, so that the processor does not
//     read each line in before overwriting it (StreamedStores.h);
//   - with AVX-512 the binarisation is written by hand (Avx512Rows.cpp);
//   - a large picture's rows are cut into bands that run at the same time on
//     every core the process may use (platform/graphics/WorkerPool.h).
//
// What must hold. Every version gives exactly the bytes of the rules: the
// imaging tests run each one the processor supports against PixelRules.h, on
// widths from 0 to 3001 chosen around every vector length and at every place
// of a row against a cache line.
#pragma once

#include <cstdint>

// Runs `rowFunction(row)` once for each row from 0 to height - 1 of a picture
// `width` pixels wide, and returns when all are done. The rows of a large
// picture run in bands on several threads at once, so rowFunction must only
// touch its own row; inside it, the functions below write the rows of a
// picture too large for the caches straight to memory.
template <class RowFunction>
void ForEachRow(int height, int width, const RowFunction& rowFunction);

// The same in exactly `bands` bands (the tests compare band counts).
template <class RowFunction>
void ForEachRowInBands(int height, int width, int bands, const RowFunction& rowFunction);

// Grey tone of one row: each pixel of `source` becomes GreyLevel of its bytes
// in all three bytes of the pixel in `target`, and in `grey`.
void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width);

// Binarisation of one row: each level of `grey` becomes BinaryLevel at
// `threshold` in all three bytes of the pixel in `target`; when `commit` is
// set, also in `grey` itself.
void BinariseRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit);

// The pointers a row function is given never overlap one another.

// ForEachRowInBands without its template: `context` is the row function.
void RunRowsInBands(int height, int width, int bands, void (*runRow)(const void* context, int row),
                    const void* context);
int RowBandsFor(int height, int width);

template <class RowFunction>
void ForEachRowInBands(int height, int width, int bands, const RowFunction& rowFunction)
{
    RunRowsInBands(
        height, width, bands,
        [](const void* context, int row) { (*static_cast<const RowFunction*>(context))(row); }, &rowFunction);
}

template <class RowFunction>
void ForEachRow(int height, int width, const RowFunction& rowFunction)
{
    ForEachRowInBands(height, width, RowBandsFor(height, width), rowFunction);
}

// The fast rows: how GreyToneRows and BinariseRows of imaging/Rows.h run a
// row in the default build.
//
// Why they exist. Applied one pixel at a time, exactly as PixelRules.h states
// them (PlainRows.h), the rules keep a processor busy with three loads, an
// add, a divide and four stores for every pixel, and a 24-megapixel picture
// takes several times as long as copying its bytes. The preview redraws at
// every step of the scroll bar, so each step should cost no more than moving
// the bytes. So:
//   - each row function is compiled once for each x86-64 instruction set that
//     widens the vectors (SSSE3, AVX2, AVX-512), and the best one that the
//     processor supports is chosen on first use (RowKernels.cpp; the loops
//     are in RowLoops.h). Only the portable version, for other processors,
//     is the plain loops over GreyLevel and BinaryLevel;
//   - a picture too large for the caches is written with streamed stores,
//     whole cache lines straight to memory, so that the processor does not
//     read each line in before overwriting it (StreamedStores.h);
//   - with AVX-512 the binarisation is written by hand (Avx512Rows.cpp);
//   - a large picture's rows are cut into bands that run at the same time on
//     every core the process may use (ForEachFastRow in FastRows.h, on the
//     threads of platform/graphics/WorkerPool.h).
//
// What must hold. Every version gives exactly the bytes of the rules: the
// imaging tests run each one the processor supports, with either kind of
// store, against GreyLevel and BinaryLevel, on widths from 0 to 3001 chosen
// around every vector length and at every place of a row against a cache
// line; and the two operations in several band counts and sizes.
#include "imaging/fast/FastRows.h"

#include "imaging/fast/RowKernels.h"

void GreyToneFastRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                     RowStores stores)
{
    BestRowKernels().greyTone(source, target, grey, width, stores);
}

void BinariseFastRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit,
                     RowStores stores)
{
    if (commit)
        BestRowKernels().binariseCommit(grey, threshold, target, width, stores);
    else
        BestRowKernels().binarisePreview(grey, threshold, target, width, stores);
}

// The fast rows: how GreyToneRows and BinariseRows of imaging/Rows.h run a
// row in the default build.
//
// Why they exist. Applied one pixel at a time, exactly as PixelRules.h states
// them (PlainRows.h), the rules keep a processor busy with three loads, an
// add, a divide and four stores for every pixel, and a 24-megapixel picture
// takes several times as long as copying its bytes. The preview redraws at
// every step of the scroll bar, so each step should cost no more than moving
// the bytes. Where each means to that end lives in this folder:
//   - the versions of the row loops, one per instruction set, and the choice
//     of the best the processor has: RowKernels.cpp (a new variant is one
//     more entry in its table), the loops in RowLoops.h, the hand-written
//     AVX-512 binarisation in Avx512Rows.cpp;
//   - streamed stores for a picture too large for the caches:
//     StreamedStores.h;
//   - bands on every core: ForEachFastRow in FastRows.h.
// Rows.h says what the fast rows are to the rest of the program and how they
// are held to the bytes of the rules.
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

// The fast rows' side of imaging/Rows.h in the default build: the row
// functions of FastRows.cpp and the walk that runs them in bands, each
// picture's rows written with the stores its size calls for.
#pragma once

#include <cstdint>

#include "imaging/RowStores.h"
#include "imaging/fast/StreamedStores.h"
#include "platform/graphics/WorkerPool.h"

// Grey tone of one row, as GreyToneRows of Rows.h asks, writing with `stores`.
void GreyToneFastRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                     RowStores stores);

// Binarisation of one row, as BinariseRows of Rows.h asks, writing with `stores`.
void BinariseFastRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit,
                     RowStores stores);

// Runs `rowFunction(row, stores)` once for each row from 0 to height - 1 of a
// picture `width` pixels wide, and returns when all are done. A large
// picture's rows run in bands on several threads at once (ForEachBandOfRows);
// every band writes the way the whole picture calls for (`stores`) and makes
// its own streamed stores visible before it ends.
template <class RowFunction>
void ForEachFastRow(int height, int width, const RowFunction& rowFunction)
{
    const std::int64_t targetRowBytes = std::int64_t{3} * width;
    const RowStores stores = RowStoresFor(targetRowBytes * height);
    ForEachBandOfRows(height, targetRowBytes, [&](int first, int last) {
        for (int row = first; row < last; ++row)
            rowFunction(row, stores);
        FinishRowStores(stores);
    });
}

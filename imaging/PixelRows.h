// The per-row loops of the two pixel operations. Each walks one row left to
// right over `width` pixels of three bytes (blue, green, red); the pointers
// never overlap one another.
#pragma once

#include <cstdint>

// How a row loop writes its target pixels. Cached leaves them in the cache for
// whoever reads them next; Streamed writes whole cache lines straight to
// memory, which spares reading each line in first but leaves nothing cached.
enum class RowStores { Cached, Streamed };

// Streamed for a target too large to stay in the cache.
RowStores RowStoresFor(std::int64_t targetBytes);

// Streamed stores are weakly ordered: after the last row of an operation this
// makes them visible to every thread before the pixels are handed on.
void FinishRowStores(RowStores stores);

// Averages each pixel of `source` (remainder dropped) into the three bytes of
// the pixel in `target` and into one byte of `grey`.
void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width,
                 RowStores stores);

// Writes 255 (level at or above `threshold`) or 0 into the three bytes of each
// pixel in `target`.
void BinariseRow(const std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                 RowStores stores);

// As BinariseRow, and also stores each result back into `grey`.
void BinariseRowInPlace(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width,
                        RowStores stores);

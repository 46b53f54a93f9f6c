// Doing one piece of work on several cores at once: the work is cut into
// bands (rows first to last of a picture, say), and the bands run at the same
// time on a small pool of worker threads and on the calling thread.
//
// The pool is made on first use, with a thread for each core the process may
// use beside the calling one, and lives for the rest of the run. RunBands
// returns only when every band is done, so no work ever outlives the call:
// to its caller it is an ordinary function call that happens to take less
// time. Calls from several threads take turns; a call from inside a band
// runs its bands on that thread alone.
#pragma once

#include <cstdint>

// Runs `runBand(context, band)` once for each band from 0 to bands - 1, and
// returns when all are done. When a band throws, the bands not yet begun are
// skipped, and the first exception is rethrown here once no band is running.
void RunBands(int bands, void (*runBand)(const void* context, int band), const void* context);

template <class BandFunction>
void RunBands(int bands, const BandFunction& bandFunction)
{
    RunBands(
        bands, [](const void* context, int band) { (*static_cast<const BandFunction*>(context))(band); },
        &bandFunction);
}

// How many bands a piece of work of `bytes` bytes (read and written) is worth
// cutting into: one for each thread, but none smaller than splitting costs,
// so that small pictures stay on the calling thread.
int BandsFor(std::int64_t bytes);

// The first and one-past-last of `count` items that band `band` of `bands`
// covers; the bands differ in size by one item at most.
struct BandRange {
    int first;
    int last;
};
BandRange BandOf(int count, int bands, int band);

// How many bands `rows` rows of `bytesPerRow` bytes each are worth: BandsFor
// their bytes, and no more than there are rows.
int BandsForRows(int rows, std::int64_t bytesPerRow);

// Runs `bandFunction(first, last)` for `bands` bands of rows that together
// cover rows 0 to rows - 1, and returns when all are done.
template <class BandFunction>
void RunBandsOfRows(int rows, int bands, const BandFunction& bandFunction)
{
    RunBands(bands, [&](int band) {
        const BandRange range = BandOf(rows, bands, band);
        bandFunction(range.first, range.last);
    });
}

// The same in as many bands as BandsForRows says the rows are worth.
template <class BandFunction>
void ForEachBandOfRows(int rows, std::int64_t bytesPerRow, const BandFunction& bandFunction)
{
    RunBandsOfRows(rows, BandsForRows(rows, bytesPerRow), bandFunction);
}

// How many bands of one piece of work run at once at most, the calling thread
// included: at first the cores the process may use. The benchmarks compare
// that with a single thread; the tests also ask for more than there are
// cores, which the pool's threads then share.
int ThreadsInUse();
void SetThreadsInUse(int threads);

// Doing one piece of work on several cores at once: the work is cut into
// bands (rows first to last of a picture, say), and the bands run at the same
// time on a small pool of worker threads and on the calling thread.
//
// Two public functions run work in bands. RunInBands cuts `count` items into
// as many bands as it is told. ForEachBandOfRows, for rows of pixels, decides
// how many bands the rows are worth from their bytes and then calls
// RunInBands; the program's pixel work uses it (opening, copying pixels, the
// two operations), and RunInBands alone is for a caller that chooses the
// count itself (the tests and the benchmarks).
//
// The pool is made on first use, with a thread for each core the process may
// use beside the calling one, and lives for the rest of the run. Both
// functions return only when every band is done, so no work ever outlives the
// call: to its caller it is an ordinary function call that happens to take
// less time. Calls from several threads take turns; a call from inside a band
// runs its bands on that thread alone.
#pragma once

#include <cstdint>

// Cuts the items 0 to count - 1 into `bands` bands one after another, which
// differ in size by one item at most, and runs `work(first, last)` once for
// each band (items first to last - 1), the bands at the same time on as many
// threads as are in use. Returns when all are done. When a band throws, the
// bands not yet begun are skipped, and the first exception is rethrown here
// once no band is running.
template <class BandFunction>
void RunInBands(int count, int bands, const BandFunction& work);

// The same, with the work as a plain function and its `context`.
void RunInBands(int count, int bands, void (*work)(const void* context, int first, int last), const void* context);

// Runs `work(first, last)` over rows 0 to rows - 1 of `bytesPerRow` bytes
// each, in as many bands as they are worth: one for each thread in use, but
// none smaller than a megabyte (handing a band to another thread costs about
// what a core moves in that time), and no more than there are rows. So a
// small picture stays on the calling thread, in one band.
template <class BandFunction>
void ForEachBandOfRows(int rows, std::int64_t bytesPerRow, const BandFunction& work);

// The same, with the work as a plain function and its `context`.
void ForEachBandOfRows(int rows, std::int64_t bytesPerRow, void (*work)(const void* context, int first, int last),
                       const void* context);

// How many bands of one piece of work run at once at most, the calling thread
// included: at first the cores the process may use. The benchmarks compare
// that with a single thread; the tests also ask for more than there are
// cores, which the pool's threads then share.
int ThreadsInUse();
void SetThreadsInUse(int threads);

// The templates hand the work on as a plain function: the pool itself is
// compiled once, in WorkerPool.cpp.
template <class BandFunction>
void RunInBands(int count, int bands, const BandFunction& work)
{
    RunInBands(
        count, bands,
        [](const void* context, int first, int last) { (*static_cast<const BandFunction*>(context))(first, last); },
        &work);
}

template <class BandFunction>
void ForEachBandOfRows(int rows, std::int64_t bytesPerRow, const BandFunction& work)
{
    ForEachBandOfRows(
        rows, bytesPerRow,
        [](const void* context, int first, int last) { (*static_cast<const BandFunction*>(context))(first, last); },
        &work);
}

// When a picture's rows are written with streamed stores, and the fence that
// makes them visible (StreamedStores.h).
#include "imaging/fast/StreamedStores.h"

RowStores RowStoresFor(std::int64_t targetBytes)
{
#if defined(__x86_64__) || defined(__i386__)
    // Past a few megabytes little of a target is still cached when it is next
    // read, and drawing reads only a control's worth of it.
    constexpr std::int64_t kStreamedFrom = std::int64_t{8} << 20;
    return targetBytes >= kStreamedFrom ? RowStores::Streamed : RowStores::Cached;
#else
    (void)targetBytes;  // no streamed stores to use
    return RowStores::Cached;
#endif
}

void FinishRowStores(RowStores stores)
{
#if defined(__x86_64__) || defined(__i386__)
    if (stores == RowStores::Streamed)
        _mm_sfence();
#else
    (void)stores;
#endif
}

#include "imaging/fast/FastRows.h"

#include <utility>

#include "imaging/fast/RowKernels.h"
#include "imaging/fast/StreamedStores.h"
#include "platform/graphics/WorkerPool.h"

namespace {

// How the row functions write while this thread runs the rows of a picture.
thread_local RowStores currentStores = RowStores::Cached;

// Sets this thread's stores for the rows of one picture, and at the end makes
// what they wrote visible before anything else reads it.
class RowStoresScope {
public:
    explicit RowStoresScope(RowStores stores) : stores_(stores), outer_(std::exchange(currentStores, stores)) {}
    RowStoresScope(const RowStoresScope&) = delete;
    RowStoresScope& operator=(const RowStoresScope&) = delete;
    ~RowStoresScope()
    {
        FinishRowStores(stores_);
        currentStores = outer_;
    }

private:
    RowStores stores_;
    RowStores outer_;
};

}  // namespace

int RowBandsFor(int height, int width)
{
    return BandsForRows(height, std::int64_t{3} * width);
}

void RunRowsInBands(int height, int width, int bands, void (*runRow)(const void* context, int row),
                    const void* context)
{
    // Every band writes the same way, decided by the whole picture, and makes
    // its own streamed stores visible before it ends.
    const RowStores stores = RowStoresFor(std::int64_t{3} * width * height);
    RunBandsOfRows(height, bands, [&](int first, int last) {
        const RowStoresScope scope(stores);
        for (int row = first; row < last; ++row)
            runRow(context, row);
    });
}

void GreyToneRow(const std::uint8_t* source, std::uint8_t* target, std::uint8_t* grey, int width)
{
    BestRowKernels().greyTone(source, target, grey, width, currentStores);
}

void BinariseRow(std::uint8_t* grey, std::int32_t threshold, std::uint8_t* target, int width, bool commit)
{
    if (commit)
        BestRowKernels().binariseCommit(grey, threshold, target, width, currentStores);
    else
        BestRowKernels().binarisePreview(grey, threshold, target, width, currentStores);
}

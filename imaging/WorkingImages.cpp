#include "imaging/WorkingImages.h"

#include <cstdint>
#include <new>
#include <utility>

#include "platform/graphics/PixelStorage.h"
#include "platform/graphics/WorkerPool.h"

bool ImageLoaded = false;
bool GreyToneDone = false;
std::int32_t ThresholdValue = 128;
GreyBuffer GreyImage;

namespace {
// Each row is its own allocation, so besides its bytes it costs a pointer and
// the heap's bookkeeping. A picture of very many short rows (a run-length file
// of a few bytes can claim one pixel by millions of rows) would need many
// times its own size; such a buffer is refused as memory exhaustion before
// anything is allocated. Every picture of ordinary shape up to the largest
// bitmap fits well inside the limit.
constexpr std::int64_t kRowOverheadBytes = 48;
constexpr std::int64_t kMaxGreyBufferBytes = 2 * kMaxBitmapPixels;
}  // namespace

GreyBuffer::GreyBuffer(int width, int height) : width_(width)
{
    if (std::int64_t{height} * (std::int64_t{width} + kRowOverheadBytes) > kMaxGreyBufferBytes)
        throw std::bad_alloc();
    // A large buffer's fresh memory is zeroed by the system as its pages are
    // first touched: done a band of rows per core, that work spreads over the
    // cores. A row that fails frees every row made, with the vector.
    rows_.resize(static_cast<std::size_t>(height));
    ForEachBandOfRows(height, width, [&](int first, int last) {
        for (int row = first; row < last; ++row)
            rows_[static_cast<std::size_t>(row)] = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width));
    });
}

void OpenImage(const std::string& fileName, TPicture& original, TPicture& working)
{
    try {
        TPicture loaded;
        loaded.LoadFromFile(fileName);
        TBitmap& originalBitmap = loaded.Bitmap();
        TBitmap workingBitmap(originalBitmap);
        GreyBuffer greyImage(originalBitmap.Width(), originalBitmap.Height());

        // Everything exists. From here on nothing allocates or reads; only the
        // pictures' change handlers run.
        GreyImage = std::move(greyImage);
        ImageLoaded = true;
        GreyToneDone = false;
        original.Assign(std::move(originalBitmap));
        working.Assign(std::move(workingBitmap));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

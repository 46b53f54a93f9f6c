// The working-image state the two forms share, the grey buffer, and opening
// an image into them all or nothing.
#include "imaging/WorkingImages.h"

#include <cstdint>
#include <new>
#include <utility>

bool ImageLoaded = false;
bool GreyToneDone = false;
std::int32_t ThresholdValue = 128;
GreyBuffer GreyImage;

namespace {
// Besides its levels, each row costs a pointer. A picture of very many short
// rows (a run-length file of a few bytes can claim one pixel by tens of
// millions of rows) would need many times its own size in pointers; such a
// buffer is refused as memory exhaustion before anything is allocated. Every
// picture of ordinary shape up to the largest bitmap fits well inside the limit.
constexpr std::int64_t kRowPointerBytes = sizeof(std::uint8_t*);
constexpr std::int64_t kMaxGreyBufferBytes = 2 * kMaxBitmapPixels;
}  // namespace

// Everything is allocated here, on the calling thread: memory taken on the
// worker threads would come from each thread's own heap, and the memory an
// open needs would grow with the number of cores.
GreyBuffer::GreyBuffer(int width, int height) : width_(width)
{
    if (std::int64_t{height} * (std::int64_t{width} + kRowPointerBytes) > kMaxGreyBufferBytes)
        throw std::bad_alloc();
    rows_.resize(static_cast<std::size_t>(height));
    levels_ = AllocatePixels(std::int64_t{width} * height);
    for (int row = 0; row < height; ++row)
        rows_[static_cast<std::size_t>(row)] = levels_.get() + std::int64_t{row} * width;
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

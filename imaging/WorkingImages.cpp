#include "imaging/WorkingImages.h"

#include <new>
#include <utility>

bool ImageLoaded = false;
bool GreyToneDone = false;
std::int32_t ThresholdValue = 128;
GreyBuffer GreyImage;

GreyBuffer::GreyBuffer(int width, int height) : width_(width)
{
    rows_.reserve(static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        rows_.push_back(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width)));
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

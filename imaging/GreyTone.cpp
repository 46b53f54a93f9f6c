#include "imaging/GreyTone.h"

#include <algorithm>

#include "imaging/PixelRows.h"
#include "imaging/WorkingImages.h"

const char* GreyToneRefusal(TPicture& original)
{
    if (!ImageLoaded)
        return "You need to load an image first!";
    if (!original.HasBitmap() || original.Bitmap().PixelFormat() != pf24bit)
        return "Only RBG image is processed!";
    return nullptr;
}

void ConvertToGreyTone(TPicture& original, TPicture& working)
{
    TBitmap& source = original.Bitmap();
    TBitmap& target = working.Bitmap();
    if (source.PixelFormat() != pf24bit || target.PixelFormat() != pf24bit)
        return;

    const int height = std::min({source.Height(), target.Height(), GreyImage.Height()});
    const int width = std::min({source.Width(), target.Width(), GreyImage.Width()});
    const RowStores stores = RowStoresFor(std::int64_t{3} * width * height);
    for (int row = 0; row < height; ++row)
        GreyToneRow(source.ScanLine(row), target.ScanLine(row), GreyImage[row], width, stores);
    FinishRowStores(stores);
    GreyToneDone = true;
}

#include "imaging/Binarise.h"

#include <algorithm>

#include "imaging/PixelRows.h"
#include "imaging/WorkingImages.h"

void Binarise(TPicture& target, BinariseMode mode)
{
    TBitmap& bitmap = target.Bitmap();
    if (bitmap.PixelFormat() != pf24bit)
        return;

    const int height = std::min(bitmap.Height(), GreyImage.Height());
    const int width = std::min(bitmap.Width(), GreyImage.Width());
    const RowStores stores = RowStoresFor(std::int64_t{3} * width * height);
    for (int row = 0; row < height; ++row) {
        if (mode == BinariseMode::Commit)
            BinariseRowInPlace(GreyImage[row], ThresholdValue, bitmap.ScanLine(row), width, stores);
        else
            BinariseRow(GreyImage[row], ThresholdValue, bitmap.ScanLine(row), width, stores);
    }
    FinishRowStores(stores);
}

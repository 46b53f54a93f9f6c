// Binarisation: which rows and columns of GreyImage and the target get
// BinaryLevel at ThresholdValue (the rows themselves are run by Rows.h).
#include "imaging/Binarise.h"

#include <algorithm>

#include "imaging/WorkingImages.h"
#include "imaging/Rows.h"

void Binarise(TPicture& target, BinariseMode mode)
{
    TBitmap& bitmap = target.Bitmap();
    if (bitmap.PixelFormat() != pf24bit)
        return;
    // Pixels shared with a copy become the target's own here, once, before
    // the rows are written on several threads.
    bitmap.OwnPixels();

    // Only the rows and columns that both the target and GreyImage have.
    const int height = std::min(bitmap.Height(), GreyImage.Height());
    const int width = std::min(bitmap.Width(), GreyImage.Width());

    // Each level of a row becomes BinaryLevel(level, ThresholdValue), the rule
    // of imaging/PixelRules.h, in all three bytes of the target pixel, and on
    // a commit in GreyImage too (Rows.h says which code runs the rows).
    const bool commit = mode == BinariseMode::Commit;
    BinariseRows(height, width, ThresholdValue, commit, [&](int row) {
        return BinariseRowPixels{GreyImage[row], bitmap.ScanLine(row)};
    });
}

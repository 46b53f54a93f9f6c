// Grey tone: when the conversion is refused, and which rows and columns get
// GreyLevel (the rows themselves are run by Rows.h).
#include "imaging/GreyTone.h"

#include <algorithm>

#include "imaging/WorkingImages.h"
#include "imaging/Rows.h"

const char* GreyToneRefusal(const TPicture& original)
{
    if (!ImageLoaded)
        return "You need to load an image first!";
    const TBitmap* bitmap = original.HeldBitmap();
    if (bitmap == nullptr || bitmap->PixelFormat() != pf24bit)
        // "RBG", not "RGB": the message is the program's own, spelled so
        // from the start, and users and tests know it by that text.
        return "Only RBG image is processed!";
    return nullptr;
}

void ConvertToGreyTone(TPicture& original, TPicture& working)
{
    const TBitmap& source = original.Bitmap();
    TBitmap& target = working.Bitmap();
    if (source.PixelFormat() != pf24bit || target.PixelFormat() != pf24bit)
        return;
    // The working picture may still share the original's pixels: it is given
    // its own here, once, before the rows are written on several threads.
    // When every one of its pixels is written below, they need no copying.
    const bool everyPixelWritten = target.Width() == source.Width() && target.Height() == source.Height() &&
                                   GreyImage.Width() == source.Width() && GreyImage.Height() == source.Height();
    if (everyPixelWritten)
        target.OwnPixelsToOverwrite();
    else
        target.OwnPixels();

    // Only the rows and columns that the two pictures and GreyImage all have.
    const int height = std::min({source.Height(), target.Height(), GreyImage.Height()});
    const int width = std::min({source.Width(), target.Width(), GreyImage.Width()});

    // Each pixel of a row becomes GreyLevel(blue, green, red), the rule of
    // imaging/PixelRules.h, in all three bytes of the working pixel and in
    // GreyImage (Rows.h says which code runs the rows).
    GreyToneRows(height, width, [&](int row) {
        return GreyToneRowPixels{source.ScanLine(row), target.ScanLine(row), GreyImage[row]};
    });
    GreyToneDone = true;
}

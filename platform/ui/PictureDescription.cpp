// The size of an image control's picture in words, as screen readers hear it.
#include "platform/ui/PictureDescription.h"

std::string SizeDescription(const TPicture& picture)
{
    const TBitmap* bitmap = picture.HeldBitmap();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) return {};
    return std::to_string(bitmap->Width()) + " x " + std::to_string(bitmap->Height()) + " pixels";
}

// What the image control does the same on every back end: it keeps its
// settings, and a change of them draws it again.
#include "platform/ui/Image.h"

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    Redraw();
}

void TImage::SetCenter(bool center)
{
    center_ = center;
    Redraw();
}

// Not written yet: the image control.
#include "platform/ui/Image.h"

TImage::TImage(TControlPeer& parent) : TControl(nullptr) { (void)parent; }
void TImage::SetStretch(bool stretch) { stretch_ = stretch; }
void TImage::SetCenter(bool center) { center_ = center; }

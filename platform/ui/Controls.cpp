// What the controls decide the same on every back end: where the status bar
// goes in its parent.
#include "platform/ui/Controls.h"

void TStatusBar::AlignToBottom()
{
    const std::optional<PixelRect> parent = ParentArea();
    if (!parent) return;
    SetBounds(0, parent->height - Height(), parent->width, Height());
}

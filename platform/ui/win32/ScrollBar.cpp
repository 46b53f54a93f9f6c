// Not written yet: the scroll bar.
#include "platform/ui/ScrollBar.h"

TScrollBar::TScrollBar(TControlPeer& parent) : TControl(nullptr) { (void)parent; }
void TScrollBar::SetParams(int min, int max, int pageSize) { min_ = min; max_ = max; pageSize_ = pageSize; }
void TScrollBar::SetSmallChange(int change) { smallChange_ = change; }
void TScrollBar::ApplySettings() {}
int TScrollBar::Position() const { return 0; }
void TScrollBar::SetPosition(int) {}

// A control that shows a picture. With Stretch on the picture fills the whole
// control (the aspect ratio not kept); with it off the picture keeps its
// natural size, centred when Center is on (a larger one cut evenly on both
// sides), else from the top-left corner. On a scaled screen the picture is
// sampled at the screen's own pixels. A paint costs in proportion to the
// control's size on the screen, never the picture's.
//
// Shared, in platform/ui/Image.cpp: the settings. Where the picture goes and
// which of its pixels each device pixel shows is shared too
// (ImagePlacement.h). Each back end supplies the control's window, its
// painting and Redraw.
#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"

class TImage : public TControl {
public:
    explicit TImage(TControlPeer& parent);  // back end

    // Changes of the picture as a whole redraw the control; writes through
    // ScanLine show after the next Repaint.
    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);

private:
    // Back end: draws the control again soon, not before returning.
    void Redraw();

    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
};

// Where an image control draws its picture, which device pixels of the
// screen that covers, and the sampling of those pixels. Every back end paints
// through SamplePicture, so a picture lands on the same pixels on each system
// and a back end only hands them to its blit.
//
// Shared: all of it is defined in platform/ui/ImagePlacement.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Geometry.h"

class TImage;

// The part of the control the picture covers, and the part of the picture
// shown there.
struct ImagePlacement {
    PixelRect target;
    PixelRect source;
};

// With `stretch` the picture fills the whole control; else it keeps its size,
// centred with `center` (a larger picture cut evenly on both sides), else from
// the top-left corner. The target is empty when nothing of it shows.
ImagePlacement PlacePicture(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                            bool center);

// The control's device pixels, as the screen lays them. Sizes are designed in
// pixels at 96 dots per inch; at a scale (`ratio`, 1.5 at 144) the control's
// corner can fall between two device pixels (one at x = 17 scaled by 1.5
// starts at 25.5), so how many it covers depends on where it sits. Each edge
// is rounded on its own, halves upwards, so that rectangles which meet in the
// control's pixels meet in device pixels too, with no gap and no overlap.
class DevicePixels {
public:
    // `cornerX`, `cornerY`: where the control's corner lies in the device
    // pixels of its window.
    DevicePixels(double cornerX, double cornerY, double ratio);

    // For a screen at `dpi` dots per inch, forms designed at `designDpi`,
    // and the control's corner at designed `cornerX`, `cornerY` in its
    // window. Each edge is scaled in whole numbers and rounded as Windows
    // scales a window's (MulDiv: to the nearest, halves away from zero),
    // exactly, where a ratio in floating point such as 176 / 96 would put
    // some edges a pixel off.
    static DevicePixels Scaled(int cornerX, int cornerY, int dpi, int designDpi);

    // The device pixels a rectangle of the control covers, counted from the
    // control's first.
    PixelRect Of(const PixelRect& rect) const;

    // Where a device pixel, counted as Of counts them, starts in the
    // control's own coordinates.
    double StartX(int pixel) const;
    double StartY(int pixel) const;

private:
    int Edge(double corner, int designedCorner, int at) const;
    int StartOfCorner(double corner, int designedCorner) const;

    double cornerX_;
    double cornerY_;
    double ratio_;
    // Set by Scaled: the designed corner and the scale as a fraction.
    bool exact_ = false;
    int designedX_ = 0;
    int designedY_ = 0;
    int dpi_ = 0;
    int designDpi_ = 0;
};

// What an image control paints, in its device pixels counted as
// DevicePixels::Of counts them.
struct SampledPicture {
    PixelRect covered;  // the pixels the picture covers; empty without a picture
    PixelRect sampled;  // those of them that were sampled: the covered ones asked for
};

// The whole way from picture to pixels: places the control's picture
// (PlacePicture), maps it to the control's device pixels (`device`), and
// samples those of them inside `asked` into `pixels`, 0xFFRRGGBB with rows
// `sampled.width` apart, the top-left one first. `client` is the control's
// device pixels as its window has them: a stretched picture covers them all,
// and no picture goes beyond them. `pixels` grows as needed and never
// shrinks, so that painting again at the same size allocates nothing; the
// cost is in proportion to the pixels sampled, whatever the picture's size.
SampledPicture SamplePicture(TImage& image, const DevicePixels& device, const PixelRect& client,
                             const PixelRect& asked, std::vector<std::uint32_t>& pixels);

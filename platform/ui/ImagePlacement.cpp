#include "platform/ui/ImagePlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves go upwards, for negative numbers too (-1.5 gives -1).
int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

ImagePlacement PlacePicture(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                            bool center)
{
    const PixelRect control{0, 0, controlWidth, controlHeight};
    if (stretch) return {control, {0, 0, pictureWidth, pictureHeight}};
    const int left = center ? (controlWidth - pictureWidth) / 2 : 0;
    const int top = center ? (controlHeight - pictureHeight) / 2 : 0;
    const PixelRect target = Intersection({left, top, pictureWidth, pictureHeight}, control);
    return {target, {target.left - left, target.top - top, target.width, target.height}};
}

DevicePixels::DevicePixels(double cornerX, double cornerY, double ratio)
    : cornerX_(cornerX), cornerY_(cornerY), ratio_(ratio)
{
}

PixelRect DevicePixels::Of(const PixelRect& rect) const
{
    const int left = Edge(cornerX_, rect.left);
    const int top = Edge(cornerY_, rect.top);
    return {left, top, Edge(cornerX_, rect.left + rect.width) - left, Edge(cornerY_, rect.top + rect.height) - top};
}

double DevicePixels::StartX(int pixel) const { return (RoundHalfUp(cornerX_) + pixel - cornerX_) / ratio_; }

double DevicePixels::StartY(int pixel) const { return (RoundHalfUp(cornerY_) + pixel - cornerY_) / ratio_; }

int DevicePixels::Edge(double corner, int at) const
{
    return RoundHalfUp(corner + at * ratio_) - RoundHalfUp(corner);
}

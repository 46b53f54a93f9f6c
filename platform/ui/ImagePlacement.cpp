// Where an image control's picture goes, the device pixels it covers and the
// sampling of them: the painting of every back end but the blit.
#include "platform/ui/ImagePlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Sampling.h"
#include "platform/ui/Image.h"

namespace {

// Halves go upwards, for negative numbers too (-1.5 gives -1).
int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// `designed` scaled by dpi / designDpi as Windows's MulDiv scales it: the
// exact product, rounded to the nearest, halves away from zero.
int ScaledExactly(int designed, int dpi, int designDpi)
{
    // 64 bits keep the product from overflowing. Division truncates towards zero, so half the
    // divisor is first added away from zero: 17 at 144 / 96 gives (2448 + 48) / 96 = 26, and -17
    // gives -26.
    const std::int64_t product = std::int64_t{designed} * dpi;
    const std::int64_t half = designDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / designDpi : (product - half) / designDpi);
}

}  // namespace

ImagePlacement PlacePicture(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                            bool center)
{
    const PixelRect control{0, 0, controlWidth, controlHeight};
    if (stretch) return {control, {0, 0, pictureWidth, pictureHeight}};
    const int left = center ? (controlWidth - pictureWidth) / 2 : 0;
    const int top = center ? (controlHeight - pictureHeight) / 2 : 0;
    const PixelRect target = Intersection({left, top, pictureWidth, pictureHeight}, control);
    // Unstretched, source and target have the same size; subtracting a negative left skips the
    // picture's cut-off columns.
    return {target, {target.left - left, target.top - top, target.width, target.height}};
}

DevicePixels::DevicePixels(double cornerX, double cornerY, double ratio)
    : cornerX_(cornerX), cornerY_(cornerY), ratio_(ratio)
{
}

DevicePixels DevicePixels::Scaled(int cornerX, int cornerY, int dpi, int designDpi)
{
    const double ratio = static_cast<double>(dpi) / designDpi;
    DevicePixels device(cornerX * ratio, cornerY * ratio, ratio);
    device.exact_ = true;
    device.designedX_ = cornerX;
    device.designedY_ = cornerY;
    device.dpi_ = dpi;
    device.designDpi_ = designDpi;
    return device;
}

PixelRect DevicePixels::Of(const PixelRect& rect) const
{
    const int left = Edge(cornerX_, designedX_, rect.left);
    const int top = Edge(cornerY_, designedY_, rect.top);
    // A width is the difference of two rounded edges: with the corner at 25.5 and ratio 1.5, the
    // control's first pixel covers one device pixel (27 - 26) and its second two (29 - 27).
    return {left, top, Edge(cornerX_, designedX_, rect.left + rect.width) - left,
            Edge(cornerY_, designedY_, rect.top + rect.height) - top};
}

double DevicePixels::StartX(int pixel) const
{
    // The corner's rounding error is carried along: for a corner at 25.5, pixel 0 starts at (26 -
    // 25.5) / 1.5, a third of a pixel into the control.
    return (StartOfCorner(cornerX_, designedX_) + pixel - cornerX_) / ratio_;
}

double DevicePixels::StartY(int pixel) const
{
    return (StartOfCorner(cornerY_, designedY_) + pixel - cornerY_) / ratio_;
}

// The device pixel the corner falls in, counted in the window's.
int DevicePixels::StartOfCorner(double corner, int designedCorner) const
{
    return exact_ ? ScaledExactly(designedCorner, dpi_, designDpi_) : RoundHalfUp(corner);
}

int DevicePixels::Edge(double corner, int designedCorner, int at) const
{
    // The corner is added before scaling, since scaling `at` alone would lose the corner's
    // fraction.
    if (exact_) return ScaledExactly(designedCorner + at, dpi_, designDpi_) - ScaledExactly(designedCorner, dpi_, designDpi_);
    return RoundHalfUp(corner + at * ratio_) - RoundHalfUp(corner);
}

SampledPicture SamplePicture(TImage& image, const DevicePixels& device, const PixelRect& client,
                             const PixelRect& asked, std::vector<std::uint32_t>& pixels)
{
    TPicture& picture = image.Picture();
    if (!picture.HasBitmap()) return {};
    const TBitmap& bitmap = picture.Bitmap();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return {};
    const ImagePlacement place = PlacePicture(image.Width(), image.Height(), bitmap.Width(), bitmap.Height(),
                                              image.Stretch(), image.Center());
    // Stretched, the picture fills the window, whatever size it was given.
    const PixelRect covered = image.Stretch() ? client : Intersection(device.Of(place.target), client);
    const PixelRect sampled = Intersection(covered, asked);
    if (sampled.Empty()) return {covered, {}};

    const std::size_t count = static_cast<std::size_t>(sampled.width) * static_cast<std::size_t>(sampled.height);
    if (pixels.size() < count) pixels.resize(count);
    // The part sampled lies inside the block the whole covered part would be,
    // so that it meets the rest without a seam.
    const SampleWindow window{sampled.left - covered.left, sampled.top - covered.top, sampled.width, sampled.height};
    SampleToRgb32(bitmap, place.source.left, place.source.top, place.source.width, place.source.height,
                  covered.width, covered.height, window, pixels.data(), sampled.width);
    return {covered, sampled};
}

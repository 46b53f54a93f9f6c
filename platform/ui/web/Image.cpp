// An image control as a canvas of the control's device pixels: the picture
// is placed and sampled by the shared code, so it lands on the same pixels as
// on the desktop, and a paint costs the control's pixels, never the picture's.
#include "platform/ui/Image.h"

#include <vector>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/ImagePlacement.h"
#include "platform/ui/PictureDescription.h"
#include "platform/ui/web/WebPeers.h"

namespace {

// Sampling gives 0xFFRRGGBB words; the canvas takes the bytes red, green,
// blue, alpha, which a little-endian word holds as 0xFFBBGGRR.
void ToCanvasOrder(std::vector<std::uint32_t>& pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = pixels[i];
        pixels[i] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
}

class Painter {
public:
    explicit Painter(TImage& image) : image_(image) {}

    void Paint()
    {
        const int element = ElementOf(image_);
        const dom::DeviceGeometry geometry = dom::ImageGeometry(element);
        const DevicePixels device(geometry.cornerX, geometry.cornerY, geometry.ratio);
        const PixelRect whole = device.Of({0, 0, image_.Width(), image_.Height()});
        NameWithSize();
        const PixelRect sampled = SamplePicture(image_, device, whole, whole, pixels_).sampled;
        if (sampled.Empty()) {
            dom::DrawImage(element, whole.width, whole.height, 0, 0, nullptr, 0, 0);
            return;
        }
        ToCanvasOrder(pixels_, static_cast<std::size_t>(sampled.width) * static_cast<std::size_t>(sampled.height));
        dom::DrawImage(element, whole.width, whole.height, sampled.left, sampled.top, pixels_.data(), sampled.width,
                       sampled.height);
    }

private:
    // Screen readers hear the control's name with the picture's size.
    void NameWithSize()
    {
        const std::string& name = image_.Peer().accessibleName;
        std::string named = name;
        if (const std::string size = SizeDescription(image_.Picture()); !size.empty())
            named += (name.empty() ? "" : ", ") + size;
        if (named != shown_) dom::SetAttribute(ElementOf(image_), "aria-label", named);
        shown_ = named;
    }

    TImage& image_;
    std::vector<std::uint32_t> pixels_;  // kept, so that a paint of the same size allocates nothing
    std::string shown_;
};

}  // namespace

TImage::TImage(TControlPeer& parent)
    : TControl(std::make_unique<TControlPeer>(dom::MakeControl(parent.Element(), "image"), &parent))
{
    auto painter = std::make_shared<Painter>(*this);
    Peer().paint = [painter] { RunGuarded([&] { painter->Paint(); }); };
    picture_.OnChange = [this] { Redraw(); };
    dom::Listen(ElementOf(*this), [this](dom::Event event, int) {
        if (event == dom::Event::Change) Redraw();
        if (event == dom::Event::Paint) Repaint();
    });
    dom::WatchRatio(ElementOf(*this));
}

// The canvas is drawn once the program waits again, as a desktop's window is
// painted: a command that gives the control a new picture and then writes its
// pixels (Thresholding's preview) shows the pixels written.
void TImage::Redraw() { dom::PaintLater(ElementOf(*this)); }

// The image control on Qt: a widget that hands the sampled pixels to
// QPainter, and tells screen readers what it shows.
#include "platform/ui/Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/ImagePlacement.h"
#include "platform/ui/PictureDescription.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, TImage& image) : QWidget(parent), image_(image)
    {
        [[maybe_unused]] static const bool readable = (QAccessible::installFactory(&MakeAccessibility), true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([this] { Paint(); });
    }

private:
    // Screen readers take the control for a picture, which its accessible
    // name says what of, and its description how large.
    class Accessibility : public QAccessibleWidget {
    public:
        explicit Accessibility(ImageWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
        QString text(QAccessible::Text kind) const override
        {
            if (kind == QAccessible::Description)
                return QString::fromStdString(SizeDescription(static_cast<ImageWidget*>(widget())->image_.Picture()));
            return QAccessibleWidget::text(kind);
        }
    };

    static QAccessibleInterface* MakeAccessibility(const QString&, QObject* object)
    {
        auto* widget = dynamic_cast<ImageWidget*>(object);
        return widget ? new Accessibility(widget) : nullptr;
    }

    // The picture is sampled at the screen's device pixels and drawn onto
    // them one to one: a scaled screen shows all the detail it can, and every
    // device pixel is taken whole from one pixel of the picture.
    void Paint()
    {
        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        // Where the painter puts the control's corner on the screen.
        const QPointF corner = painter.deviceTransform().map(QPointF(0, 0));
        const DevicePixels device(corner.x(), corner.y(), ratio);
        const PixelRect whole = device.Of({0, 0, width(), height()});
        const PixelRect sampled = SamplePicture(image_, device, whole, whole, pixels_).sampled;
        if (sampled.Empty()) return;
        // The image over the pixels is made again only when they moved or
        // changed size. It writes into them (none of it does here), so that
        // Qt takes them for its own and copies nothing.
        auto* bits = reinterpret_cast<uchar*>(pixels_.data());
        const QSize size(sampled.width, sampled.height);
        if (shown_.constBits() != bits || shown_.size() != size)
            shown_ = QImage(bits, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
        shown_.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(device.StartX(sampled.left), device.StartY(sampled.top)), shown_,
                          QRectF(0, 0, sampled.width, sampled.height));
    }

    TImage& image_;
    // Kept between paints, so that drawing allocates nothing: the sampled
    // pixels, and the image that hands them to the painter.
    std::vector<std::uint32_t> pixels_;
    QImage shown_;
};

}  // namespace

TImage::TImage(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new ImageWidget(parent.Widget(), *this)))
{
    picture_.OnChange = [this] { Redraw(); };
}

void TImage::Redraw() { WidgetOf(*this)->update(); }

#include "platform/ui/Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/graphics/Sampling.h"
#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/ImagePlacement.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

// What screen readers say of the picture besides the control's name: its
// size, while it has one. Worked out when asked, so that a change of picture
// costs nothing more.
QString SizeDescription(TPicture& picture)
{
    if (!picture.HasBitmap()) return {};
    const TBitmap& bitmap = picture.Bitmap();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return {};
    return QStringLiteral("%1 x %2 pixels").arg(bitmap.Width()).arg(bitmap.Height());
}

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
                return SizeDescription(static_cast<ImageWidget*>(widget())->image_.Picture());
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
        TPicture& picture = image_.Picture();
        if (!picture.HasBitmap()) return;
        const TBitmap& bitmap = picture.Bitmap();
        if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
        const ImagePlacement place =
            PlacePicture(width(), height(), bitmap.Width(), bitmap.Height(), image_.Stretch(), image_.Center());
        if (place.target.Empty()) return;

        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        // Where the painter puts the control's corner on the screen.
        const QPointF corner = painter.deviceTransform().map(QPointF(0, 0));
        const DevicePixels device(corner.x(), corner.y(), ratio);
        const PixelRect target = device.Of(place.target);
        if (target.Empty()) return;
        const PixelRect whole = device.Of({0, 0, width(), height()});
        const QSize size(whole.width, whole.height);
        if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_RGB32);
        if (buffer_.isNull()) return;
        buffer_.setDevicePixelRatio(ratio);
        SampleToRgb32(bitmap, place.source.left, place.source.top, place.source.width, place.source.height,
                      reinterpret_cast<std::uint32_t*>(buffer_.bits()), target.width, target.height,
                      buffer_.bytesPerLine() / 4);
        painter.drawImage(QPointF(device.StartX(target.left), device.StartY(target.top)), buffer_,
                          QRectF(0, 0, target.width, target.height));
    }

    TImage& image_;
    QImage buffer_;  // kept between paints, so drawing allocates nothing
};

}  // namespace

TImage::TImage(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new ImageWidget(parent.Widget(), *this)))
{
    picture_.OnChange = [this] { Redraw(); };
}

void TImage::Redraw() { WidgetOf(*this)->update(); }

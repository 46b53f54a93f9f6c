#include "platform/ui/Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/graphics/Sampling.h"
#include "platform/ui/ExceptionBoundary.h"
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

    // The control's device pixels, as a painter lays them on the screen. At a
    // fractional scale the control's corner can fall between two of them (one
    // at x = 17 scaled by 1.5 starts at 25.5), so how many it covers depends on
    // where it sits. Each edge is rounded on its own, so that rectangles which
    // meet in the control's pixels meet in device pixels too, with no gap and
    // no overlap.
    class DevicePixels {
    public:
        DevicePixels(const QPainter& painter, qreal ratio)
            : corner_(painter.deviceTransform().map(QPointF(0, 0))), ratio_(ratio)
        {
        }

        // The device pixels a rectangle of the control covers, counted from
        // the control's first.
        QRect Of(const QRect& r) const
        {
            const QPoint topLeft(Edge(corner_.x(), r.left()), Edge(corner_.y(), r.top()));
            const QPoint end(Edge(corner_.x(), r.left() + r.width()), Edge(corner_.y(), r.top() + r.height()));
            return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
        }

        // Where a device pixel, counted as Of counts them, starts in the
        // control's own coordinates.
        QPointF Start(const QPoint& pixel) const
        {
            const QPointF first(qRound(corner_.x()), qRound(corner_.y()));
            return (first + QPointF(pixel) - corner_) / ratio_;
        }

    private:
        int Edge(qreal corner, int at) const { return qRound(corner + at * ratio_) - qRound(corner); }

        QPointF corner_;
        qreal ratio_;
    };

    // The part of the control the picture covers, and the part of the picture
    // shown there.
    struct Placement {
        QRect target;
        QRect source;
    };

    Placement Place(int pictureWidth, int pictureHeight) const
    {
        if (image_.Stretch()) return {rect(), {0, 0, pictureWidth, pictureHeight}};
        const int left = image_.Center() ? (width() - pictureWidth) / 2 : 0;
        const int top = image_.Center() ? (height() - pictureHeight) / 2 : 0;
        const QRect target = QRect(left, top, pictureWidth, pictureHeight).intersected(rect());
        return {target, target.translated(-left, -top)};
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
        const Placement place = Place(bitmap.Width(), bitmap.Height());
        if (place.target.isEmpty()) return;

        QPainter painter(this);
        const qreal ratio = devicePixelRatioF();
        const DevicePixels device(painter, ratio);
        const QRect target = device.Of(place.target);
        if (target.isEmpty()) return;
        const QSize size = device.Of(rect()).size();
        if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_RGB32);
        if (buffer_.isNull()) return;
        buffer_.setDevicePixelRatio(ratio);
        SampleToRgb32(bitmap, place.source.x(), place.source.y(), place.source.width(), place.source.height(),
                      reinterpret_cast<std::uint32_t*>(buffer_.bits()), target.width(), target.height(),
                      buffer_.bytesPerLine() / 4);
        painter.drawImage(device.Start(target.topLeft()), buffer_, QRectF(QPointF(0, 0), target.size()));
    }

    TImage& image_;
    QImage buffer_;  // kept between paints, so drawing allocates nothing
};

}  // namespace

TImage::TImage(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new ImageWidget(parent.Widget(), *this)))
{
    picture_.OnChange = [this] { WidgetOf(*this)->update(); };
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    WidgetOf(*this)->update();
}

void TImage::SetCenter(bool center)
{
    center_ = center;
    WidgetOf(*this)->update();
}

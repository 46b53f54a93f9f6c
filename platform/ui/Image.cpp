/*
 * Paints a picture in a Qt widget: each paint finds the part of the control the picture covers,
 * samples it into a reused buffer and draws that. The widget reads the picture and the settings
 * from its TImage at paint time, so a setter just stores its value and requests a repaint.
 */
#include "platform/ui/Image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/graphics/Sampling.h"
#include "platform/ui/ExceptionBoundary.h"

namespace {

class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, TImage& image) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([this] { Paint(); });
    }

private:
    // The part of the control the picture covers, and where in the picture it starts.
    struct Placement {
        QRect target;
        QPoint source;
        QSize sourceSize;
    };

    // Without Stretch the scale stays 1:1 and the overhang is clipped: a picture 100 wide, centred
    // in a control 60 wide, gives left = -20, so the target starts at 0 and the source at 20.
    Placement Place(int pictureWidth, int pictureHeight) const
    {
        if (image_.Stretch()) return {rect(), {0, 0}, {pictureWidth, pictureHeight}};
        const int left = image_.Center() ? (width() - pictureWidth) / 2 : 0;
        const int top = image_.Center() ? (height() - pictureHeight) / 2 : 0;
        const QRect target = QRect(left, top, pictureWidth, pictureHeight).intersected(rect());
        return {target, target.topLeft() - QPoint(left, top), target.size()};
    }

    void Paint()
    {
        TPicture& picture = image_.Picture();
        if (!picture.HasBitmap()) return;
        const TBitmap& bitmap = picture.Bitmap();
        if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
        const Placement place = Place(bitmap.Width(), bitmap.Height());
        if (place.target.isEmpty()) return;

        // As large as the widget, which the target never exceeds, so only a resize reallocates it.
        if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
        if (buffer_.isNull()) return;
        // The last argument is the row stride in pixels, hence the division by the four bytes of
        // an RGB32 pixel.
        SampleToRgb32(bitmap, place.source.x(), place.source.y(), place.sourceSize.width(),
                      place.sourceSize.height(), reinterpret_cast<std::uint32_t*>(buffer_.bits()),
                      place.target.width(), place.target.height(), buffer_.bytesPerLine() / 4);
        QPainter painter(this);
        painter.drawImage(place.target.topLeft(), buffer_, QRect(QPoint(0, 0), place.target.size()));
    }

    TImage& image_;
    QImage buffer_;  // kept between paints, so drawing allocates nothing
};

}  // namespace

// picture_ is not constructed yet here, so the widget's constructor may keep the reference but
// must not read through it.
TImage::TImage(QWidget* parent) : TControl(new ImageWidget(parent, *this))
{
    picture_.OnChange = [this] { Widget()->update(); };
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    Widget()->update();
}

void TImage::SetCenter(bool center)
{
    center_ = center;
    Widget()->update();
}

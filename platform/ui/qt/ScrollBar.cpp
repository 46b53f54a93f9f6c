// The scroll bar on Qt: a QScrollBar taught the keys and trough clicks of
// Windows.
#include "platform/ui/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

// Qt's scroll bar with the keys and trough clicks of Windows. The settings
// are the TScrollBar's: single steps go by the SmallChange it hands to Qt
// (the arrow buttons use it too), pages by the LargeChange read from it.
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(QWidget* parent, const TScrollBar& bar) : QScrollBar(Qt::Horizontal, parent), bar_(bar)
    {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarWidget::PageByLargeChange);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
        case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
        case Qt::Key_Home: triggerAction(SliderToMinimum); break;
        case Qt::Key_End: triggerAction(SliderToMaximum); break;
        default: event->ignore(); return;
        }
        event->accept();
    }

    // Some styles jump to a click in the trough; on Windows it always pages,
    // and held there it pages again, after the delay and at the rate of a held
    // arrow button, until the thumb reaches the pointer. Qt's own repeat of
    // the arrow buttons does the repeating.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        const QStyle::SubControl hit = event->button() == Qt::LeftButton ? HitAt(point) : QStyle::SC_None;
        if (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage) {
            setFocus(Qt::MouseFocusReason);
            heldPage_ = hit;
            heldAt_ = point;
            const SliderAction page = hit == QStyle::SC_ScrollBarAddPage ? SliderPageStepAdd : SliderPageStepSub;
            setRepeatAction(page);
            triggerAction(page);
            event->accept();
            return;
        }
        QScrollBar::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (heldPage_ == QStyle::SC_None) return QScrollBar::mouseMoveEvent(event);
        heldAt_ = event->position().toPoint();
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (heldPage_ == QStyle::SC_None) return QScrollBar::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) StopPaging();
        event->accept();
    }

    void hideEvent(QHideEvent* event) override
    {
        StopPaging();
        QScrollBar::hideEvent(event);
    }

    // Qt's styles draw no sign of the focus on a scroll bar, so nothing would
    // show that the keys move it. As Windows marks the thumb, a frame in the
    // colour of the selection is drawn inside it, whichever way the focus came.
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen two pixels wide straddles the rectangle's edges.
        painter.drawRect(thumb.adjusted(3, 3, -2, -2));
    }

private:
    // Qt's page step sizes the thumb (PageSize), so every page action, by key
    // or in the trough, moves by LargeChange instead: while actionTriggered
    // runs, the value is still the one from before the action, and the
    // position set here is where the action ends. Held in the trough, it moves
    // only while the pointer is still beside the thumb.
    void PageByLargeChange(int action)
    {
        if (action != SliderPageStepAdd && action != SliderPageStepSub) return;
        const bool reached = heldPage_ != QStyle::SC_None && HitAt(heldAt_) != heldPage_;
        const TScrollStep page = action == SliderPageStepAdd ? TScrollStep::PageOn : TScrollStep::PageBack;
        setSliderPosition(reached ? value() : bar_.PositionAfter(page));
    }

    void StopPaging()
    {
        heldPage_ = QStyle::SC_None;
        setRepeatAction(SliderNoAction);
    }

    QStyle::SubControl HitAt(const QPoint& point) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this);
    }

    const TScrollBar& bar_;
    // The side of the thumb a held press in the trough pages towards, and
    // where the pointer is.
    QStyle::SubControl heldPage_ = QStyle::SC_None;
    QPoint heldAt_;
};

QScrollBar* BarOf(const TScrollBar& bar) { return static_cast<QScrollBar*>(WidgetOf(bar)); }

}  // namespace

TScrollBar::TScrollBar(TControlPeer& parent)
    : TControl(std::make_unique<TControlPeer>(new ScrollBarWidget(parent.Widget(), *this)))
{
    ApplySettings();
    QObject::connect(BarOf(*this), &QScrollBar::valueChanged, [this] { Fire(OnChange); });
}

void TScrollBar::ApplySettings()
{
    QScrollBar* bar = BarOf(*this);
    bar->setRange(min_, HighestPosition());
    // Qt sizes the thumb by the page step.
    bar->setPageStep(ThumbSize());
    bar->setSingleStep(smallChange_);
}

int TScrollBar::Position() const { return BarOf(*this)->value(); }

void TScrollBar::SetPosition(int position) { BarOf(*this)->setValue(position); }

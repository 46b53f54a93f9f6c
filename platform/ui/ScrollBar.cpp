#include "platform/ui/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/ui/ExceptionBoundary.h"

namespace {

class ScrollBarWidget : public QScrollBar {
public:
    explicit ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    int largeChange = 1;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_PageDown: setValue(value() + largeChange); break;
        case Qt::Key_PageUp: setValue(value() - largeChange); break;
        case Qt::Key_Home: triggerAction(SliderToMinimum); break;
        case Qt::Key_End: triggerAction(SliderToMaximum); break;
        default: event->ignore(); return;
        }
        event->accept();
    }

    // Some styles jump to a click in the trough; on Windows it always pages.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QStyle::SubControl hit = event->button() == Qt::LeftButton ? HitAt(event->position().toPoint())
                                                                          : QStyle::SC_None;
        if (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage) {
            setFocus(Qt::MouseFocusReason);
            setValue(value() + (hit == QStyle::SC_ScrollBarAddPage ? largeChange : -largeChange));
            event->accept();
            return;
        }
        QScrollBar::mousePressEvent(event);
    }

private:
    QStyle::SubControl HitAt(const QPoint& point) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this);
    }
};

}  // namespace

TScrollBar::TScrollBar(QWidget* parent) : TControl(new ScrollBarWidget(parent)), bar_(static_cast<QScrollBar*>(Widget()))
{
    ApplyRange();
    QObject::connect(bar_, &QScrollBar::valueChanged, [this] { Fire(OnChange); });
}

void TScrollBar::SetParams(int min, int max, int pageSize)
{
    min_ = min;
    max_ = std::max(min, max);
    pageSize_ = std::max(0, pageSize);
    ApplyRange();
}

void TScrollBar::ApplyRange()
{
    const int span = max_ - min_ + 1;
    const int highest = pageSize_ > 0 ? std::max(min_, max_ - pageSize_ + 1) : max_;
    bar_->setRange(min_, highest);
    // Qt sizes the thumb by the page step; with no page size it is the
    // smallest the style draws.
    bar_->setPageStep(pageSize_ > 0 ? std::min(pageSize_, span) : 0);
}

int TScrollBar::Position() const { return bar_->value(); }

void TScrollBar::SetPosition(int position) { bar_->setValue(position); }

int TScrollBar::SmallChange() const { return bar_->singleStep(); }

void TScrollBar::SetSmallChange(int change) { bar_->setSingleStep(change); }

int TScrollBar::LargeChange() const { return static_cast<ScrollBarWidget*>(bar_)->largeChange; }

void TScrollBar::SetLargeChange(int change) { static_cast<ScrollBarWidget*>(bar_)->largeChange = change; }

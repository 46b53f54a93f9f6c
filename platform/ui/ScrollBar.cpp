#include "platform/ui/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/ui/ExceptionBoundary.h"

namespace {

// Qt's scroll bar with the keys and trough clicks of Windows. The settings
// are the TScrollBar's: single steps go by the SmallChange it hands to Qt
// (the arrow buttons use it too), pages by the LargeChange read from it.
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(QWidget* parent, const TScrollBar& bar) : QScrollBar(Qt::Horizontal, parent), bar_(bar)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_PageDown: setValue(value() + bar_.LargeChange()); break;
        case Qt::Key_PageUp: setValue(value() - bar_.LargeChange()); break;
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
            setValue(value() + (hit == QStyle::SC_ScrollBarAddPage ? bar_.LargeChange() : -bar_.LargeChange()));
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

    const TScrollBar& bar_;
};

}  // namespace

TScrollBar::TScrollBar(QWidget* parent)
    : TControl(new ScrollBarWidget(parent, *this)), bar_(static_cast<QScrollBar*>(Widget()))
{
    ApplySettings();
    QObject::connect(bar_, &QScrollBar::valueChanged, [this] { Fire(OnChange); });
}

void TScrollBar::SetParams(int min, int max, int pageSize)
{
    min_ = min;
    max_ = std::max(min, max);
    pageSize_ = std::max(0, pageSize);
    ApplySettings();
}

void TScrollBar::SetSmallChange(int change)
{
    smallChange_ = change;
    ApplySettings();
}

void TScrollBar::ApplySettings()
{
    const int span = max_ - min_ + 1;
    const int highest = pageSize_ > 0 ? std::max(min_, max_ - pageSize_ + 1) : max_;
    bar_->setRange(min_, highest);
    // Qt sizes the thumb by the page step; with no page size it is the
    // smallest the style draws.
    bar_->setPageStep(pageSize_ > 0 ? std::min(pageSize_, span) : 0);
    bar_->setSingleStep(smallChange_);
}

int TScrollBar::Position() const { return bar_->value(); }

void TScrollBar::SetPosition(int position) { bar_->setValue(position); }

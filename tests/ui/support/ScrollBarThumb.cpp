// Where the style draws a scroll bar's parts, asked as the bar itself asks.
#include "tests/ui/support/ScrollBarThumb.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

#include "platform/ui/ScrollBar.h"
#include "platform/ui/qt/QtPeers.h"

// Copies the bar's state into a style option and asks the widget's own style for the part's
// rectangle, in the widget's coordinates; ThumbOf asks for the slider.
QRect PartOf(TScrollBar& bar, QStyle::SubControl part)
{
    auto* widget = static_cast<QScrollBar*>(WidgetOf(bar));
    QStyleOptionSlider option;
    option.initFrom(widget);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Horizontal;
    option.minimum = widget->minimum();
    option.maximum = widget->maximum();
    // The position can differ from the value during a drag when tracking is off, so both are
    // copied.
    option.sliderPosition = widget->sliderPosition();
    option.sliderValue = widget->value();
    option.singleStep = widget->singleStep();
    option.pageStep = widget->pageStep();
    return widget->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, widget);
}

QRect ThumbOf(TScrollBar& bar) { return PartOf(bar, QStyle::SC_ScrollBarSlider); }

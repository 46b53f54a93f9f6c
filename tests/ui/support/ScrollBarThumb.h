// Where a scroll bar's thumb and its other parts are drawn, for tests that
// click or hold beside the thumb, on an arrow button, or drag the thumb.
#pragma once

#include <QRect>
#include <QStyle>

class TScrollBar;

QRect PartOf(TScrollBar& bar, QStyle::SubControl part);
QRect ThumbOf(TScrollBar& bar);

// Where a scroll bar's thumb is drawn, for tests that click beside it or drag it.
#pragma once

#include <QRect>

class TScrollBar;

QRect ThumbOf(TScrollBar& bar);

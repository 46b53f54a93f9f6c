// Turning the descriptions' fonts and colours into Qt's.
#pragma once

#include <QColor>
#include <QFont>

#include "platform/ui/Types.h"

// The named font at the given pixel height; where the system does not have
// it, Liberation Sans, else the system's sans-serif font, at the same height.
QFont ToQFont(const TFontSpec& spec);
QColor ToQColor(TColor color);

// A form description's fonts and colours as the page's style names them.
#pragma once

#include <string>

#include "platform/ui/Types.h"

// The designed family first, then Liberation Sans, which keeps Arial's widths
// and so the designed ones nearly, then what the browser has.
std::string CssFontFamily(const TFontSpec& font);
const char* CssColour(TColor colour);

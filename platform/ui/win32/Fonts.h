// The form descriptions' fonts and colours as GDI's.
#pragma once

#include <windows.h>

#include "platform/ui/Types.h"

// The named font with characters `spec.Height` designed pixels high, at the
// given DPI. Each font is made once and kept for the run: the forms use a
// handful, and a control never has to give its font back.
HFONT FontFor(const TFontSpec& spec, UINT dpi);

COLORREF ColorOf(TColor color);
// The brush of a colour; the system's own, never to be deleted.
HBRUSH BrushOf(TColor color);

// The form descriptions' fonts and colours as GDI's.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/ui/Types.h"

// The named font with characters `spec.Height` designed pixels high, at the
// given DPI. Each font is made once and kept for the run: the forms use a
// handful, and a control never has to give its font back.
HFONT FontFor(const TFontSpec& spec, UINT dpi);

// The font at the given DPI that shows every character of `text`: the named
// one where it has them all, else, at the same height, the first by name of
// the system's fonts that has them (the forms' "MS Sans Serif" has no Chinese
// characters, and Windows draws a control's text in its one font).
HFONT FontShowing(const TFontSpec& spec, UINT dpi, std::wstring_view text);

COLORREF ColorOf(TColor color);
// The brush of a colour; the system's own, never to be deleted.
HBRUSH BrushOf(TColor color);

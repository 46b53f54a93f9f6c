// The fonts and colours of the forms in the page's terms (Fonts.h).
#include "platform/ui/web/Fonts.h"

std::string CssFontFamily(const TFontSpec& font)
{
    return "\"" + std::string(font.Name) + "\", \"Liberation Sans\", Arial, sans-serif";
}

// The system's colours come from the page's style sheet.
const char* CssColour(TColor colour)
{
    switch (colour) {
    case clBtnFace: return "var(--face)";
    case clWindowText: return "var(--text)";
    case clBlue: return "#0000ff";
    }
    return "";
}

#include "platform/ui/win32/Fonts.h"

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Text.h"

HFONT FontFor(const TFontSpec& spec, UINT dpi)
{
    using Key = std::tuple<std::string, int, UINT>;
    static std::map<Key, HFONT> made;
    const Key key{std::string(spec.Name), std::abs(spec.Height), dpi};
    if (const auto found = made.find(key); found != made.end()) return found->second;

    LOGFONTW description{};
    // Negative: the height of the characters, without the space above them.
    description.lfHeight = -ScaledToDpi(std::abs(spec.Height), dpi);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    const std::wstring name = Utf16(spec.Name);
    name.copy(description.lfFaceName, LF_FACESIZE - 1);
    HFONT font = ::CreateFontIndirectW(&description);
    if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    made.emplace(key, font);
    return font;
}

COLORREF ColorOf(TColor color)
{
    switch (color) {
    case clBtnFace: return ::GetSysColor(COLOR_BTNFACE);
    case clWindowText: return ::GetSysColor(COLOR_WINDOWTEXT);
    case clBlue: return RGB(0, 0, 255);
    }
    return 0;
}

HBRUSH BrushOf(TColor color)
{
    switch (color) {
    case clBtnFace: return ::GetSysColorBrush(COLOR_BTNFACE);
    case clWindowText: return ::GetSysColorBrush(COLOR_WINDOWTEXT);
    case clBlue: {
        static const HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
        return blue;
    }
    }
    return ::GetSysColorBrush(COLOR_BTNFACE);
}

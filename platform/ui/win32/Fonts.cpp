// The descriptions' fonts and colours as Windows's, each font made once per
// DPI, and a font that has every character of a caption.
#include "platform/ui/win32/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <set>
#include <tuple>
#include <vector>

#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/SystemCallback.h"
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

namespace {

// True when the font has a glyph of its own for every character of the text.
// Where Windows cannot say (as for a bitmap font, such as the "MS Sans Serif"
// of Windows itself), the font is taken to have the characters of its own
// Western code page, the first 256.
bool ShowsAll(HFONT font, std::wstring_view text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD found = ::GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                           GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    if (found == GDI_ERROR) return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x100; });
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

// The names of the system's font families, each once and sorted by name
// (by UTF-16 code unit), whatever order Windows lists them in: it lists a
// family once for each of its character sets. Those for vertical writing
// ("@...") are left out.
std::vector<std::string> FontFamilies()
{
    struct Listing {
        std::set<std::wstring> seen;
        TSystemCallback callback;
    } listing;
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::EnumFontFamiliesExW(
        dc, &all,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM into) CALLBACK -> int {
            auto& listing = *reinterpret_cast<Listing*>(into);
            return listing.callback.Run([&] {
                if (font->lfFaceName[0] != L'@') listing.seen.insert(font->lfFaceName);
                return TRUE;
            });
        },
        reinterpret_cast<LPARAM>(&listing), 0);
    ::DeleteDC(dc);
    listing.callback.RethrowFailure();
    std::vector<std::string> families;
    for (const std::wstring& family : listing.seen) families.push_back(Utf8(family));
    return families;
}

}  // namespace

HFONT FontShowing(const TFontSpec& spec, UINT dpi, std::wstring_view text)
{
    HFONT named = FontFor(spec, dpi);
    if (text.empty() || ShowsAll(named, text)) return named;
    static std::map<std::wstring, std::string, std::less<>> familyFor;
    auto found = familyFor.find(text);
    if (found == familyFor.end()) {
        static const std::vector<std::string> families = FontFamilies();
        std::string family;
        for (const std::string& candidate : families) {
            if (ShowsAll(FontFor({.Name = candidate, .Height = spec.Height}, dpi), text)) {
                family = candidate;
                break;
            }
        }
        found = familyFor.emplace(std::wstring(text), family).first;
    }
    if (found->second.empty()) return named;
    return FontFor({.Name = found->second, .Height = spec.Height, .Color = spec.Color}, dpi);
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

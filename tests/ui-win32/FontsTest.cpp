// The font a Windows control shows its caption in: the designed one while it
// has every character, else one that has them, at the same height.
#include "platform/ui/win32/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Whether the font has a glyph of its own for every character.
bool HasAll(HFONT font, const std::wstring& text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    // 0xFFFF is the index GGI_MARK_NONEXISTING_GLYPHS writes for a character the font lacks.
    return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

LONG HeightOf(HFONT font)
{
    LOGFONTW description{};
    ::GetObjectW(font, sizeof description, &description);
    return description.lfHeight;
}

constexpr TFontSpec Designed{.Name = "MS Sans Serif", .Height = -11};

TEST(FontsTest, TextTheNamedFontShowsKeepsIt)
{
    // Compares handles, not looks: both functions must return the same HFONT for the same
    // description and DPI.
    EXPECT_EQ(FontShowing(Designed, 96, L"Image Height: "), FontFor(Designed, 96));
    EXPECT_EQ(FontShowing(Designed, 96, L""), FontFor(Designed, 96));
}

// The machine has a font with Chinese characters (setup.sh installs one).
TEST(FontsTest, ChineseCharactersGetAFontThatHasThemAtTheSameHeight)
{
    const std::wstring caption = L"範例一：開啟BMP檔";
    const HFONT shown = FontShowing(Designed, 144, caption);
    EXPECT_TRUE(HasAll(shown, caption));
    EXPECT_EQ(HeightOf(shown), HeightOf(FontFor(Designed, 144)));
}

TEST(FontsTest, TheHeightIsScaledToTheDpi)
{
    EXPECT_EQ(HeightOf(FontFor(Designed, 96)), -11);
    // -11 * 144 / 96 is -16.5, which must round away from zero.
    EXPECT_EQ(HeightOf(FontFor(Designed, 144)), -17);
    // A positive Height also ends as a negative lfHeight: 24 * 192 / 96 gives -48.
    EXPECT_EQ(HeightOf(FontFor({.Name = "MS Sans Serif", .Height = 24}, 192)), -48);
}

}  // namespace

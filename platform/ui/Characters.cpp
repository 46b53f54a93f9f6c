// Reading and writing UTF-8, for the rules of the layer that look at single
// characters; the same on every system.
#include "platform/ui/Characters.h"

namespace {

constexpr char32_t Replacement = U'\uFFFD';

// How many bytes a character starting with `lead` takes; 0 for a byte that
// starts none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::u32string CodePoints(std::string_view utf8)
{
    // The least character each length may carry: a longer form is no character.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const int length = SequenceLength(lead);
        bool valid = length > 0 && at + static_cast<std::size_t>(length) <= utf8.size();
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(i)]);
            valid = (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        valid = valid && character >= least[length] && character <= 0x10FFFF &&
                (character < 0xD800 || character > 0xDFFF);
        characters.push_back(valid ? character : Replacement);
        at += valid ? static_cast<std::size_t>(length) : 1;
    }
    return characters;
}

std::string ToUtf8(std::u32string_view characters)
{
    std::string utf8;
    for (char32_t character : characters) {
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = Replacement;
        if (character < 0x80) {
            utf8 += static_cast<char>(character);
        } else if (character < 0x800) {
            utf8 += static_cast<char>(0xC0 | (character >> 6));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        } else if (character < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (character >> 12));
            utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (character >> 18));
            utf8 += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return utf8;
}

// Which characters are letters, and their lower case, as Windows answers: the
// same answers it gives when it matches access keys itself.
#include "platform/ui/Characters.h"

#include <windows.h>

namespace {

// Windows answers for one UTF-16 unit: the characters beyond them have no
// lower case here and are taken for no letter.
bool OneUnit(char32_t character) { return character < 0x10000; }

}  // namespace

char32_t LowerCase(char32_t character)
{
    if (!OneUnit(character)) return character;
    const auto unit = static_cast<ULONG_PTR>(character);
    return static_cast<char32_t>(reinterpret_cast<ULONG_PTR>(::CharLowerW(reinterpret_cast<LPWSTR>(unit))) & 0xFFFF);
}

bool IsLetterOrDigit(char32_t character)
{
    return OneUnit(character) && ::IsCharAlphaNumericW(static_cast<WCHAR>(character));
}

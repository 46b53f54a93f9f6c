// Which characters are letters, and their lower case, as the browser's own
// string functions answer.
#include "platform/ui/Characters.h"

#include <emscripten.h>

EM_JS(int, js_lower_case, (int c), { return String.fromCodePoint(c).toLowerCase().codePointAt(0); });
// The backslashes of the pattern are made from their code: the macro that
// carries the script would turn a written one into an escape of its own.
EM_JS(int, js_is_letter_or_digit, (int c), {
    const slash = String.fromCharCode(92);
    return new RegExp('^[' + slash + 'p{L}' + slash + 'p{N}]$', 'u').test(String.fromCodePoint(c)) ? 1 : 0;
});

char32_t LowerCase(char32_t character) { return static_cast<char32_t>(js_lower_case(static_cast<int>(character))); }

bool IsLetterOrDigit(char32_t character) { return js_is_letter_or_digit(static_cast<int>(character)) != 0; }

// Single characters of the program's text, which is UTF-8: the access keys and
// the title look at characters one by one. Reading and writing UTF-8 is the
// same everywhere; which characters are letters, and their lower case, is the
// system's own answer, so each back end gives those two.
#pragma once

#include <string>
#include <string_view>

// Shared (platform/ui/Characters.cpp).

// The characters of UTF-8 text; a byte that starts no valid character reads
// as U+FFFD, as the systems' own conversions read it.
std::u32string CodePoints(std::string_view utf8);
std::string ToUtf8(std::u32string_view characters);

// Each back end supplies these (Characters.cpp of its folder).

// The character in lower case, as the system lowers it; itself when it has none.
char32_t LowerCase(char32_t character);
// True for a letter or a digit of any script.
bool IsLetterOrDigit(char32_t character);

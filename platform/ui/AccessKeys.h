// Access keys: the character after an "&" in a caption ("&&" is a plain "&"),
// pressed with Alt. How a menu level shares them out is the same on every
// system; the back end underlines them and finds the item or control by them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Shared (platform/ui/AccessKeys.cpp), over the back end's LowerCase and
// IsLetterOrDigit (Characters.h).

// The character an "&" marks in the caption, in lower case; 0 when none does.
char32_t MarkedKey(std::string_view caption);

// The captions of one menu level with every access key assigned: those with
// one keep it, each of the others takes the first of its letters and digits
// that no item on the level has taken yet, in the order of the items; an item
// with none left keeps its caption as it is.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

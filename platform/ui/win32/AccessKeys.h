// Access keys: the character after an "&" in a caption ("&&" is a plain "&"),
// pressed with Alt. Windows underlines it and finds the menu item or control
// by it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The character an "&" marks in the caption, in lower case; 0 when none does.
wchar_t MarkedKey(std::wstring_view caption);

// The captions of one menu level with every access key assigned: those with
// one keep it, each of the others takes the first of its letters and digits
// that no item on the level has taken yet, in the order of the items.
std::vector<std::wstring> WithAccessKeys(const std::vector<std::wstring>& captions);

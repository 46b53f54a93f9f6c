// The access key marked in a caption as Windows hands captions and keys over,
// in UTF-16: the message loop finds a form's control by it. How a menu level
// shares its keys out is the same on every system (platform/ui/AccessKeys.h).
#pragma once

#include <string_view>

// The character an "&" marks in the caption, in lower case; 0 when none does.
wchar_t MarkedKey(std::wstring_view caption);

// Text is UTF-8 inside the program and UTF-16 at the system.
#pragma once

#include <string>
#include <string_view>

// Text that is no valid UTF-8 converts with U+FFFD in place of what is invalid.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

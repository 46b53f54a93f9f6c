// The access key of a UTF-16 caption, read by the shared rule.
#include "platform/ui/win32/AccessKeys.h"

#include "platform/ui/AccessKeys.h"
#include "platform/ui/win32/Text.h"

wchar_t MarkedKey(std::wstring_view caption) { return static_cast<wchar_t>(MarkedKey(Utf8(caption))); }

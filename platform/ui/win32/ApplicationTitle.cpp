// The running executable's name, as Windows finds it.
#include "platform/ui/ApplicationTitle.h"

#include <windows.h>

#include <vector>

#include "platform/ui/win32/Text.h"

std::string ExecutablePath()
{
    std::vector<wchar_t> path(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return Utf8(std::wstring_view(path.data(), length));
}

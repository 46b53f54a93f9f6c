/*
 * Derives the program's title from the file name of its running executable, without folders or
 * extension.
 */
#include "platform/ui/ApplicationTitle.h"

#include <windows.h>

#include <vector>

#include "platform/ui/win32/Text.h"

std::string TitleFromExecutable(const std::string& path)
{
    std::wstring name = Utf16(path);
    // Both kinds of slash separate folders on Windows.
    if (const std::size_t slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) name.erase(0, slash + 1);
    // Cuts at the first dot, not the last: "App.v2.exe" gives "App".
    if (const std::size_t dot = name.find(L'.'); dot != std::wstring::npos) name.erase(dot);
    // The first character keeps its case: "NOTES" becomes "Notes".
    if (name.size() > 1) ::CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return Utf8(name);
}

std::string ApplicationTitle()
{
    std::vector<wchar_t> path(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return TitleFromExecutable(Utf8(std::wstring_view(path.data(), length)));
}

// Names of files on Windows (FileNames.h): the conversions between UTF-8 and
// UTF-16, full names, and the device and pipe names that are never opened.
#include "platform/graphics/win32/FileNames.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

// Turns a UTF-8 name into the form the system is given, and refuses names that stand for devices,
// pipes or mailslots. SystemName runs the whole path: Utf16, IsDeviceName on the name as typed,
// FullName, IsDeviceName again on the result, then the prefix; a failure at any step ends it with
// nothing. IsDeviceName leaves shares to IsPipeShare and the last part of a name to
// IsReservedLastName, which both compare in upper case, so that nul and NUL are alike. No state is
// kept between calls.
std::wstring Upper(std::wstring_view text)
{
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
    return upper;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The name of a device that a last name stands for, whatever its folder:
// what comes before its first dot or colon, trailing spaces dropped.
bool IsReservedLastName(std::wstring_view lastName)
{
    while (!lastName.empty() && (lastName.back() == L' ' || lastName.back() == L'.'))
        lastName.remove_suffix(1);
    // Without a dot or colon the search gives npos and the whole name is the stem. "COM1 .bmp"
    // leaves "COM1 " here, which the next loop trims to COM1.
    std::wstring_view stem = lastName.substr(0, lastName.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ')
        stem.remove_suffix(1);
    const std::wstring upper = Upper(stem);
    static constexpr std::array<std::wstring_view, 6> kPlain = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end())
        return true;
    // COM1 to COM9 and LPT1 to LPT9, and the superscript 1, 2 and 3 that
    // Windows takes for digits there.
    if (upper.size() != 4 || !(upper.starts_with(L"COM") || upper.starts_with(L"LPT")))
        return false;
    // The index is valid because every length but 4 has already returned.
    const wchar_t digit = upper[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

// \\machine\pipe\... and \\machine\mailslot\..., with or without \\?\UNC\.
bool IsPipeShare(std::wstring_view name)
{
    std::wstring upper = Upper(name);
    std::replace(upper.begin(), upper.end(), L'/', L'\\');
    std::wstring_view rest = upper;
    // The longer prefix must be tried first, since it begins with two backslashes as well.
    // Stripped of only those two, \\?\UNC\host\pipe\x would give "?" as the machine and UNC as the
    // share, and pass as an ordinary file.
    if (rest.starts_with(L"\\\\?\\UNC\\"))
        rest.remove_prefix(8);
    else if (rest.starts_with(L"\\\\"))
        rest.remove_prefix(2);
    else
        return false;
    const std::size_t machineEnd = rest.find(L'\\');
    if (machineEnd == std::wstring_view::npos)
        return false;
    std::wstring_view share = rest.substr(machineEnd + 1);
    // With nothing after the share, find gives npos and the whole rest is kept, so \\host\pipe
    // alone is matched too.
    share = share.substr(0, share.find(L'\\'));
    return share == L"PIPE" || share == L"MAILSLOT";
}

}  // namespace

std::optional<std::wstring> Utf16(const std::string& utf8)
{
    // The system call fails on a length of zero, so without this an empty name would look like
    // invalid UTF-8.
    if (utf8.empty())
        return std::wstring();
    // The first call has no buffer and only measures. The length is passed explicitly, so no
    // closing null is counted and both calls agree on the size.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

// Unlike Utf16 this does not refuse bad input: with no flags set, an unpaired surrogate becomes
// the replacement character.
std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

std::optional<std::wstring> FullName(const std::wstring& name)
{
    if (name.empty())
        return std::nullopt;
    std::wstring full(MAX_PATH, L'\0');
    // On success the system returns the length without the closing null, hence less than the
    // buffer; otherwise the size it needs. A result of 300 characters first returns 301, the
    // buffer grows to that, and the second round returns 300. Looping also covers a current folder
    // that grows longer between two calls.
    for (;;) {
        const DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // too short: the length needed, its end included
    }
}

bool IsDeviceName(std::wstring_view name)
{
    if (name.starts_with(L"\\\\.\\") || name.starts_with(L"//./") || name.starts_with(L"\\??\\"))
        return true;
    if (name.starts_with(L"\\\\?\\")) {
        // Only a drive (\\?\C:\...) or a share (\\?\UNC\...) holds files.
        const std::wstring_view rest = name.substr(4);
        // The backslash after the colon is required: \\?\C: without it names the volume itself,
        // not a file on it.
        const bool drive = rest.size() >= 3 && std::iswalpha(static_cast<std::wint_t>(rest[0])) && rest[1] == L':' &&
                           rest[2] == L'\\';
        if (!drive && !Upper(rest.substr(0, 4)).starts_with(L"UNC\\"))
            return true;
    }
    if (IsPipeShare(name))
        return true;
    // The distance from the reverse end is the index just past the last separator, or 0 when there
    // is none. In C:\a\NUL the separator is at 4, the distance is 5, and NUL remains.
    const auto lastSeparator = std::find_if(name.rbegin(), name.rend(), IsSeparator);
    std::wstring_view lastName = name.substr(static_cast<std::size_t>(name.rend() - lastSeparator));
    if (lastName.size() >= 2 && lastName[1] == L':' && lastSeparator == name.rend())
        lastName.remove_prefix(2);  // C:NUL is NUL too
    return IsReservedLastName(lastName);
}

std::optional<std::wstring> SystemName(const std::string& fileName)
{
    const std::optional<std::wstring> wide = Utf16(fileName);
    if (!wide || IsDeviceName(*wide))
        return std::nullopt;
    // Resolving can uncover a device that the typed name hides: folder\NUL\x\.. ends in two dots
    // and passes the first check, but its full name ends in NUL.
    std::optional<std::wstring> full = FullName(*wide);
    if (!full || IsDeviceName(*full))
        return std::nullopt;
    // This test must precede the one for two backslashes, which would match as well and add a
    // second prefix. Prefixing comes last because the system no longer resolves dots or forward
    // slashes in a marked name.
    if (full->starts_with(L"\\\\?\\"))
        return full;
    if (full->starts_with(L"\\\\"))  // \\server\share\...
        return L"\\\\?\\UNC\\" + full->substr(2);
    return L"\\\\?\\" + *full;
}

// The exception for a window Windows would not create, with the system's
// reason in its message.
#include "platform/ui/win32/WindowCreation.h"

#include <string>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/win32/Text.h"

namespace {

// The system's text for an error number, without its closing line break.
std::string SystemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    if (reason.empty()) reason = L"system error " + std::to_wstring(error);
    return Utf8(reason);
}

}  // namespace

void ThrowWindowNotCreated(const wchar_t* windowClass)
{
    const DWORD error = ::GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) throw EOutOfMemory();
    // Zero: the window's own procedure refused it (WM_NCCREATE or WM_CREATE).
    const std::string reason = error ? SystemReason(error) + " (error " + std::to_string(error) + ")"
                                     : std::string("its window procedure refused it");
    throw Exception("Cannot create a window of class " + Utf8(windowClass) + ": " + reason);
}

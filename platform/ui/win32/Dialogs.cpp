// The message boxes (MessageBoxW) and the common open and save dialogs
// (GetOpenFileNameW, GetSaveFileNameW), each run in a TModalScope.
#include "platform/ui/Dialogs.h"

#include <windows.h>

#include <cderr.h>
#include <commdlg.h>

#include <vector>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/win32/FileFilter.h"
#include "platform/ui/win32/Modal.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"
#include "platform/ui/win32/WorkArea.h"

namespace {

// Windows puts a message box in the middle of the screen. For as long as it
// lives, the next box the thread shows is moved, as it is first activated,
// to the middle of `owner`, kept whole on the owner's screen.
class BoxCentredOn {
public:
    explicit BoxCentredOn(HWND owner)
    {
        if (!owner) return;
        owner_ = owner;
        hook_ = ::SetWindowsHookExW(WH_CBT, Centre, nullptr, ::GetCurrentThreadId());
    }
    ~BoxCentredOn() { Unhook(); }
    BoxCentredOn(const BoxCentredOn&) = delete;
    BoxCentredOn& operator=(const BoxCentredOn&) = delete;

private:
    static void Unhook()
    {
        if (hook_) ::UnhookWindowsHookEx(hook_);
        hook_ = nullptr;
    }

    static LRESULT CALLBACK Centre(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE && hook_) {
            HWND box = reinterpret_cast<HWND>(wParam);
            RECT owner, frame;
            ::GetWindowRect(owner_, &owner);
            ::GetWindowRect(box, &frame);
            const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
            const POINT place = WholeIn(WorkAreaOf(owner_), CentredIn(owner, size), size);
            ::SetWindowPos(box, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Unhook();
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HHOOK hook_ = nullptr;
    static inline HWND owner_ = nullptr;
};

// Long names too: the longest a path may be on Windows.
constexpr std::size_t FileNameCapacity = 32768;

}  // namespace

// One OK button, which Enter and Esc also press.
void ShowBox(const std::string& text, TBoxIcon icon)
{
    HWND owner = BoxOwner();
    const TModalScope modal(owner);
    const BoxCentredOn centred(owner);
    const std::wstring title = Utf16(ApplicationTitle());
    const UINT shownIcon = icon == TBoxIcon::Error ? MB_ICONERROR : 0;
    ::MessageBoxW(owner, Utf16(text).c_str(), title.c_str(),
                  MB_OK | MB_SETFOREGROUND | shownIcon | (owner ? 0 : MB_TASKMODAL));
}

// No option beyond the usual: the open dialog takes the name of a file that
// does not exist too, and the save dialog replaces a file without asking.
bool TFileDialog::Execute()
{
    const std::wstring filter = DialogFilter(filter_);
    const std::wstring extension = Utf16(defaultExt_);
    std::vector<wchar_t> name(FileNameCapacity, L'\0');
    const std::wstring current = Utf16(fileName_);
    current.copy(name.data(), FileNameCapacity - 1);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = WindowOf(*owner_);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_ENABLESIZING;

    const TModalScope modal(dialog.hwndOwner);
    BOOL confirmed = save_ ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    // A pre-filled name the dialog cannot take keeps it from opening at all:
    // it opens again without one.
    if (!confirmed && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        name.assign(FileNameCapacity, L'\0');
        confirmed = save_ ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    }
    if (!confirmed) return false;
    fileName_ = Utf8(name.data());
    return true;
}

// What every message box and file dialog runs in: the other forms disabled,
// those on top stepped down, the normal cursor; and the window a box belongs to.
#include "platform/ui/win32/Modal.h"

#include "platform/ui/win32/FormWindow.h"

namespace {

HWND lastOwner = nullptr;

// The innermost scope alive on the program's thread: the one whose modal
// window is the next to be activated.
TModalScope* current = nullptr;

bool KeptOnTop(HWND frame) { return (::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void StepDown(HWND frame)
{
    ::SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

TModalScope::TModalScope(HWND owner) : outer_(current)
{
    if (owner) lastOwner = owner;
    for (TFormWindow* form : TFormWindow::All()) {
        HWND frame = form->Frame();
        if (!::IsWindowVisible(frame)) continue;
        if (frame != owner && ::IsWindowEnabled(frame)) {
            ::EnableWindow(frame, FALSE);
            disabled_.push_back(frame);
        }
        if (KeptOnTop(frame)) {
            StepDown(frame);
            keptOnTop_.push_back(frame);
        }
    }
    current = this;
    if (!keptOnTop_.empty()) hook_ = ::SetWindowsHookExW(WH_CBT, WatchActivation, nullptr, ::GetCurrentThreadId());
}

TModalScope::~TModalScope()
{
    if (hook_) ::UnhookWindowsHookEx(hook_);
    current = outer_;
    for (HWND frame : disabled_)
        if (::IsWindow(frame)) ::EnableWindow(frame, TRUE);
    for (HWND frame : keptOnTop_)
        if (::IsWindow(frame))
            ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK TModalScope::WatchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && current && current->hook_ && !TFormWindow::Holding(activated))
        current->ModalWindowActivated(activated);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A form owned by the main form, as every secondary form is, may not have
// stepped down when the scope began: while only windows on top lie between
// it and its owner, Wine, keeping an owned window just above its owner, takes
// "no longer on top" for "stay where you are". Now that the modal window lies
// between them, it steps down, and the modal window goes in front of it.
void TModalScope::ModalWindowActivated(HWND modal)
{
    ::UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    for (HWND frame : keptOnTop_)
        if (::IsWindow(frame) && KeptOnTop(frame)) StepDown(frame);
    ::SetWindowPos(modal, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND BoxOwner()
{
    if (TFormWindow* active = TFormWindow::Holding(::GetActiveWindow())) return active->Frame();
    if (TFormWindow::Holding(lastOwner) && ::IsWindowVisible(lastOwner)) return lastOwner;
    return nullptr;
}

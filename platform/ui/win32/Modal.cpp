#include "platform/ui/win32/Modal.h"

#include "platform/ui/win32/FormWindow.h"

namespace {

HWND lastOwner = nullptr;

}  // namespace

TModalScope::TModalScope(HWND owner)
{
    if (owner) lastOwner = owner;
    for (TFormWindow* form : TFormWindow::All()) {
        HWND frame = form->Frame();
        if (!::IsWindowVisible(frame)) continue;
        if (frame != owner && ::IsWindowEnabled(frame)) {
            ::EnableWindow(frame, FALSE);
            disabled_.push_back(frame);
        }
        if (::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) {
            ::SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            keptOnTop_.push_back(frame);
        }
    }
}

TModalScope::~TModalScope()
{
    for (HWND frame : disabled_)
        if (::IsWindow(frame)) ::EnableWindow(frame, TRUE);
    for (HWND frame : keptOnTop_)
        if (::IsWindow(frame))
            ::SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND BoxOwner()
{
    if (TFormWindow* active = TFormWindow::Holding(::GetActiveWindow())) return active->Frame();
    if (TFormWindow::Holding(lastOwner) && ::IsWindowVisible(lastOwner)) return lastOwner;
    return nullptr;
}

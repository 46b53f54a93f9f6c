// A form's window: the frame sized around the designed client area, placed
// on first show, kept on top or owned by the main form, and the keyboard
// focus restored whenever the window is activated.
#include "platform/ui/win32/FormWindow.h"

#include <algorithm>
#include <string>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/win32/BusyCursor.h"
#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Menus.h"
#include "platform/ui/win32/SystemCallback.h"
#include "platform/ui/win32/WindowClass.h"
#include "platform/ui/win32/WindowCreation.h"
#include "platform/ui/win32/WorkArea.h"

namespace {

constexpr wchar_t FormClassName[] = L"KalvoshForm";
// RT_GROUP_ICON, the resource type of an icon with all its sizes, as the
// system's UTF-16 functions take it.
const LPCWSTR GroupIcons = MAKEINTRESOURCEW(14);

// The window whose minimising takes the program's other windows along: the
// main form's. The others are made owned by it, and Windows hides a window's
// owned windows while it is minimised and shows them again where they were
// when it is restored. An owned window also stays in front of its owner and
// has no button of its own on the taskbar.
HWND owningFrame = nullptr;

std::vector<TFormWindow*>& FormWindows()
{
    static std::vector<TFormWindow*> windows;
    return windows;
}

// The program's icon: the first in the executable's resources, whatever its
// name or number.
HICON ProgramIcon(int size)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    static const std::wstring first = [module] {
        struct Search {
            std::wstring found;
            TSystemCallback callback;
        } search;
        ::EnumResourceNamesW(
            module, GroupIcons,
            [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR into) CALLBACK -> BOOL {
                auto& search = *reinterpret_cast<Search*>(into);
                return search.callback.Run([&] {
                    // A number is kept as "#number", which LoadImageW reads too.
                    search.found =
                        IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
                    return FALSE;
                });
            },
            reinterpret_cast<LONG_PTR>(&search));
        search.callback.RethrowFailure();
        return search.found;
    }();
    if (first.empty()) return nullptr;
    return static_cast<HICON>(::LoadImageW(module, first.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void RegisterFormClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass = WindowClass(FormClassName, procedure);
        windowClass.cbWndExtra = sizeof(TFormWindow*);
        windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        windowClass.hIcon = ProgramIcon(::GetSystemMetrics(SM_CXICON));
        windowClass.hIconSm = ProgramIcon(::GetSystemMetrics(SM_CXSMICON));
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

bool CanTakeFocus(HWND control) { return ::IsWindowVisible(control) && ::IsWindowEnabled(control); }

}  // namespace

TFormWindow::TFormWindow(TForm& form) : form_(form)
{
    RegisterFormClass(Procedure);
    // Hidden, until Show; sized and styled as the description says.
    ::CreateWindowExW(0, FormClassName, L"", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT,
                      CW_USEDEFAULT, 0, 0, owningFrame, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!frame_) ThrowWindowNotCreated(FormClassName);
    try {
        client_ = std::make_unique<THolderPeer>(CreateClientWindow(frame_));
        FormWindows().push_back(this);
    } catch (...) {
        // No destructor runs for a window half made: the frame goes with it,
        // no longer pointing at this object, and its client area with it.
        ::SetWindowLongPtrW(frame_, 0, 0);
        ::DestroyWindow(frame_);
        throw;
    }
}

TFormWindow::~TFormWindow()
{
    std::erase(FormWindows(), this);
    if (owningFrame == frame_) owningFrame = nullptr;
    // The owner's destruction may have destroyed this window already.
    if (::IsWindow(frame_)) ::DestroyWindow(frame_);
}

TFormWindow* TFormWindow::Holding(HWND window)
{
    if (!window) return nullptr;
    HWND root = ::GetAncestor(window, GA_ROOT);
    for (TFormWindow* form : FormWindows())
        if (form->frame_ == root) return form;
    return nullptr;
}

const std::vector<TFormWindow*>& TFormWindow::All() { return FormWindows(); }

LRESULT CALLBACK TFormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<TFormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->frame_ = window;
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<TFormWindow*>(::GetWindowLongPtrW(window, 0));
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, 0, 0);
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    return HandleGuarded([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A menu item chosen: no control and no notification code.
        if (lParam == 0 && HIWORD(wParam) == 0 && FireMenuCommand(LOWORD(wParam))) return 0;
        break;
    case WM_SHOWWINDOW:
        // Its owner, the main form, minimised: the default handling hides the
        // window (through ShowWindow, which tells of it again, as of a hide
        // by the program). Still shown for the program, as a minimised
        // window is.
        if (lParam == SW_PARENTCLOSING) {
            const LRESULT result = ::DefWindowProcW(frame_, message, wParam, lParam);
            hiddenWithOwner_ = !::IsWindowVisible(frame_);
            return result;
        }
        // The owner restored: the default handling shows the window again,
        // unless it was closed meanwhile.
        if (lParam == SW_PARENTOPENING && !hiddenWithOwner_) return 0;
        // Shown or hidden by the program.
        hiddenWithOwner_ = false;
        break;
    case WM_CLOSE:
        // Hiding a window already hidden with its owner tells it nothing.
        hiddenWithOwner_ = false;
        ::ShowWindow(frame_, SW_HIDE);
        Fire(form_.closedNotification_);
        return 0;
    case WM_ACTIVATE:
        // Activated, and not minimised: the focus goes back where it was.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            RestoreFocus();
            if (!::IsChild(frame_, ::GetFocus())) ::SetFocus(frame_);
            return 0;
        }
        break;
    case WM_SETFOCUS: RestoreFocus(); return 0;
    case WM_SETCURSOR:
        if (SetWaitCursorIfShown()) return TRUE;
        break;
    case WM_DPICHANGED: Rescale(*reinterpret_cast<const RECT*>(lParam)); return 0;
    }
    return ::DefWindowProcW(frame_, message, wParam, lParam);
}

void TFormWindow::SetClientSize(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    FitFrameToClient();
}

void TFormWindow::SetPosition(TPosition position, int left, int top)
{
    position_ = position;
    designed_ = {left, top};
}

void TFormWindow::SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle)
{
    DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    DWORD extendedStyle = 0;
    if (icons.SystemMenu) windowStyle |= WS_SYSMENU;
    if (style == bsDialog) {
        // A dialog frame offers neither minimise nor maximise, and no icon.
        extendedStyle |= WS_EX_DLGMODALFRAME;
    } else {
        if (icons.Minimize) windowStyle |= WS_MINIMIZEBOX;
        if (icons.Maximize) windowStyle |= WS_MAXIMIZEBOX;
    }
    windowStyle |= static_cast<DWORD>(::GetWindowLongPtrW(frame_, GWL_STYLE)) & WS_VISIBLE;
    ::SetWindowLongPtrW(frame_, GWL_STYLE, windowStyle);
    ::SetWindowLongPtrW(frame_, GWL_EXSTYLE, extendedStyle);
    // Windows keeps a window on top by the place it gives it, not by its style.
    ::SetWindowPos(frame_, formStyle == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    FitFrameToClient();
}

void TFormWindow::SetMenu(HMENU menu)
{
    ::SetMenu(frame_, menu);
    FitFrameToClient();
}

void TFormWindow::TakeOthersAlongWhenMinimized()
{
    owningFrame = frame_;
    for (TFormWindow* other : FormWindows())
        if (other != this) ::SetWindowLongPtrW(other->frame_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(frame_));
}

// The frame is as large as the client area at the window's DPI, with the
// frame, the caption and the menu bar around it.
void TFormWindow::FitFrameToClient()
{
    client_->SetDesignedBounds({0, 0, clientWidth_, clientHeight_});
    const UINT dpi = DpiOf(frame_);
    const RECT client = ScaledToDpi(RECT{0, 0, clientWidth_, clientHeight_}, dpi);
    RECT frame = client;
    AdjustFrameForDpi(frame, static_cast<DWORD>(::GetWindowLongPtrW(frame_, GWL_STYLE)), ::GetMenu(frame_) != nullptr,
                      static_cast<DWORD>(::GetWindowLongPtrW(frame_, GWL_EXSTYLE)), dpi);
    // The frame is worked out again: the menu bar may have changed.
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    ::SetWindowPos(frame_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, keep);
    // A menu bar too long for one line wraps onto a second, which the frame
    // did not count: it grows by what the client area misses.
    RECT got;
    ::GetClientRect(frame_, &got);
    if (const int missing = client.bottom - got.bottom; missing > 0 && got.right > 0)
        ::SetWindowPos(frame_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + missing, keep);
}

void TFormWindow::PlaceFirstTime()
{
    // The menu bar was empty when the form took it, and has its items now.
    FitFrameToClient();
    RECT frame;
    ::GetWindowRect(frame_, &frame);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT place;
    if (position_ == poScreenCenter) {
        HWND owner = ::GetWindow(frame_, GW_OWNER);
        place = CentredIn(WorkAreaOf(owner ? owner : frame_), size);
    } else {
        const UINT dpi = DpiOf(frame_);
        place = {ScaledToDpi(designed_.x, dpi), ScaledToDpi(designed_.y, dpi)};
        place = WholeIn(WorkAreaAt(place), place, size);
    }
    ::SetWindowPos(frame_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormWindow::Show()
{
    // The first time where the form says; afterwards where it was last, which
    // a hidden window keeps.
    if (!placed_) {
        PlaceFirstTime();
        placed_ = true;
    }
    ::ShowWindow(frame_, ::IsIconic(frame_) ? SW_RESTORE : SW_SHOW);
    ::SetWindowPos(frame_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(frame_);
}

void TFormWindow::Close() { ::SendMessageW(frame_, WM_CLOSE, 0, 0); }

bool TFormWindow::Visible() const { return ::IsWindowVisible(frame_) || hiddenWithOwner_; }

std::vector<HWND> TFormWindow::FocusableNow() const
{
    std::vector<HWND> focusable;
    for (HWND control : focusOrder_)
        if (CanTakeFocus(control)) focusable.push_back(control);
    return focusable;
}

void TFormWindow::MoveFocus(bool forward)
{
    const std::vector<HWND> focusable = FocusableNow();
    if (focusable.empty()) return;
    const auto now = std::find(focusable.begin(), focusable.end(), ::GetFocus());
    std::size_t next;
    if (now == focusable.end()) {
        next = forward ? 0 : focusable.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(now - focusable.begin());
        next = forward ? (at + 1) % focusable.size() : (at + focusable.size() - 1) % focusable.size();
    }
    // Moved by the keyboard: the focus is shown from now on.
    ::SendMessageW(frame_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ::SetFocus(focusable[next]);
}

void TFormWindow::FocusMoved(HWND control)
{
    if (control != frame_) lastFocus_ = control;
    form_.DrawDefaultButton();
}

// To the control that had it when the window was last active, else the first
// in tab order that can take it.
void TFormWindow::RestoreFocus()
{
    HWND target = lastFocus_ && ::IsChild(frame_, lastFocus_) && CanTakeFocus(lastFocus_) ? lastFocus_ : nullptr;
    if (!target) {
        const std::vector<HWND> focusable = FocusableNow();
        if (!focusable.empty()) target = focusable.front();
    }
    if (target) ::SetFocus(target);
}

// Moved to a screen of another DPI: Windows suggests the new frame, and every
// control takes its place and font at the new DPI.
void TFormWindow::Rescale(const RECT& suggested)
{
    ::SetWindowPos(frame_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    TSystemCallback callback;
    ::EnumChildWindows(
        frame_,
        [](HWND child, LPARAM into) CALLBACK -> BOOL {
            return reinterpret_cast<TSystemCallback*>(into)->Run([child] {
                if (TControlPeer* peer = PeerOf(child)) peer->Rescale();
                return TRUE;
            });
        },
        reinterpret_cast<LPARAM>(&callback));
    callback.RethrowFailure();
    FitFrameToClient();
}


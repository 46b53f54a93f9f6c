// One message of the loop: the keys a form handles itself, as a dialog does,
// before the window the message is for; then the focus, if it moved, redraws
// the default button.
#include <string>

#include "platform/ui/win32/AccessKeys.h"
#include "platform/ui/win32/FormWindow.h"
#include "platform/ui/win32/MessageLoop.h"
#include "platform/ui/win32/SystemCallback.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// True when the focused control asks for the key itself (an edit box for
// Enter, say); none of the layer's controls does.
bool ControlWantsKey(HWND focused, MSG& message)
{
    if (!focused) return false;
    const LRESULT code = ::SendMessageW(focused, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
    return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
}

// Enter presses the focused button, and anywhere else the default button.
void PressEnter(const TFormWindow& form, HWND focused)
{
    TControlPeer* peer = PeerOf(focused);
    const LRESULT code = peer ? ::SendMessageW(focused, WM_GETDLGCODE, 0, 0) : 0;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        peer->Command(BN_CLICKED);
    else
        form.PressDefault();
}

struct AccessKeySearch {
    wchar_t key;
    TControlPeer* found;
    TSystemCallback callback;
};

// The control of the form whose caption marks this access key; a label
// stands for the control it names.
TControlPeer* ControlWithAccessKey(HWND client, wchar_t key)
{
    AccessKeySearch search{key, nullptr, {}};
    ::EnumChildWindows(
        client,
        [](HWND child, LPARAM into) CALLBACK -> BOOL {
            auto& search = *reinterpret_cast<AccessKeySearch*>(into);
            return search.callback.Run([&] {
                TControlPeer* peer = PeerOf(child);
                if (!peer || !peer->MarksAccessKey() || !::IsWindowVisible(child) || !::IsWindowEnabled(child))
                    return TRUE;
                std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(child)) + 1, L'\0');
                caption.resize(
                    static_cast<std::size_t>(::GetWindowTextW(child, caption.data(), static_cast<int>(caption.size()))));
                if (MarkedKey(caption) != search.key) return TRUE;
                search.found = peer;
                return FALSE;
            });
        },
        reinterpret_cast<LPARAM>(&search));
    search.callback.RethrowFailure();
    return search.found;
}

// The keys a form handles before the focused control: Tab and Shift+Tab move
// the focus in tab order, Enter and Esc press the default and the cancel
// button, Alt with a control's access key presses it. Alt with any other key
// goes on to the window, which opens the menu it is the access key of.
bool HandleFormKey(MSG& message)
{
    TFormWindow* form = TFormWindow::Holding(message.hwnd);
    if (!form) return false;
    const HWND focused = ::GetFocus();
    if (message.message == WM_KEYDOWN && !Held(VK_MENU) && !Held(VK_CONTROL)) {
        switch (message.wParam) {
        case VK_TAB: form->MoveFocus(!Held(VK_SHIFT)); return true;
        case VK_RETURN:
            if (Held(VK_SHIFT) || ControlWantsKey(focused, message)) return false;
            PressEnter(*form, focused);
            return true;
        case VK_ESCAPE:
            if (Held(VK_SHIFT) || ControlWantsKey(focused, message)) return false;
            form->PressCancel();
            return true;
        }
        return false;
    }
    if (message.message == WM_SYSCHAR) {
        const wchar_t key = MarkedKey(std::wstring{L'&', static_cast<wchar_t>(message.wParam)});
        TControlPeer* control = key ? ControlWithAccessKey(form->Client().Window(), key) : nullptr;
        return control && control->PressAccessKey();
    }
    return false;
}

// The focus as the loop last saw it.
HWND lastFocus = nullptr;

void NoticeFocus()
{
    const HWND focused = ::GetFocus();
    if (focused == lastFocus) return;
    lastFocus = focused;
    if (TFormWindow* form = TFormWindow::Holding(focused)) form->FocusMoved(focused);
}

}  // namespace

// The window procedures keep what they do inside the exception boundary; the
// loop's own work runs inside it too, so that nothing reaches the loop.
void ProcessMessage(MSG& message)
{
    bool handled = false;
    RunGuarded([&] { handled = HandleFormKey(message); });
    if (!handled) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    RunGuarded(NoticeFocus);
}

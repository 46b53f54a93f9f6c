// The peer a control keeps, how the windows that hold controls hand their
// children's messages on to them, and the windows behind the layer's objects.
#include <string>
#include <unordered_set>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/Win32Peers.h"
#include "platform/ui/win32/WindowCreation.h"

namespace {

// The peers alive now. A window's user data may be anything another piece of
// code put there; only a pointer found here is taken for a peer.
std::unordered_set<const TControlPeer*>& LivePeers()
{
    static std::unordered_set<const TControlPeer*> peers;
    return peers;
}

}  // namespace

TControlPeer::TControlPeer(HWND window) : window_(window)
{
    LivePeers().insert(this);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Not through SetFont: its ShownFont asks whether the control shows its
// window text, and while this constructor runs the call reaches this class's
// answer, not the control's. The new window has no text yet, and the named
// font is the one that shows none; a caption set later applies the font again.
TControlPeer::TControlPeer(HWND window, const TControlPeer& parent) : TControlPeer(window)
{
    font_ = parent.Font();
    ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font_, DpiOf(window_))), TRUE);
}

TControlPeer::~TControlPeer()
{
    LivePeers().erase(this);
    if (::IsWindow(window_) && ::GetWindowLongPtrW(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

void TControlPeer::SetDesignedBounds(const RECT& bounds)
{
    designed_ = bounds;
    Place();
}

void TControlPeer::SetFont(const TFontSpec& font)
{
    font_ = font;
    ApplyFont();
}

HFONT TControlPeer::ShownFont() const
{
    if (!ShowsWindowText()) return FontFor(font_, DpiOf(window_));
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return FontShowing(font_, DpiOf(window_), text);
}

void TControlPeer::ApplyFont()
{
    ::SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ShownFont()), TRUE);
}

void TControlPeer::Place()
{
    const RECT scaled = ScaledToDpi(designed_, DpiOf(window_));
    ::SetWindowPos(window_, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlPeer::Rescale()
{
    Place();
    ApplyFont();
}

TControlPeer* PeerOf(HWND window)
{
    if (!window) return nullptr;
    auto* peer = reinterpret_cast<TControlPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return LivePeers().contains(peer) && peer->Window() == window ? peer : nullptr;
}

bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    TControlPeer* peer = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: peer = PeerOf(reinterpret_cast<HWND>(lParam)); break;
    default: return false;
    }
    if (!peer) return false;
    switch (message) {
    case WM_COMMAND:
        RunGuarded([&] { peer->Command(HIWORD(wParam)); });
        result = 0;
        return true;
    case WM_HSCROLL:
        RunGuarded([&] { peer->Scroll(LOWORD(wParam)); });
        result = 0;
        return true;
    default: {
        HBRUSH brush = nullptr;
        RunGuarded([&] { brush = peer->Colors(reinterpret_cast<HDC>(wParam)); });
        if (!brush) return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    }
}

HWND CreateControlWindow(const wchar_t* windowClass, DWORD style, const TControlPeer& parent, DWORD exStyle)
{
    HWND window = ::CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                                    0, 0, parent.Window(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!window) ThrowWindowNotCreated(windowClass);
    return window;
}

HWND WindowOf(const TControl& control) { return control.Peer().Window(); }

// The frame around the form's client area, which is a child window of it.
HWND WindowOf(const TForm& form) { return ::GetParent(form.ClientPeer().Window()); }

HMENU MenuOf(const TMainMenu& menu) { return menu.Peer().Bar(); }

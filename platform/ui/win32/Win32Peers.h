// The Win32 side of the layer's objects. The interface headers hold each
// control, form and menu through a peer they only name. This header says what
// a control's peer is on Windows (the form's TFormWindow and the menus' peers
// are defined in the sources that look inside them), and hands the windows to
// the back end's sources and to the tests that drive them as a user would.
// Nothing above the layer includes it.
#pragma once

#include <windows.h>

class TControl;
class TForm;
class TMainMenu;
class TMenuItem;

// A control's window, or a window that holds controls: a form's client area
// or a panel. A parent window destroys its children with it; the peer only
// points at its window, and finds itself again from it (PeerOf).
//
// The standard controls (buttons, check boxes, static text, scroll bars) tell
// their parent what happened to them (WM_COMMAND, WM_HSCROLL) and ask it for
// their colours (WM_CTLCOLOR...). The window procedure of every window that
// holds controls hands those messages to the control's own peer
// (ForwardToControl), so each control's behaviour stays with its class.
class TControlPeer {
public:
    // Stores the peer in the window's user data, where PeerOf finds it.
    explicit TControlPeer(HWND window);
    virtual ~TControlPeer() = default;
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;

    HWND Window() const { return window_; }

    // WM_COMMAND sent by this control: its notification code (BN_CLICKED...).
    virtual void Command(WORD /*code*/) {}
    // WM_HSCROLL sent by this control: the request (SB_LINERIGHT...).
    virtual void Scroll(WORD /*request*/) {}
    // WM_CTLCOLORSTATIC or WM_CTLCOLORBTN for this control: sets the text
    // colour on `dc` and returns the brush of the background; none leaves both
    // to the system.
    virtual HBRUSH Colors(HDC /*dc*/) { return nullptr; }

private:
    HWND window_;
};

// The peer stored in a window of the layer's; none for any other window.
TControlPeer* PeerOf(HWND window);

// Hands a message a child control sent its parent (WM_COMMAND, WM_HSCROLL,
// WM_CTLCOLORSTATIC, WM_CTLCOLORBTN) to that control's peer; false, with
// `result` untouched, when the message is none of those or comes from no
// control of the layer's.
bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

HWND WindowOf(const TControl& control);
// The form's outer window, the one with the frame and the menu bar.
HWND WindowOf(const TForm& form);
// The form's client area, which its controls sit in.
HWND ClientWindowOf(const TForm& form);
// The menu bar, and the command identifier WM_COMMAND carries when an item
// is chosen.
HMENU MenuOf(const TMainMenu& menu);
UINT CommandIdOf(const TMenuItem& item);

// The Win32 side of the layer's objects. The interface headers hold each
// control, form and menu through a peer they only name. This header says what
// the peers of a control and of the menus are on Windows (the form's
// TFormWindow has FormWindow.h), and hands the windows to the back end's
// sources and to the tests that drive them as a user would (Win32Peers.cpp).
// Nothing above the layer includes it.
#pragma once

#include <windows.h>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/Types.h"

class TControl;
class TForm;
class TMainMenu;

// A control's window, or a window that holds controls: a form's client area
// or a panel. A parent window destroys its children with it; the peer only
// points at its window, and finds itself again from it (PeerOf).
//
// The standard controls (buttons, check boxes, static text, scroll bars) tell
// their parent what happened to them (WM_COMMAND, WM_HSCROLL) and ask it for
// their colours (WM_CTLCOLOR...). The window procedure of every window that
// holds controls hands those messages to the control's own peer
// (ForwardToControl), so each control's behaviour stays with its class.
//
// Bounds and fonts are designed at 96 dots per inch (Dpi.h). The peer keeps
// them as designed, and its window has them scaled to the DPI of the screen
// it is on; when that changes, Rescale places the window again.
class TControlPeer {
public:
    // Stores the peer in the window's user data, where PeerOf finds it.
    explicit TControlPeer(HWND window);
    // The same for a control made in `parent`, whose font it takes.
    TControlPeer(HWND window, const TControlPeer& parent);
    // Takes the peer out of the window's user data, so that messages the
    // window still gets before its parent destroys it reach no peer.
    virtual ~TControlPeer();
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
    // True when the control's caption marks an access key with "&", as a
    // label's, a button's and a check box's do; a status bar draws its text
    // as it is, "&" and all.
    virtual bool MarksAccessKey() const { return false; }
    // The access key marked in the control's caption was pressed: does what
    // the control does for it; false when it takes none.
    virtual bool PressAccessKey() { return false; }
    // True when the window's text is what the control shows (a caption), so
    // that it cannot also carry the control's accessible name.
    virtual bool ShowsWindowText() const { return false; }
    // Places the window and sets its font again at the DPI it is on now.
    virtual void Rescale();

    // The bounds in the parent, in designed units.
    const RECT& DesignedBounds() const { return designed_; }
    // Keeps them and moves the window there, scaled to its DPI.
    void SetDesignedBounds(const RECT& bounds);
    // The font as designed: the parent's until the control is given its own.
    const TFontSpec& Font() const { return font_; }
    // Keeps it and gives the window the font at its DPI.
    void SetFont(const TFontSpec& font);
    // The font the window shows its text in, at its DPI: for a control that
    // shows its window text, one that has every character of it (Fonts.h).
    HFONT ShownFont() const;
    // Gives the window that font again; after a change of its text too.
    void ApplyFont();

private:
    // Moves the window to the designed bounds scaled to its DPI.
    void Place();

    HWND window_;
    RECT designed_{};
    TFontSpec font_{};
};

// The peer stored in a window of the layer's; none for any other window.
TControlPeer* PeerOf(HWND window);

// Hands a message a child control sent its parent (WM_COMMAND, WM_HSCROLL,
// WM_CTLCOLORSTATIC, WM_CTLCOLORBTN) to that control's peer; false, with
// `result` untouched, when the message is none of those or comes from no
// control of the layer's.
bool ForwardToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Makes a child window of the given class in the parent's window: a control's
// window, visible, clipped by its siblings, at no place yet (TControl::SetBounds
// puts it). Windows stacks a new child below those made before it.
HWND CreateControlWindow(const wchar_t* windowClass, DWORD style, const TControlPeer& parent, DWORD exStyle = 0);

// Runs a window procedure's handling of one message inside the exception
// boundary: what it throws is shown in the error box and goes no further, and
// the message gets `failed` as its result. A handler of WM_PAINT validates its
// window before anything that may throw, or the box would be followed by
// another paint, and another box.
template <class Handling>
LRESULT HandleGuarded(Handling&& handling, LRESULT failed = 0) noexcept
{
    try {
        return handling();
    } catch (...) {
        HandleException();
        return failed;
    }
}

// A menu item is an entry of the menu that holds it, at a place there. A
// command item has an identifier; a drop-down item has the menu its command
// items are added to.
class TMenuItemPeer {
public:
    TMenuItemPeer(HMENU holder, UINT place, UINT id, HMENU dropDown)
        : holder_(holder), place_(place), id_(id), dropDown_(dropDown)
    {
    }
    HMENU Holder() const { return holder_; }
    UINT Place() const { return place_; }
    UINT Id() const { return id_; }
    HMENU DropDown() const { return dropDown_; }

private:
    HMENU holder_;
    UINT place_;
    UINT id_;
    HMENU dropDown_;
};

// The bar belongs to the form's window once the form takes it, and is
// destroyed with the window.
class TMainMenuPeer {
public:
    TMainMenuPeer() : bar_(::CreateMenu()) {}
    HMENU Bar() const { return bar_; }

private:
    HMENU bar_;
};

HWND WindowOf(const TControl& control);
// The form's outer window, the one with the frame and the menu bar.
HWND WindowOf(const TForm& form);
// The menu bar.
HMENU MenuOf(const TMainMenu& menu);

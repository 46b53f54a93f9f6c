// The windows that hold controls: a form's client area and a panel. Both hand
// their controls' messages to the controls' peers (ForwardToControl) and are
// filled with their colour; a panel also draws its bevels.
#pragma once

#include "platform/ui/win32/Win32Peers.h"

class THolderPeer : public TControlPeer {
public:
    using TControlPeer::TControlPeer;

    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    TColor color_ = clBtnFace;
};

// The client area of a form's window `frame`.
HWND CreateClientWindow(HWND frame);
// A panel inside `parent`, a client area or another panel.
HWND CreatePanelWindow(const TControlPeer& parent);

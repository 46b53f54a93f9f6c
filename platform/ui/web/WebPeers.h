// The web side of the layer's objects: what a control's peer, a form's window
// and a menu item's peer are in the page. Only the back end's sources include
// it.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/web/Dom.h"

class TControl;

// A control's element, or the element that holds a form's or a panel's
// controls, with what the control reads back of it.
class TControlPeer {
public:
    TControlPeer(int element, const TControlPeer* parent) : parent(parent), element_(element) {}
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;
    ~TControlPeer() { dom::Forget(element_); }
    int Element() const { return element_; }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    std::string text;  // the caption or the status text
    bool wordWrap = false;  // a label's
    std::string accessibleName;
    int position = 0;  // a scroll bar's
    // Draws the control now: an image control's canvas.
    std::function<void()> paint;
    const TControlPeer* parent;  // none for a form's client area

private:
    int element_;
};

class TForm;
class TMainMenu;

// The element of a control, of a form's frame, of a menu bar.
int ElementOf(const TControl& control);
int ElementOf(const TForm& form);
int ElementOf(const TMainMenu& menu);

// The controls a form holds. Each is shown by the back end's window of its
// kind, which the form's window owns and the control reaches through its peer;
// a control's events run inside the layer's exception boundary
// (ExceptionBoundary.h).
//
// Each back end supplies the controls' members but those defined here and
// the ones marked shared, in platform/ui/Controls.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Types.h"

// The back end's side of a control, or of a form's client area: what holds the
// controls made in it. Each back end defines it; the interface only names it.
class TControlPeer;

// Each control is made in a parent: the peer of a form's client area
// (TForm::ClientPeer) or of a panel (TPanel's Peer).
class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const;
    void SetVisible(bool visible);
    void SetFont(const TFontSpec& font);
    // What screen readers call the control, in place of what it shows.
    void SetAccessibleName(const std::string& name);
    // Where the control comes in its form's tab order, lower first; those
    // left at -1 come after the others, in the order they were made.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

    // Redraws the control before returning.
    void Repaint();

    // The back end's side of the control; only the back end looks inside.
    TControlPeer& Peer() const { return *peer_; }

protected:
    explicit TControl(std::unique_ptr<TControlPeer> peer);

private:
    std::unique_ptr<TControlPeer> peer_;
    int tabOrder_ = -1;
};

// A line of text whose width follows its caption.
class TLabel : public TControl {
public:
    explicit TLabel(TControlPeer& parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetWordWrap(bool wordWrap);
    // Ties the label to the control it names: screen readers read the label
    // with the control, and an access key marked in the caption with "&"
    // moves the focus to it.
    void SetLabelFor(TControl& control);
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TButton : public TControl {
public:
    explicit TButton(TControlPeer& parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Presses the button as a click would.
    void Click();
    TNotifyEvent OnClick;

private:
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TControlPeer& parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    // Raised on every change of state, by the user or by SetChecked.
    TNotifyEvent OnClick;
};

enum TBevelShape { bsBox, bsFrame };

// A lowered box or frame drawn around other controls; takes no input.
class TBevel : public TControl {
public:
    explicit TBevel(TControlPeer& parent);
    void SetShape(TBevelShape shape);
};

// A raised inner bevel inside a lowered outer one, in its parent's colour; it
// holds controls of its own.
class TPanel : public TControl {
public:
    explicit TPanel(TControlPeer& parent);
};

// One simple panel of text, kept along the bottom edge of its parent.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TControlPeer& parent);
    // Moves the bar to the bottom edge of its parent, across its whole width;
    // it keeps its height. Shared.
    void AlignToBottom();
    std::string SimpleText() const;
    void SetSimpleText(const std::string& text);

private:
    // The size of the client area or panel the bar sits in, at 0, 0; none
    // when it sits in nothing of the layer's.
    std::optional<PixelRect> ParentArea() const;
};

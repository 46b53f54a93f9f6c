// The controls a form holds. Each wraps one widget, which the form's window
// owns; a control's events run inside the layer's exception boundary
// (ExceptionBoundary.h).
#pragma once

#include <string>

#include "platform/ui/Types.h"

class QWidget;
class QLabel;
class QPushButton;
class QCheckBox;
class QFrame;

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

    QWidget* Widget() const { return widget_; }

protected:
    explicit TControl(QWidget* widget);

private:
    QWidget* widget_;
    int tabOrder_ = -1;
};

// A line of text whose width follows its caption.
class TLabel : public TControl {
public:
    explicit TLabel(QWidget* parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetWordWrap(bool wordWrap);
    // Ties the label to the control it names: screen readers read the label
    // with the control, and an access key marked in the caption with "&"
    // moves the focus to it.
    void SetLabelFor(TControl& control);

private:
    QLabel* label_;
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TButton : public TControl {
public:
    explicit TButton(QWidget* parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Presses the button as a click would.
    void Click();
    TNotifyEvent OnClick;

private:
    QPushButton* button_;
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(QWidget* parent);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    // Raised on every change of state, by the user or by SetChecked.
    TNotifyEvent OnClick;

private:
    QCheckBox* box_;
};

enum TBevelShape { bsBox, bsFrame };

// A lowered box or frame drawn around other controls; takes no input.
class TBevel : public TControl {
public:
    explicit TBevel(QWidget* parent);
    void SetShape(TBevelShape shape);

private:
    QFrame* frame_;
};

// A raised inner bevel inside a lowered outer one, in its parent's colour; it
// holds controls of its own.
class TPanel : public TControl {
public:
    explicit TPanel(QWidget* parent);
};

// One simple panel of text, kept along the bottom edge of its parent.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(QWidget* parent);
    // Moves the bar to the bottom edge of its parent, across its whole width;
    // it keeps its height.
    void AlignToBottom();
    std::string SimpleText() const;
    void SetSimpleText(const std::string& text);

private:
    QLabel* text_;
};

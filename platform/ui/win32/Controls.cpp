// The standard controls: static text, buttons, check boxes, panels and the
// status bar, each a window of Windows's own classes with a peer that handles
// what the window tells its parent. The bevel has a file of its own.
#include "platform/ui/Controls.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/Holders.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

std::string WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

// A control's caption, in a font that has all its characters.
void SetCaptionOf(const TControl& control, const std::string& text)
{
    ::SetWindowTextW(WindowOf(control), Utf16(text).c_str());
    control.Peer().ApplyFont();
}

// Text in the control's font colour on the colour of the window it sits in.
HBRUSH TextOnParent(HDC dc, const TControlPeer& control)
{
    const auto* parent = static_cast<const THolderPeer*>(PeerOf(::GetParent(control.Window())));
    const TColor background = parent ? parent->Color() : clBtnFace;
    ::SetTextColor(dc, ColorOf(control.Font().Color));
    ::SetBkColor(dc, ColorOf(background));
    return BrushOf(background);
}

class LabelPeer : public TControlPeer {
public:
    explicit LabelPeer(const TControlPeer& parent)
        : TControlPeer(CreateControlWindow(L"STATIC", SS_LEFTNOWORDWRAP, parent), parent)
    {
    }

    HBRUSH Colors(HDC dc) override { return TextOnParent(dc, *this); }
    bool ShowsWindowText() const override { return true; }
    bool MarksAccessKey() const override { return true; }

    // Windows moves the focus to the control a label names when its access
    // key is pressed.
    bool PressAccessKey() override
    {
        if (!namedControl_ || !::IsWindowVisible(namedControl_) || !::IsWindowEnabled(namedControl_)) return false;
        ::SetFocus(namedControl_);
        return true;
    }

    void Rescale() override
    {
        TControlPeer::Rescale();
        FitWidth();
    }

    void SetWordWrap(bool wordWrap)
    {
        wordWrap_ = wordWrap;
        const LONG_PTR style = ::GetWindowLongPtrW(Window(), GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        ::SetWindowLongPtrW(Window(), GWL_STYLE, style | (wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
        ::InvalidateRect(Window(), nullptr, TRUE);
    }

    void SetNamedControl(HWND control) { namedControl_ = control; }

    // A label that does not wrap is as wide as its caption in its font, an
    // "&" left out as Windows draws it; an empty one keeps its width.
    void FitWidth()
    {
        const std::wstring caption = Utf16(WindowText(Window()));
        if (wordWrap_ || caption.empty()) return;
        HDC dc = ::GetDC(Window());
        const HGDIOBJ previous = ::SelectObject(dc, ShownFont());
        RECT extent{};
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(dc, previous);
        ::ReleaseDC(Window(), dc);
        // Rounded up, so that the scaled width holds the whole text again.
        const UINT dpi = DpiOf(Window());
        const int width = (static_cast<int>(extent.right) * static_cast<int>(DesignDpi) + static_cast<int>(dpi) - 1) /
                          static_cast<int>(dpi);
        RECT bounds = DesignedBounds();
        bounds.right = bounds.left + width;
        SetDesignedBounds(bounds);
    }

private:
    bool wordWrap_ = false;
    HWND namedControl_ = nullptr;
};

class ButtonPeer : public TControlPeer {
public:
    ButtonPeer(const TControlPeer& parent, TButton& button)
        : TControlPeer(CreateControlWindow(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, parent), parent), button_(button)
    {
    }

    void Command(WORD code) override
    {
        if (code == BN_CLICKED) FireCommand(button_.OnClick);
    }
    bool PressAccessKey() override
    {
        button_.Click();
        return true;
    }
    bool ShowsWindowText() const override { return true; }
    bool MarksAccessKey() const override { return true; }

private:
    TButton& button_;
};

class CheckBoxPeer : public TControlPeer {
public:
    CheckBoxPeer(const TControlPeer& parent, TCheckBox& box)
        : TControlPeer(CreateControlWindow(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, parent), parent), box_(box)
    {
    }

    // Windows has already changed the state when it tells of the click.
    void Command(WORD code) override
    {
        if (code == BN_CLICKED) Fire(box_.OnClick);
    }
    HBRUSH Colors(HDC dc) override { return TextOnParent(dc, *this); }
    // As a click: the box takes the focus and changes its state.
    bool PressAccessKey() override
    {
        ::SetFocus(Window());
        box_.SetChecked(!box_.Checked());
        return true;
    }
    bool ShowsWindowText() const override { return true; }
    bool MarksAccessKey() const override { return true; }

private:
    TCheckBox& box_;
};

// The status bar places itself only where its bounds say: Windows would
// otherwise move it to the bottom of its parent whenever the parent changes
// size, where AlignToBottom puts it anyway.
class StatusBarPeer : public TControlPeer {
public:
    explicit StatusBarPeer(const TControlPeer& parent)
        : TControlPeer(CreateControlWindow(STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE, parent), parent)
    {
        ::SendMessageW(Window(), SB_SIMPLE, TRUE, 0);
    }
    bool ShowsWindowText() const override { return true; }

    const std::string& Text() const { return text_; }
    // Kept as the window's text too, from which the font that shows it is
    // chosen and which screen readers read.
    void SetText(const std::string& text)
    {
        text_ = text;
        const std::wstring shown = Utf16(text);
        ::SetWindowTextW(Window(), shown.c_str());
        ApplyFont();
        ::SendMessageW(Window(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(shown.c_str()));
    }

private:
    std::string text_;
};

template <class Peer>
Peer& PeerAs(const TControl& control)
{
    return static_cast<Peer&>(control.Peer());
}

}  // namespace

TControl::TControl(std::unique_ptr<TControlPeer> peer) : peer_(std::move(peer)) {}

TControl::~TControl() = default;

int TControl::Left() const { return Peer().DesignedBounds().left; }
int TControl::Top() const { return Peer().DesignedBounds().top; }
int TControl::Width() const { return Peer().DesignedBounds().right - Peer().DesignedBounds().left; }
int TControl::Height() const { return Peer().DesignedBounds().bottom - Peer().DesignedBounds().top; }

void TControl::SetBounds(int left, int top, int width, int height)
{
    Peer().SetDesignedBounds({left, top, left + width, top + height});
}

bool TControl::Visible() const { return (::GetWindowLongPtrW(WindowOf(*this), GWL_STYLE) & WS_VISIBLE) != 0; }

void TControl::SetVisible(bool visible) { ::ShowWindow(WindowOf(*this), visible ? SW_SHOWNA : SW_HIDE); }

void TControl::SetFont(const TFontSpec& font) { Peer().SetFont(font); }

// Screen readers name a standard control by its window text, which is the
// caption of a label, a button or a check box: those are named by what they
// show. A control that shows no text of its own carries the name as its text.
void TControl::SetAccessibleName(const std::string& name)
{
    if (!Peer().ShowsWindowText()) ::SetWindowTextW(WindowOf(*this), Utf16(name).c_str());
}

void TControl::Repaint() { ::RedrawWindow(WindowOf(*this), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

TLabel::TLabel(TControlPeer& parent) : TControl(std::make_unique<LabelPeer>(parent)) {}

std::string TLabel::Caption() const { return WindowText(WindowOf(*this)); }

void TLabel::SetCaption(const std::string& caption)
{
    SetCaptionOf(*this, caption);
    PeerAs<LabelPeer>(*this).FitWidth();
}

void TLabel::SetWordWrap(bool wordWrap) { PeerAs<LabelPeer>(*this).SetWordWrap(wordWrap); }

void TLabel::SetLabelFor(TControl& control) { PeerAs<LabelPeer>(*this).SetNamedControl(WindowOf(control)); }

TButton::TButton(TControlPeer& parent) : TControl(std::make_unique<ButtonPeer>(parent, *this)) {}

std::string TButton::Caption() const { return WindowText(WindowOf(*this)); }

void TButton::SetCaption(const std::string& caption) { SetCaptionOf(*this, caption); }

void TButton::Click() { FireCommand(OnClick); }

TCheckBox::TCheckBox(TControlPeer& parent) : TControl(std::make_unique<CheckBoxPeer>(parent, *this)) {}

std::string TCheckBox::Caption() const { return WindowText(WindowOf(*this)); }

void TCheckBox::SetCaption(const std::string& caption) { SetCaptionOf(*this, caption); }

bool TCheckBox::Checked() const { return ::SendMessageW(WindowOf(*this), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked)
{
    if (checked == Checked()) return;
    ::SendMessageW(WindowOf(*this), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(OnClick);
}

// Controls are made in a client area or a panel, whose colour the panel takes.
TPanel::TPanel(TControlPeer& parent) : TControl(std::make_unique<THolderPeer>(CreatePanelWindow(parent), parent))
{
    PeerAs<THolderPeer>(*this).SetColor(static_cast<const THolderPeer&>(parent).Color());
}

TStatusBar::TStatusBar(TControlPeer& parent) : TControl(std::make_unique<StatusBarPeer>(parent)) {}

std::optional<PixelRect> TStatusBar::ParentArea() const
{
    const TControlPeer* parent = PeerOf(::GetParent(WindowOf(*this)));
    if (!parent) return std::nullopt;
    const RECT& area = parent->DesignedBounds();
    return PixelRect{0, 0, static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top)};
}

std::string TStatusBar::SimpleText() const { return PeerAs<StatusBarPeer>(*this).Text(); }

void TStatusBar::SetSimpleText(const std::string& text) { PeerAs<StatusBarPeer>(*this).SetText(text); }

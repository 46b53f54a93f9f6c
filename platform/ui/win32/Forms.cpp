// The form on Windows: what it is told, handed to its window (FormWindow.h),
// its default button and the focus order its window follows.
#include "platform/ui/Forms.h"

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/win32/FormWindow.h"
#include "platform/ui/win32/Text.h"

// The window keeps a reference to this form, so a form must stay at the address it was made at.
TForm::TForm() : window_(std::make_unique<TFormWindow>(*this)) {}

// Defined here because deleting the window needs the complete TFormWindow.
TForm::~TForm() = default;

void TForm::Show() { window_->Show(); }

void TForm::Close() { window_->Close(); }

bool TForm::Visible() const { return window_->Visible(); }

std::string TForm::Caption() const
{
    HWND frame = window_->Frame();
    // One place more than the length, for the terminator GetWindowTextW writes; the count it
    // returns leaves that out, so the resize drops it again. For "Main" that is 5 places, 4
    // characters copied and 4 kept.
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(frame)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(::GetWindowTextW(frame, caption.data(), static_cast<int>(caption.size()))));
    return Utf8(caption);
}

void TForm::SetCaption(const std::string& caption) { ::SetWindowTextW(window_->Frame(), Utf16(caption).c_str()); }

int TForm::ClientWidth() const { return window_->ClientWidth(); }

int TForm::ClientHeight() const { return window_->ClientHeight(); }

void TForm::SetClientSize(int width, int height) { window_->SetClientSize(width, height); }

void TForm::SetPosition(TPosition position, int left, int top) { window_->SetPosition(position, left, top); }

void TForm::SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle)
{
    window_->SetBorder(style, icons, formStyle);
}

void TForm::SetColor(TColor color) { window_->Client().SetColor(color); }

void TForm::SetFont(const TFontSpec& font) { window_->Client().SetFont(font); }

void TForm::TakeOthersAlongWhenMinimized() { window_->TakeOthersAlongWhenMinimized(); }

// The focused button is the one Enter presses, and is drawn so; with the
// focus on a control that is no button, Enter presses the default button,
// which is then drawn as the default one.
void TForm::DrawDefaultButton() const
{
    const HWND focused = ::GetFocus();
    std::vector<const TButton*> buttons;
    const TButton* drawn = defaultButton_;
    for (const auto& control : controls_) {
        if (const auto* button = dynamic_cast<const TButton*>(control.get())) {
            buttons.push_back(button);
            if (WindowOf(*button) == focused) drawn = button;
        }
    }
    // A second pass, since the button to draw as default is settled only once every control has
    // been looked at.
    for (const TButton* button : buttons) {
        const WPARAM style = button == drawn ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        const LONG_PTR now = ::GetWindowLongPtrW(WindowOf(*button), GWL_STYLE) & BS_TYPEMASK;
        // A button already in the right style is left alone, so a move of the focus redraws only
        // the buttons that change.
        if (static_cast<WPARAM>(now) != style) ::SendMessageW(WindowOf(*button), BM_SETSTYLE, style, TRUE);
    }
}

TMainMenu* TForm::OwnMenu(std::unique_ptr<TMainMenu> menu)
{
    // `menu` must not be null. The form keeps it, so the pointer returned holds until another menu
    // replaces it or the form is destroyed.
    menu_ = std::move(menu);
    window_->SetMenu(MenuOf(*menu_));
    return menu_.get();
}

bool TForm::TakesTabFocus(const TControl& control)
{
    return (::GetWindowLongPtrW(WindowOf(control), GWL_STYLE) & WS_TABSTOP) != 0;
}

void TForm::ApplyTabOrder()
{
    // The window gets the handles as they are now; after controls are added, removed or reordered
    // this has to run again, or Tab follows the old list.
    std::vector<HWND> order;
    for (const TControl* control : InTabOrder()) order.push_back(WindowOf(*control));
    window_->SetFocusOrder(std::move(order));
}

TControlPeer& TForm::ClientPeer() const { return window_->Client(); }

// A form as a positioned element of the page with a title bar that drags it,
// its menu bar and its client area of the designed size.
#include "platform/ui/Forms.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/web/Fonts.h"
#include "platform/ui/web/WebPeers.h"

// Ties a form to two page elements, the frame, which receives the form's events, and the client
// area, which is the parent peer for its controls. Closing and the default and cancel keys come
// from the page into the form's own methods; the other calls go outward. Visibility, caption and
// client size are kept on this side, so reading them back does not ask the page.
class TFormWindow {
public:
    explicit TFormWindow(TForm& form) : elements_(dom::MakeForm()), client_(elements_.client, nullptr)
    {
        dom::Listen(elements_.form, [&form](dom::Event event, int) {
            switch (event) {
            case dom::Event::Close: form.Close(); break;
            case dom::Event::DefaultKey: form.PressDefault(); break;
            case dom::Event::CancelKey: form.PressCancel(); break;
            default: break;
            }
        });
    }
    // The handler holds a reference to the form, so it must go with the window. The frame is
    // forgotten here, before client_ is destroyed and forgets the client area.
    ~TFormWindow() { dom::Forget(elements_.form); }

    int Element() const { return elements_.form; }
    TControlPeer& Client() { return client_; }

    bool visible = false;
    std::string caption;

private:
    // Declared before client_, whose constructor needs the client number from it; members are
    // initialised in this order.
    dom::FormElements elements_;
    TControlPeer client_;
};

TForm::TForm() : window_(std::make_unique<TFormWindow>(*this)) {}

TForm::~TForm() = default;

void TForm::Show()
{
    window_->visible = true;
    dom::ShowForm(window_->Element());
}

void TForm::Close()
{
    // A form already hidden returns here, so one showing gives one notification. The flag is
    // cleared before Fire, so a Close called from the notification ends here too.
    if (!window_->visible) return;
    window_->visible = false;
    dom::HideForm(window_->Element());
    Fire(closedNotification_);
}

bool TForm::Visible() const { return window_->visible; }

// The page has no other windows to take along.
void TForm::TakeOthersAlongWhenMinimized() {}

std::string TForm::Caption() const { return window_->caption; }

void TForm::SetCaption(const std::string& caption)
{
    window_->caption = caption;
    dom::SetFormCaption(window_->Element(), caption);
}

int TForm::ClientWidth() const { return window_->Client().width; }

int TForm::ClientHeight() const { return window_->Client().height; }

void TForm::SetClientSize(int width, int height)
{
    window_->Client().width = width;
    window_->Client().height = height;
    dom::SetClientSize(window_->Element(), width, height);
}

void TForm::SetPosition(TPosition position, int left, int top)
{
    dom::SetPosition(window_->Element(), position == poScreenCenter, left, top);
}

void TForm::SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle)
{
    dom::SetBorder(window_->Element(), style == bsDialog, icons.SystemMenu, formStyle == fsStayOnTop);
}

void TForm::SetColor(TColor color) { dom::SetFormColour(window_->Element(), CssColour(color)); }

void TForm::SetFont(const TFontSpec& font)
{
    // The page takes the height as a positive number of pixels: a Height of -11 and one of 11 both
    // give 11.
    dom::SetFont(window_->Element(), CssFontFamily(font), font.Height < 0 ? -font.Height : font.Height,
                 CssColour(font.Color));
}

// The default button is marked as such in the page's style.
void TForm::DrawDefaultButton() const
{
    // Goes over all the buttons, so that a former default button loses the mark: its empty value
    // removes the attribute.
    for (const auto& control : controls_) {
        if (dynamic_cast<const TButton*>(control.get()))
            dom::SetAttribute(ElementOf(*control), "data-default", control.get() == defaultButton_ ? "true" : "");
    }
}

TMainMenu* TForm::OwnMenu(std::unique_ptr<TMainMenu> menu)
{
    menu_ = std::move(menu);
    dom::AttachMenuBar(window_->Element(), ElementOf(*menu_));
    return menu_.get();
}

bool TForm::TakesTabFocus(const TControl& control)
{
    return dynamic_cast<const TButton*>(&control) || dynamic_cast<const TCheckBox*>(&control) ||
           dynamic_cast<const TScrollBar*>(&control);
}

void TForm::ApplyTabOrder()
{
    std::vector<int> order;
    // The element that takes the focus may differ from the control's own, so the page is asked for
    // it.
    for (const TControl* control : InTabOrder()) order.push_back(dom::FocusTarget(ElementOf(*control)));
    dom::SetTabOrder(window_->Element(), order);
}

TControlPeer& TForm::ClientPeer() const { return window_->Client(); }

int ElementOf(const TForm& form) { return form.Window().Element(); }

// What the form does the same on every back end: its default and cancel
// buttons, what it does when closed, and the order Tab visits its controls in.
#include "platform/ui/Forms.h"

#include <algorithm>
#include <climits>

#include "platform/ui/Controls.h"

void TForm::NotifyWhenClosed(TNotifyEvent notify) { closedNotification_ = std::move(notify); }

void TForm::SetDefaultButton(TButton* button)
{
    defaultButton_ = button;
    DrawDefaultButton();
}

void TForm::SetCancelButton(TButton* button) { cancelButton_ = button; }

void TForm::PressDefault() const
{
    if (defaultButton_ && defaultButton_->Visible()) defaultButton_->Click();
}

void TForm::PressCancel() const
{
    if (cancelButton_ && cancelButton_->Visible()) cancelButton_->Click();
}

TFormWindow& TForm::Window() const { return *window_; }

std::vector<TControl*> TForm::InTabOrder() const
{
    std::vector<TControl*> focusable;
    for (const auto& control : controls_)
        if (TakesTabFocus(*control)) focusable.push_back(control.get());
    // Those without a tab order keep their creation order, after the others.
    std::stable_sort(focusable.begin(), focusable.end(), [](const TControl* a, const TControl* b) {
        const auto key = [](const TControl* c) { return c->TabOrder() < 0 ? INT_MAX : c->TabOrder(); };
        return key(a) < key(b);
    });
    return focusable;
}

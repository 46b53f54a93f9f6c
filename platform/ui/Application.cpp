// What the application does the same on every back end: it adopts the forms,
// the first as the main form, runs the message loop while the main form is
// open and destroys the forms when it ends.
#include "platform/ui/Application.h"

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Dialogs.h"

TApplication Application;

TApplication::TApplication() = default;

// The forms' windows and the windowing system are left to the process's end
// when the loop never ran: destroying them this late would outlive the
// toolkit's own globals, and the system takes a process's windows with it.
TApplication::~TApplication()
{
    for (auto& form : forms_) form.release();
    ownApplication_.release();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->NotifyWhenClosed([] { EndMessageLoop(); });
        mainForm_->TakeOthersAlongWhenMinimized();
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->Show();
        RunMessageLoop();
    }
    DestroyForms();
    ownApplication_.reset();
}

void TApplication::DestroyForms()
{
    mainForm_ = nullptr;
    while (!forms_.empty()) forms_.pop_back();
}

std::string TApplication::Title() const { return ApplicationTitle(); }

void TApplication::ShowException(const Exception& exception) const { ShowErrorBox(exception.Message()); }

// The application in the page: the forms are made as the page loads, and the
// browser's own event loop runs them; the program never leaves the page.
#include "platform/ui/Application.h"

#include <emscripten.h>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/web/Dom.h"

class TApplicationPeer {};

TApplication Application;

TApplication::TApplication() = default;

// The page is left with its forms as they are: a page ends without unwinding.
TApplication::~TApplication()
{
    for (auto& form : forms_) form.release();
}

void TApplication::Initialize()
{
    [[maybe_unused]] static const bool started = (dom::Start(), true);
}

EM_JS(void, js_end_program, (), { document.documentElement.classList.add('ended'); });

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        // Closing the main window ends the program: its forms go, and the
        // page says how to start it again.
        mainForm_->NotifyWhenClosed([this] {
            for (const auto& each : forms_) each->Close();
            js_end_program();
        });
    }
    forms_.push_back(std::move(form));
}

// Shows the main form and returns: the browser runs the events from here on,
// each handler called from the page (Dom.cpp), and the forms live as long as
// the page.
void TApplication::Run()
{
    if (mainForm_) mainForm_->Show();
}

void TApplication::DestroyForms()
{
    mainForm_ = nullptr;
    while (!forms_.empty()) forms_.pop_back();
}

std::string TApplication::Title() const { return ApplicationTitle(); }

void TApplication::ShowException(const Exception& exception) const { ShowErrorBox(exception.Message()); }

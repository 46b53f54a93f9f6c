#include "platform/ui/Application.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Win32Peers.h"

// Windows's windowing starts with the process: there is nothing to hold.
class TApplicationPeer {};

TApplication Application;

TApplication::TApplication() = default;

// The forms' windows are left to the process's end when the loop never ran:
// Windows destroys a process's windows with it, and destroying them this
// late would outlive the layer's own globals.
TApplication::~TApplication()
{
    for (auto& form : forms_) form.release();
}

void TApplication::Initialize()
{
    // Before any window exists, as the manifest says it too.
    BecomeDpiAware();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    ::InitCommonControlsEx(&controls);
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->NotifyWhenClosed([] { ::PostQuitMessage(0); });
        mainForm_->TakeOthersAlongWhenMinimized();
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->Show();
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
    }
    DestroyForms();
}

void TApplication::DestroyForms()
{
    mainForm_ = nullptr;
    while (!forms_.empty()) forms_.pop_back();
}

std::string TApplication::Title() const { return ApplicationTitle(); }

void TApplication::ShowException(const Exception& exception) const { ShowErrorBox(exception.Message()); }

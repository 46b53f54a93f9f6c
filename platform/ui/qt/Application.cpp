#include "platform/ui/Application.h"

#include <QApplication>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/DesktopIdentity.h"
#include "platform/ui/qt/ProcessSetup.h"

class TApplicationPeer : public QApplication {
public:
    TApplicationPeer(int& argc, char** argv) : QApplication(argc, argv) {}
};

TApplication Application;

TApplication::TApplication() = default;

// The forms' windows are left to the process's end when the loop never ran:
// destroying widgets this late would outlive Qt's own globals.
TApplication::~TApplication()
{
    for (auto& form : forms_) form.release();
    ownApplication_.release();
}

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // Qt keeps references to these for the application's lifetime. The
        // executable's name alone: the program reads no command line.
        static int argc = 1;
        static char name[] = "Kalvosh";
        static char* argv[] = {name, nullptr};
        ownApplication_ = std::make_unique<TApplicationPeer>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyDesktopIdentity();
    IgnoreFileSizeSignal();
    KeepNoSettingsFiles();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->NotifyWhenClosed([] { QCoreApplication::quit(); });
        mainForm_->TakeOthersAlongWhenMinimized();
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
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

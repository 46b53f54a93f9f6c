// The application object: creates the forms, runs the message loop, and shows
// what the event handlers throw.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/FormDescription.h"

class QApplication;

// The name without its folder, cut at its first ".", with every letter after
// the first in lower case: "/opt/KALVOSH.EXE" gives "Kalvosh".
std::string TitleFromExecutable(const std::string& path);

class TApplication {
public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Starts the windowing system when nothing else has; reads no command line.
    void Initialize();

    // Creates the form from its description and stores it in `form`. The first
    // form created is the main form.
    template <class Form>
    void CreateForm(Form*& form)
    {
        auto created = std::make_unique<Form>();
        BuildForm(*created, Form::Description);
        form = created.get();
        Adopt(std::move(created));
    }

    // Handles the messages waiting in the queue, then returns.
    void ProcessMessages();

    // Drops the warnings the windowless platform gives for every window
    // feature it lacks; other messages still reach the log.
    static void QuietPlatformWarnings();

    // Shows the main form and runs the message loop until the main form closes;
    // the forms are destroyed when it returns.
    void Run();

    // Destroys every form; the next form created becomes the main form.
    void DestroyForms();

    TForm* MainForm() const { return mainForm_; }
    const std::string& Title() const { return title_; }

    // The error box: captioned with the title, error icon, one OK button; a
    // full stop is added to a message whose last character is above ".".
    void ShowException(const Exception& exception) const;

    // Shows the exception being handled (call from inside a catch block).
    // Never throws.
    void HandleException() const noexcept;

    // Called by the main form when it closes: ends the message loop.
    void MainFormClosed();

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> ownApplication_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
};

extern TApplication Application;

// Runs an event handler inside the exception boundary: whatever it throws is
// shown by the application's default handling, and nothing escapes.
template <class Handler>
void RunGuarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        Application.HandleException();
    }
}

// Raises a control's event: runs its handler, if one is bound, inside the
// exception boundary.
inline void Fire(const std::function<void()>& event) noexcept
{
    if (event) RunGuarded(event);
}

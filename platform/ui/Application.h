// The application object: creates the forms and runs the message loop until
// the main form closes.
//
// Shared, in platform/ui/Application.cpp: the forms it holds, the main form,
// running and ending. Each back end supplies what is marked so below: starting
// the windowing system and its message loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/Forms.h"

// The windowing system as the back end starts it; each back end defines it,
// and how it ends.
class TApplicationPeer;
struct TApplicationPeerEnd {
    void operator()(TApplicationPeer* peer) const;  // back end
};

class TApplication {
public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Starts the windowing system when nothing else has, reading no command
    // line, tells the desktop which program it is and prepares the process
    // (on Linux: qt/DesktopIdentity.h and qt/ProcessSetup.h). Back end.
    void Initialize();

    // Creates the form, builds it from its description and stores it in
    // `form`. The first form created is the main form, whose closing ends the
    // message loop. Each form class holds its description as the static member
    // Description, a TFormDescription (FormDescription.h) that the form's own
    // header declares.
    template <class Form>
    void CreateForm(Form*& form)
    {
        auto created = std::make_unique<Form>();
        Form::Description.Build(*created);
        form = created.get();
        Adopt(std::move(created));
    }

    // Shows the main form and runs the message loop until the main form closes;
    // the forms are destroyed when it returns.
    void Run();

    // Destroys every form; the next form created becomes the main form. Run
    // ends with it; the tests and benchmarks call it to start again from no
    // forms.
    void DestroyForms();

    TForm* MainForm() const { return mainForm_; }
    // Derived from the executable's name (ApplicationTitle.h).
    std::string Title() const;

    // Shows the exception's message in the error box (Dialogs.h).
    void ShowException(const Exception& exception) const;

private:
    void Adopt(std::unique_ptr<TForm> form);
    // Back end: runs the windowing system's message loop until EndMessageLoop.
    static void RunMessageLoop();
    // Back end: ends the message loop when the event that calls it returns.
    static void EndMessageLoop();

    std::unique_ptr<TApplicationPeer, TApplicationPeerEnd> ownApplication_;  // none when something else started it
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication Application;

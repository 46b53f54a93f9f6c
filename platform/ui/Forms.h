// A form: one top-level window with a client area that holds its controls and,
// outside it, an optional menu bar.
//
// Shared, in platform/ui/Forms.cpp: what the form owns, its default and cancel
// buttons, what it does when closed and the order Tab visits its controls in.
// Each back end supplies the members marked "back end": the window and what
// the form tells it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

// The back end's window of a form, and what holds the controls made in its
// client area (Controls.h). Each back end defines them; the interface only
// names them.
class TFormWindow;
class TControlPeer;
class TControl;
class TButton;
class TMainMenu;
class TFileDialog;

enum TPosition {
    poDesigned,      // the outer frame opens at the designed Left and Top
    poScreenCenter,  // centred on the screen the first time, afterwards where it was last
};

enum TFormBorderStyle {
    bsSingle,  // fixed size, an ordinary window
    bsDialog,  // fixed size, a dialog frame
};

enum TFormStyle { fsNormal, fsStayOnTop };

struct TBorderIcons {
    bool SystemMenu = true;
    bool Minimize = true;
    bool Maximize = true;
};

class TForm {
public:
    TForm();  // back end
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();  // back end

    // Back end, up to SetFont.
    //
    // Makes the form visible if it is hidden, restores it if it is minimised,
    // and brings it to the front with the focus.
    void Show();
    // Closes the form: a secondary form is hidden; closing the main form ends
    // the program. The close box does the same.
    void Close();
    bool Visible() const;
    // `notify` runs each time the window has closed. The application asks it
    // of the main form, to end the message loop; the program's forms need none.
    void NotifyWhenClosed(TNotifyEvent notify);  // shared
    // Minimising this form minimises the program's other shown forms with it,
    // and restoring it brings them back where they were. The application asks
    // it of the main form.
    void TakeOthersAlongWhenMinimized();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    void SetPosition(TPosition position, int left, int top);
    void SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle);
    void SetColor(TColor color);
    void SetFont(const TFontSpec& font);

    // Enter presses the default button and Esc the cancel button, wherever the
    // focus is, unless the focused control uses the key itself. The default
    // button is drawn as such while no other button has the focus.
    void SetDefaultButton(TButton* button);
    void SetCancelButton(TButton* button);

    // The form takes ownership of its controls, dialogs and menu.
    template <class Control>
    Control* Own(std::unique_ptr<Control> control)
    {
        Control* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    template <class FileDialog>
    FileDialog* OwnDialog(std::unique_ptr<FileDialog> dialog)
    {
        FileDialog* raw = dialog.get();
        dialogs_.push_back(std::move(dialog));
        return raw;
    }
    TMainMenu* OwnMenu(std::unique_ptr<TMainMenu> menu);  // back end: shows the bar

    // Orders the keyboard focus by the controls' tab orders; the first
    // focusable control takes the focus when the form first appears. Back end,
    // over InTabOrder.
    void ApplyTabOrder();

    // The back end's side of the form: its window, and the client area the
    // controls are made in (back end). Only the back end looks inside them.
    TFormWindow& Window() const;
    TControlPeer& ClientPeer() const;

private:
    friend class TFormWindow;
    // The controls that take the focus by Tab, in the order Tab visits them.
    std::vector<TControl*> InTabOrder() const;
    // Back end: whether a control takes the focus by Tab.
    static bool TakesTabFocus(const TControl& control);
    void PressDefault() const;
    void PressCancel() const;
    // Back end: draws the button Enter presses now as the default one.
    void DrawDefaultButton() const;

    // The controls die before the window, which destroys what shows them.
    std::unique_ptr<TFormWindow> window_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::unique_ptr<TFileDialog>> dialogs_;
    std::unique_ptr<TMainMenu> menu_;
    TButton* defaultButton_ = nullptr;
    TButton* cancelButton_ = nullptr;
    TNotifyEvent closedNotification_;
};

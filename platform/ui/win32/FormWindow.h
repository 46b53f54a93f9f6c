// A form's window on Windows: a top-level window with the frame, the caption
// and the menu bar, and inside it the client area, a child window that holds
// the controls. The message loop (MessageLoop.cpp) and the boxes (Dialogs.cpp)
// find the forms through it.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/win32/Holders.h"

class TFormWindow {
public:
    explicit TFormWindow(TForm& form);
    ~TFormWindow();
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;

    // The form whose window is `window` or holds it; none for any other.
    static TFormWindow* Holding(HWND window);
    // Every form's window, in the order the forms were made.
    static const std::vector<TFormWindow*>& All();

    TForm& Form() const { return form_; }
    HWND Frame() const { return frame_; }
    THolderPeer& Client() const { return *client_; }

    // The client size in designed units; the frame grows around it.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    void SetPosition(TPosition position, int left, int top);
    void SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle);
    void SetMenu(HMENU menu);
    void TakeOthersAlongWhenMinimized();

    void Show();
    void Close();

    // The controls that take the focus by Tab, in tab order.
    void SetFocusOrder(std::vector<HWND> order) { focusOrder_ = std::move(order); }
    // Moves the focus to the next control (or the previous) that can take it.
    void MoveFocus(bool forward);
    // The focus moved to `control`, a window of this form's.
    void FocusMoved(HWND control);

    void PressDefault() const { form_.PressDefault(); }
    void PressCancel() const { form_.PressCancel(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void FitFrameToClient();
    void PlaceFirstTime();
    void RestoreFocus();
    void Rescale(const RECT& suggested);
    std::vector<HWND> FocusableNow() const;

    TForm& form_;
    HWND frame_ = nullptr;
    std::unique_ptr<THolderPeer> client_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TPosition position_ = poDesigned;
    POINT designed_{};
    bool placed_ = false;
    std::vector<HWND> focusOrder_;
    HWND lastFocus_ = nullptr;
};

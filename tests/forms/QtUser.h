// The user of the shared scenarios on the Qt back end (tests/scenarios/
// User.h): QTest's keys and clicks on the widgets, each modal window answered
// from inside its own loop by a ModalScript, which the Qt-only tests also
// script directly.
#pragma once

#include "tests/scenarios/User.h"
#include "tests/ui/support/ModalScript.h"

class QtUser : public User {
public:
    ModalScript& Script() { return script_; }

    void Activate(TForm& form) override;
    Shown Choose(char dropDownKey, char commandKey, std::vector<Reply> replies) override;
    void Press(Key key) override;
    void Click(TControl& control) override;
    void CloseBox(TForm& form) override;
    void DragByCaption(TForm& form, int dx, int dy) override;
    void ClickTrough(TScrollBar& bar, Side side) override;
    void DragThumb(TScrollBar& bar, int stepPixels, int steps, const std::function<void()>& atEachStep) override;

    bool IsActive(const TForm& form) override;
    bool HasFocus(const TControl& control) override;
    std::string CaptionOf(const TForm& form) override;
    std::string TextOf(const TControl& control) override;
    bool IsShown(const TControl& control) override;
    Place ClientAreaOf(const TForm& form) override;
    Place FrameOf(const TForm& form) override;
    Place ScreenArea() override;
    Colour ColourShownAt(const TControl& control, int x, int y) override;
    Place PlaceOf(const TControl& control) override;
    int FontHeightOf(const TControl& control) override;
    std::vector<std::pair<std::string, std::vector<std::string>>> MenuBarOf(const TForm& form) override;
    bool AllRepliesUsed() override { return script_.Done(); }

private:
    ModalScript script_;
};

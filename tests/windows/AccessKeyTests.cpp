// Alt with a control's access key presses the control, whatever else the
// form shows: a status bar draws its text as it is, so an "&" in a file name
// it shows marks no key there.
#include <windows.h>

#include <atomic>
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/win32/Win32Peers.h"
#include "tests/windows/support/Driver.h"

namespace {

// The status bar is made first, so that Windows lists it before the button.
class TKeysForm : public TForm {
public:
    TStatusBar* Status = nullptr;
    TButton* Done = nullptr;
    void DoneClick() { ++presses; }
    std::atomic<int> presses = 0;  // read by the driver as it waits
    static const TFormDescription<TKeysForm> Description;
};

using D = TFormDescription<TKeysForm>;
const D TKeysForm::Description = {
    .Caption = "Keys",
    .ClientWidth = 300,
    .ClientHeight = 120,
    .Position = poDesigned,
    .Left = 0,
    .Top = 0,
    .Controls = {
        D::StatusBar{.Name = &TKeysForm::Status, .Left = 0, .Top = 101, .Width = 300, .Height = 19,
                     .Settings = {.SimpleText = "C:\\Notes of R&D.bmp"}},
        D::Button{.Name = &TKeysForm::Done, .Left = 16, .Top = 16, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "&Done", .TabOrder = 0, .OnClick = &TKeysForm::DoneClick}},
    },
};

}  // namespace

TEST(AccessKeyTest, AnAmpersandInTheStatusBarsTextTakesNoKeyFromAControl)
{
    TKeysForm* form = nullptr;
    Application.CreateForm(form);
    form->Show();
    ::SetForegroundWindow(WindowOf(*form));
    HandlePendingMessages();
    ASSERT_EQ(::GetForegroundWindow(), WindowOf(*form));

    Drive([&](Hands& hands) {
        hands.PressWith(VK_MENU, 'D');
        hands.WaitUntil([&] { return form->presses == 1; }, "the button pressed by Alt+D");
    });
    EXPECT_EQ(form->presses, 1);
    Application.DestroyForms();
}

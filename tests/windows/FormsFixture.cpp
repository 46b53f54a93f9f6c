// The Windows-only GUI tests' fixture, over the driver.
#include "tests/windows/FormsFixture.h"

void ShowAndActivate(TForm& form)
{
    form.Show();
    ::SetForegroundWindow(WindowOf(form));
    HandlePendingMessages();
    // A failure ends this function alone; the calling test runs on unless it checks for a fatal
    // failure itself.
    ASSERT_EQ(::GetForegroundWindow(), WindowOf(form)) << form.Caption() << " is not the active window";
}

SeenBox FormsTest::ChooseAndReadBox(char dropDownKey, char commandKey)
{
    // Declared outside the lambda, which fills it by reference, so the reading outlives the
    // driving.
    SeenBox box;
    Drive([&](Hands& hands) {
        hands.Menu(dropDownKey, commandKey);
        box = hands.AnswerBox();
    });
    return box;
}

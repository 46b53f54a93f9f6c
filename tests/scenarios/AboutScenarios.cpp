// HELP > About on any system: the about box comes up in front without a
// modal loop, OK focused; Esc leaves it up, Enter and OK hide it; the main
// window's commands still run while it is up.
#include <functional>

#include "tests/scenarios/ScenarioTest.h"

using AboutScenario = ScenarioTest;

TEST_F(AboutScenario, TheBoxComesUpBesideAUsableMainWindow)
{
    user->Choose('H', 'A');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_TRUE(user->IsActive(*AboutBox));
    EXPECT_TRUE(user->HasFocus(*AboutBox->OKButton));

    user->Activate(*Form1);
    const Shown shown = user->Choose('P', 'T', {AnswerBox()});
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes.front().text, "You need to load an image first!");
    EXPECT_TRUE(AboutBox->Visible());
}

TEST_F(AboutScenario, EscLeavesTheBoxUpEnterAndOkHideIt)
{
    struct Case {
        const char* name;
        std::function<void(User&)> press;
        bool hides;
    };
    const Case cases[] = {
        {"Esc", [](User& user) { user.Press(Key::Escape); }, false},
        {"Enter", [](User& user) { user.Press(Key::Enter); }, true},
        {"OK clicked", [](User& user) { user.Click(*AboutBox->OKButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->Activate(*Form1);
        user->Choose('H', 'A');
        ASSERT_TRUE(user->IsActive(*AboutBox));
        c.press(*user);
        EXPECT_EQ(AboutBox->Visible(), !c.hides);
    }
}

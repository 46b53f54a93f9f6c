// The three forms as their descriptions lay them out, on any system: their
// captions, client sizes and places; each control's place, visibility, font
// height and caption; the menu bar's items with their access keys; and
// captions that fit their places in the font the system has; the secondary
// forms centred at first, then where the user left them.
#include "tests/scenarios/Designed.h"
#include "tests/scenarios/ScenarioTest.h"

using LayoutScenario = ScenarioTest;

namespace {

template <class Form>
void ExpectAsDesigned(User& user, const Form& form)
{
    const auto& description = Form::Description;
    EXPECT_EQ(user.CaptionOf(form), description.Caption);
    const Place client = user.ClientAreaOf(form);
    EXPECT_EQ(client.width, description.ClientWidth);
    EXPECT_EQ(client.height, description.ClientHeight);
    if (description.Position == poDesigned) {
        const Place frame = user.FrameOf(form);
        EXPECT_EQ(frame.left, description.Left);
        EXPECT_EQ(frame.top, description.Top);
    }
    for (const DesignedControl& designed : DesignedControls(form)) {
        SCOPED_TRACE(designed.name);
        const Place shown = user.PlaceOf(*designed.control);
        EXPECT_EQ(shown.left, designed.place.left);
        EXPECT_EQ(shown.top, designed.place.top);
        if (!designed.widthFollowsText) {
            EXPECT_EQ(shown.width, designed.place.width);
        }
        EXPECT_EQ(shown.height, designed.place.height);
        EXPECT_EQ(user.IsShown(*designed.control), designed.visible);
        if (!designed.text.empty()) {
            EXPECT_EQ(user.TextOf(*designed.control), designed.text);
        }
        if (designed.fontHeight) {
            EXPECT_EQ(user.FontHeightOf(*designed.control), designed.fontHeight);
        }
    }
}

}  // namespace

TEST_F(LayoutScenario, EveryFormShowsAsItsDescriptionLaysItOut)
{
    OKThresholdDlg->Show();
    AboutBox->Show();
    {
        SCOPED_TRACE("main window");
        ExpectAsDesigned(*user, *Form1);
    }
    {
        SCOPED_TRACE("threshold dialog");
        ExpectAsDesigned(*user, *OKThresholdDlg);
    }
    {
        SCOPED_TRACE("about box");
        ExpectAsDesigned(*user, *AboutBox);
    }
}

// Every command has an access key, the designed ones kept, the others given.
TEST_F(LayoutScenario, TheMenuBarHoldsEveryItemWithItsAccessKey)
{
    using Items = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(user->MenuBarOf(*Form1), (Items{
                                           {"&FILE", {"&Open", "&Save", "&Exit"}},
                                           {"&PROCESS", {"&Grey Tone", "&Thresholding"}},
                                           {"&HELP", {"&About"}},
                                       }));
    // The items keep their designed captions.
    EXPECT_EQ(Form1->FILE1->Caption(), "&FILE");
    EXPECT_EQ(Form1->OPEN1->Caption(), "Open");
}

TEST_F(LayoutScenario, CaptionsFitTheirPlacesInTheFontTheSystemHas)
{
    Form1->Label1->SetVisible(true);
    Form1->Label2->SetVisible(true);
    const auto right = [&](const TControl& control) {
        const Place place = user->PlaceOf(control);
        return place.left + place.width;
    };
    EXPECT_LE(right(*Form1->Label1), user->PlaceOf(*Form1->Label4).left);
    EXPECT_LE(right(*Form1->Label2), user->PlaceOf(*Form1->Label5).left);
    EXPECT_LE(right(*OKThresholdDlg->ScrollBar1), user->PlaceOf(*OKThresholdDlg->Label1).left);
}

// The about box and the threshold dialog open centred on the screen the first
// time. Dragged by its caption, hidden with Enter and shown again, each comes
// back where the user left it.
TEST_F(LayoutScenario, TheSecondaryFormsOpenCentredThenWhereTheyWereLeft)
{
    OpenGreyed();
    struct Case {
        const char* name;
        TForm* form;
        char dropDown, command;
    };
    const Case cases[] = {
        {"about box", AboutBox, 'H', 'A'},
        {"threshold dialog", OKThresholdDlg, 'P', 'T'},
    };
    const Place screen = user->ScreenArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->Choose(c.dropDown, c.command);
        ASSERT_TRUE(user->IsActive(*c.form));
        const Place first = user->FrameOf(*c.form);
        // Twice the centres, which lie on half pixels.
        EXPECT_NEAR(2 * first.left + first.width, 2 * screen.left + screen.width, 2);
        EXPECT_NEAR(2 * first.top + first.height, 2 * screen.top + screen.height, 2);

        user->DragByCaption(*c.form, 80, 30);
        const Place moved = user->FrameOf(*c.form);
        EXPECT_EQ(moved.left, first.left + 80);
        EXPECT_EQ(moved.top, first.top + 30);

        user->Press(Key::Enter);
        ASSERT_FALSE(c.form->Visible());
        user->Activate(*Form1);
        user->Choose(c.dropDown, c.command);
        const Place again = user->FrameOf(*c.form);
        EXPECT_EQ(again.left, moved.left);
        EXPECT_EQ(again.top, moved.top);
        user->Press(Key::Enter);
        user->Activate(*Form1);
    }
}

// What a form's description says the system must show, read from the
// description itself, so that no test types its numbers again: each
// control's place in its parent, whether it shows at start, and the height
// and name of its font, and the caption it shows.
#pragma once

#include <cstdlib>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/ui/FormDescription.h"
#include "tests/scenarios/User.h"

struct DesignedControl {
    std::string name;  // the kind and the designed place, for the messages
    TControl* control;
    Place place;
    bool widthFollowsText;  // a captioned label, as wide as its caption in the system's font, unless it wraps
    bool visible;
    int fontHeight;  // 0 for a control that shows no text
    std::string fontName;
    std::string text;  // the caption it shows; none for a control without one
};

template <class Form>
std::vector<DesignedControl> DesignedControls(const Form& form)
{
    using D = TFormDescription<Form>;
    const D& description = Form::Description;
    std::vector<DesignedControl> designed;
    for (const auto& described : description.Controls) {
        std::visit(
            [&](const auto& c) {
                using Kind = std::decay_t<decltype(c)>;
                const TFontSpec& font = c.Font ? *c.Font : description.Font;
                DesignedControl d{"", form.*c.Name, {c.Left, c.Top, c.Width, c.Height}, false, c.Visible,
                                  std::abs(font.Height), std::string(font.Name), {}};
                std::string kind = "control";
                if constexpr (std::is_same_v<Kind, typename D::Label>) {
                    kind = "label";
                    d.widthFollowsText = !c.Settings.Caption.empty() && !c.Settings.WordWrap;
                    d.text = c.Settings.Caption;
                } else if constexpr (std::is_same_v<Kind, typename D::Button>) {
                    kind = "button";
                    d.text = c.Settings.Caption;
                } else if constexpr (std::is_same_v<Kind, typename D::CheckBox>) {
                    kind = "check box";
                    d.text = c.Settings.Caption;
                } else if constexpr (std::is_same_v<Kind, typename D::StatusBar>) {
                    // Along the bottom of its parent, across its whole width.
                    kind = "status bar";
                    d.place = {0, description.ClientHeight - c.Height, description.ClientWidth, c.Height};
                } else {
                    d.fontHeight = 0;
                    if constexpr (std::is_same_v<Kind, typename D::Image>) kind = "image";
                    if constexpr (std::is_same_v<Kind, typename D::Bevel>) kind = "bevel";
                    if constexpr (std::is_same_v<Kind, typename D::ScrollBar>) kind = "scroll bar";
                    if constexpr (std::is_same_v<Kind, typename D::Panel>) kind = "panel";
                }
                d.name = kind + " at " + std::to_string(c.Left) + ", " + std::to_string(c.Top);
                designed.push_back(d);
            },
            described);
    }
    return designed;
}

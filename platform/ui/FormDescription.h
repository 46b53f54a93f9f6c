// Form descriptions: a form's settings, menu, dialogs and controls as typed
// data, checked by the compiler. Each control names the form's member that
// receives it, its bounds, and the settings of its kind, among them the
// member functions that handle its events:
//
//   using D = TFormDescription<TMyForm>;
//   const D TMyForm::Description = {
//       .Caption = "Example", .ClientWidth = 300, .ClientHeight = 200,
//       .Controls = {
//           D::Button{.Name = &TMyForm::OKBtn, .Left = 10, .Top = 10, .Width = 75, .Height = 25,
//                     .Settings = {.Caption = "OK", .OnClick = &TMyForm::OKBtnClick}},
//       },
//   };
//
// Controls are created in the order listed; a control inside a panel names it
// as Parent and comes after it.
//
// Shared: the building is written here once, in templates, over the
// interface of the forms and controls; no back end adds to it.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBar.h"

template <class Form>
struct TFormDescription {
    using Handler = void (Form::*)();
    using ParentPanel = TPanel* Form::*;

    struct MenuItem {
        TMenuItem* Form::*Name;
        std::string_view Caption;
        Handler OnClick = nullptr;
    };
    struct DropDown {
        TMenuItem* Form::*Name;
        std::string_view Caption;
        std::vector<MenuItem> Items;
    };
    struct MainMenu {
        TMainMenu* Form::*Name;
        std::vector<DropDown> Items;

        void Build(Form& form) const
        {
            TMainMenu* menu = form.OwnMenu(std::make_unique<TMainMenu>());
            form.*Name = menu;
            for (const DropDown& dropDown : Items) {
                TMenuItem* parent = menu->Add(std::string(dropDown.Caption));
                form.*dropDown.Name = parent;
                for (const MenuItem& item : dropDown.Items) {
                    TMenuItem* command = parent->Add(std::string(item.Caption));
                    form.*item.Name = command;
                    Bind(form, command->OnClick, item.OnClick);
                }
            }
        }
    };

    template <class FileDialog>
    struct DescribedDialog {
        FileDialog* Form::*Name;
        std::string_view Filter = {};
        std::string_view DefaultExt = {};

        void Build(Form& form) const
        {
            auto dialog = std::make_unique<FileDialog>(form);
            dialog->SetFilter(std::string(Filter));
            dialog->SetDefaultExt(std::string(DefaultExt));
            form.*Name = form.OwnDialog(std::move(dialog));
        }
    };
    using OpenDialog = DescribedDialog<TOpenDialog>;
    using SaveDialog = DescribedDialog<TSaveDialog>;
    using Dialog = std::variant<OpenDialog, SaveDialog>;

    // What every control's description holds: the form's member that receives
    // the control, the panel it sits in (none: the form's client area), its
    // bounds in that parent, whether it shows at start, its font (none: its
    // parent's), the name screen readers give it (none: what it shows, such
    // as its caption), and the settings of its own kind, which are applied last.
    template <class Control, class KindSettings>
    struct DescribedControl {
        Control* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        KindSettings Settings = {};
        bool Visible = true;
        std::optional<TFontSpec> Font = {};
        std::string_view AccessibleName = {};

        void Build(Form& form) const
        {
            Control* control = form.Own(std::make_unique<Control>(ParentOf(form, Parent)));
            control->SetBounds(Left, Top, Width, Height);
            control->SetVisible(Visible);
            if (Font) control->SetFont(*Font);
            if (!AccessibleName.empty()) control->SetAccessibleName(std::string(AccessibleName));
            Settings.Apply(form, *control);
            form.*Name = control;
        }
    };

    // A control of the form, of any kind, named by the member that holds it.
    class ControlMember {
    public:
        ControlMember() = default;
        template <std::derived_from<TControl> Control>
        ControlMember(Control* Form::*member) : get_([member](const Form& form) -> TControl* { return form.*member; })
        {
        }

        bool Named() const { return static_cast<bool>(get_); }
        // The control; none while the form has not built it.
        TControl* In(const Form& form) const { return get_(form); }

    private:
        std::function<TControl*(const Form&)> get_;
    };

    struct LabelSettings {
        std::string_view Caption = {};
        bool WordWrap = false;
        // The control this label names (TLabel::SetLabelFor).
        ControlMember LabelFor = {};

        // Captioned once placed and in its font, so that its width is the
        // caption's in the font this system has; an empty one keeps its
        // designed width.
        void Apply(Form&, TLabel& label) const
        {
            label.SetWordWrap(WordWrap);
            if (!Caption.empty()) label.SetCaption(std::string(Caption));
        }

        // Once every control exists, since the one named may come later.
        void Link(Form& form, TLabel& label) const
        {
            if (!LabelFor.Named()) return;
            TControl* named = LabelFor.In(form);
            if (!named) throw Exception("A label's control must be described");
            label.SetLabelFor(*named);
        }
    };
    struct ButtonSettings {
        std::string_view Caption = {};
        bool Default = false;  // Enter presses it
        bool Cancel = false;   // Esc presses it
        TModalResult ModalResult = mrNone;
        int TabOrder = -1;
        Handler OnClick = nullptr;

        void Apply(Form& form, TButton& button) const
        {
            button.SetCaption(std::string(Caption));
            button.SetModalResult(ModalResult);
            button.SetTabOrder(TabOrder);
            if (Default) form.SetDefaultButton(&button);
            if (Cancel) form.SetCancelButton(&button);
            Bind(form, button.OnClick, OnClick);
        }
    };
    struct CheckBoxSettings {
        std::string_view Caption = {};
        bool Checked = false;
        int TabOrder = -1;
        Handler OnClick = nullptr;

        void Apply(Form& form, TCheckBox& box) const
        {
            box.SetCaption(std::string(Caption));
            box.SetChecked(Checked);
            box.SetTabOrder(TabOrder);
            Bind(form, box.OnClick, OnClick);
        }
    };
    // The bar is always horizontal. Its change handler is bound last, so
    // setting the position while the form is built raises no change.
    struct ScrollBarSettings {
        int Min = 0;
        int Max = 100;
        int PageSize = 0;
        int Position = 0;
        int SmallChange = 1;
        int LargeChange = 1;
        int TabOrder = -1;
        Handler OnChange = nullptr;

        void Apply(Form& form, TScrollBar& bar) const
        {
            bar.SetParams(Min, Max, PageSize);
            bar.SetPosition(Position);
            bar.SetSmallChange(SmallChange);
            bar.SetLargeChange(LargeChange);
            bar.SetTabOrder(TabOrder);
            Bind(form, bar.OnChange, OnChange);
        }
    };
    struct BevelSettings {
        TBevelShape Shape = bsBox;

        void Apply(Form&, TBevel& bevel) const { bevel.SetShape(Shape); }
    };
    struct PanelSettings {
        int TabOrder = -1;

        void Apply(Form&, TPanel& panel) const { panel.SetTabOrder(TabOrder); }
    };
    // The bar is aligned to the bottom edge of its parent, across its whole
    // width, whatever its Left, Top and Width say; it keeps its Height.
    struct StatusBarSettings {
        std::string_view SimpleText = {};

        void Apply(Form&, TStatusBar& bar) const
        {
            bar.AlignToBottom();
            bar.SetSimpleText(std::string(SimpleText));
        }
    };
    struct ImageSettings {
        bool Stretch = false;
        bool Center = false;
        // Fills the picture from data compiled into the program.
        void (*Picture)(TPicture& picture) = nullptr;

        void Apply(Form&, TImage& image) const
        {
            image.SetStretch(Stretch);
            image.SetCenter(Center);
            if (Picture) Picture(image.Picture());
        }
    };

    using Label = DescribedControl<TLabel, LabelSettings>;
    using Button = DescribedControl<TButton, ButtonSettings>;
    using CheckBox = DescribedControl<TCheckBox, CheckBoxSettings>;
    using ScrollBar = DescribedControl<TScrollBar, ScrollBarSettings>;
    using Bevel = DescribedControl<TBevel, BevelSettings>;
    using Panel = DescribedControl<TPanel, PanelSettings>;
    using StatusBar = DescribedControl<TStatusBar, StatusBarSettings>;
    using Image = DescribedControl<TImage, ImageSettings>;
    using Control = std::variant<Label, Button, CheckBox, ScrollBar, Bevel, Panel, StatusBar, Image>;

    std::string_view Caption;
    int ClientWidth;
    int ClientHeight;
    TPosition Position = poDesigned;
    int Left = 0;
    int Top = 0;
    TFormBorderStyle BorderStyle = bsSingle;
    TBorderIcons BorderIcons = {};
    TFormStyle FormStyle = fsNormal;
    TColor Color = clBtnFace;
    TFontSpec Font = {};
    std::optional<MainMenu> Menu = {};
    std::vector<Dialog> Dialogs = {};
    std::vector<Control> Controls = {};

    // Builds the form from this description; the application's CreateForm
    // calls it.
    void Build(Form& form) const
    {
        form.SetCaption(std::string(Caption));
        form.SetClientSize(ClientWidth, ClientHeight);
        form.SetBorder(BorderStyle, BorderIcons, FormStyle);
        form.SetPosition(Position, Left, Top);
        form.SetColor(Color);
        form.SetFont(Font);
        if (Menu) Menu->Build(form);
        for (const auto& dialog : Dialogs) std::visit([&](const auto& d) { d.Build(form); }, dialog);
        for (const auto& control : Controls) std::visit([&](const auto& c) { c.Build(form); }, control);
        for (const auto& control : Controls) {
            if (const auto* label = std::get_if<Label>(&control)) label->Settings.Link(form, *(form.*label->Name));
        }
        form.ApplyTabOrder();
    }

private:
    // What a control is made in: the form's client area, or its panel.
    static TControlPeer& ParentOf(Form& form, ParentPanel parent)
    {
        if (!parent) return form.ClientPeer();
        if (!(form.*parent)) throw Exception("A control's panel must be described before the control");
        return (form.*parent)->Peer();
    }

    static void Bind(Form& form, TNotifyEvent& event, Handler handler)
    {
        if (handler) event = [&form, handler] { (form.*handler)(); };
    }
};

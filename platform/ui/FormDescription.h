// Form descriptions: a form's settings, menu, dialogs and controls as typed
// data, checked by the compiler. Each control names the form's member that
// receives it and the member functions that handle its events:
//
//   const TFormDescription<TMyForm> TMyForm::Description = {
//       .Caption = "Example", .ClientWidth = 300, .ClientHeight = 200,
//       .Controls = {
//           TFormDescription<TMyForm>::Button{.Name = &TMyForm::OKBtn, .Caption = "OK",
//               .Left = 10, .Top = 10, .Width = 75, .Height = 25, .OnClick = &TMyForm::OKBtnClick},
//       },
//   };
//
// Controls are created in the order listed; a control inside a panel names it
// as Parent and comes after it.
#pragma once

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
    struct FileDialogSettings {
        FileDialog* Form::*Name;
        std::string_view Filter = {};
        std::string_view DefaultExt = {};

        void Build(Form& form) const
        {
            auto dialog = std::make_unique<FileDialog>(form.Widget());
            dialog->SetFilter(std::string(Filter));
            dialog->SetDefaultExt(std::string(DefaultExt));
            form.*Name = form.OwnDialog(std::move(dialog));
        }
    };
    using OpenDialog = FileDialogSettings<TOpenDialog>;
    using SaveDialog = FileDialogSettings<TSaveDialog>;
    using Dialog = std::variant<OpenDialog, SaveDialog>;

    struct Label {
        TLabel* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        std::string_view Caption = {};
        bool Visible = true;
        bool WordWrap = false;
        std::optional<TFontSpec> Font = {};

        void Build(Form& form) const
        {
            // Captioned once placed and in its font, so that its width is the
            // caption's in the font this system has; an empty one keeps its
            // designed width.
            TLabel* label = Place(form, std::make_unique<TLabel>(ParentWidget(form, Parent)), *this);
            label->SetWordWrap(WordWrap);
            if (!Caption.empty()) label->SetCaption(std::string(Caption));
            form.*Name = label;
        }
    };
    struct Button {
        TButton* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        std::string_view Caption = {};
        bool Default = false;  // Enter presses it
        bool Cancel = false;   // Esc presses it
        TModalResult ModalResult = mrNone;
        int TabOrder = -1;
        bool Visible = true;
        std::optional<TFontSpec> Font = {};
        Handler OnClick = nullptr;

        void Build(Form& form) const
        {
            TButton* button = Place(form, std::make_unique<TButton>(ParentWidget(form, Parent)), *this);
            button->SetCaption(std::string(Caption));
            button->SetModalResult(ModalResult);
            if (Default) form.SetDefaultButton(button);
            if (Cancel) form.SetCancelButton(button);
            Bind(form, button->OnClick, OnClick);
            form.*Name = button;
        }
    };
    struct CheckBox {
        TCheckBox* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        std::string_view Caption = {};
        bool Checked = false;
        int TabOrder = -1;
        bool Visible = true;
        std::optional<TFontSpec> Font = {};
        Handler OnClick = nullptr;

        void Build(Form& form) const
        {
            TCheckBox* box = Place(form, std::make_unique<TCheckBox>(ParentWidget(form, Parent)), *this);
            box->SetCaption(std::string(Caption));
            box->SetChecked(Checked);
            Bind(form, box->OnClick, OnClick);
            form.*Name = box;
        }
    };
    // Always horizontal.
    struct ScrollBar {
        TScrollBar* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        int Min = 0;
        int Max = 100;
        int PageSize = 0;
        int Position = 0;
        int SmallChange = 1;
        int LargeChange = 1;
        int TabOrder = -1;
        bool Visible = true;
        Handler OnChange = nullptr;

        void Build(Form& form) const
        {
            TScrollBar* bar = Place(form, std::make_unique<TScrollBar>(ParentWidget(form, Parent)), *this);
            bar->SetParams(Min, Max, PageSize);
            bar->SetPosition(Position);
            bar->SetSmallChange(SmallChange);
            bar->SetLargeChange(LargeChange);
            Bind(form, bar->OnChange, OnChange);
            form.*Name = bar;
        }
    };
    struct Bevel {
        TBevel* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        TBevelShape Shape = bsBox;
        bool Visible = true;

        void Build(Form& form) const
        {
            form.*Name = Place(form, std::make_unique<TBevel>(ParentWidget(form, Parent), Shape), *this);
        }
    };
    struct Panel {
        TPanel* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        int TabOrder = -1;
        bool Visible = true;

        void Build(Form& form) const
        {
            form.*Name = Place(form, std::make_unique<TPanel>(ParentWidget(form, Parent)), *this);
        }
    };
    // Aligned to the bottom edge of the client area, across its whole width.
    struct StatusBar {
        TStatusBar* Form::*Name;
        int Height;
        std::string_view SimpleText = {};

        void Build(Form& form) const
        {
            TStatusBar* bar = form.Own(std::make_unique<TStatusBar>(form.ClientWidget(), Height));
            bar->SetSimpleText(std::string(SimpleText));
            form.*Name = bar;
        }
    };
    struct Image {
        TImage* Form::*Name;
        ParentPanel Parent = nullptr;
        int Left, Top, Width, Height;
        bool Stretch = false;
        bool Center = false;
        bool Visible = true;
        // Fills the picture from data compiled into the program.
        void (*Picture)(TPicture& picture) = nullptr;

        void Build(Form& form) const
        {
            TImage* image = Place(form, std::make_unique<TImage>(ParentWidget(form, Parent)), *this);
            image->SetStretch(Stretch);
            image->SetCenter(Center);
            if (Picture) Picture(image->Picture());
            form.*Name = image;
        }
    };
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
        form.ApplyTabOrder();
    }

private:
    static QWidget* ParentWidget(Form& form, ParentPanel parent)
    {
        if (!parent) return form.ClientWidget();
        if (!(form.*parent)) throw Exception("A control's panel must be described before the control");
        return (form.*parent)->Widget();
    }

    template <class Control, class Settings>
    static Control* Place(Form& form, std::unique_ptr<Control> control, const Settings& settings)
    {
        Control* placed = form.Own(std::move(control));
        placed->SetBounds(settings.Left, settings.Top, settings.Width, settings.Height);
        placed->SetVisible(settings.Visible);
        if constexpr (requires { settings.TabOrder; }) placed->SetTabOrder(settings.TabOrder);
        if constexpr (requires { settings.Font; }) {
            if (settings.Font) placed->SetFont(*settings.Font);
        }
        return placed;
    }

    static void Bind(Form& form, TNotifyEvent& event, Handler handler)
    {
        if (handler) event = [&form, handler] { (form.*handler)(); };
    }
};

// The test form's description: one of each control, a panel with a label in
// it, and a menu whose items test the access keys.
#include "tests/ui/TestForm.h"

using D = TFormDescription<TTestForm>;

// Binds each menu item and control to a member of TTestForm, with its place, settings and
// handlers. The captions make access keys compete: Exit begins with the E that &Edit marks, Format
// and Fix && tidy share an F, F&iles marks its i beside File, and the dots offer no letter or
// digit. TabOrder differs from the order of listing: panel 0, OK 1, Cancel 2, scroll bar 3, check
// box 4. PanelLabel names Panel as its parent, and Panel stands before it. At a scale of 1.5 the
// image's corner, 117 and 21, falls at 175.5 and 31.5.
const D TTestForm::Description = {
    .Caption = "Test form",
    .ClientWidth = 320,
    .ClientHeight = 240,
    .Position = poScreenCenter,
    .BorderStyle = bsDialog,
    .Menu = D::MainMenu{
        .Name = &TTestForm::Menu,
        .Items = {
            {.Name = &TTestForm::FileItem, .Caption = "File", .Items = {
                {.Name = &TTestForm::FormatItem, .Caption = "Format"},
                {.Name = &TTestForm::EditItem, .Caption = "&Edit"},
                {.Name = &TTestForm::FirstItem, .Caption = "1st"},
                {.Name = &TTestForm::ExitItem, .Caption = "Exit"},
                {.Name = &TTestForm::ExtraItem, .Caption = "Fix && tidy"},
                {.Name = &TTestForm::DotsItem, .Caption = "..."},
            }},
            {.Name = &TTestForm::OtherItem, .Caption = "F&iles", .Items = {}},
        },
    },
    .Controls = {
        D::Panel{.Name = &TTestForm::Panel, .Left = 200, .Top = 10, .Width = 100, .Height = 60, .Settings = {.TabOrder = 0}},
        D::Label{.Name = &TTestForm::PanelLabel, .Parent = &TTestForm::Panel, .Left = 5, .Top = 6, .Width = 50, .Height = 13,
                 .Settings = {.Caption = "inside"}},
        D::Label{.Name = &TTestForm::Caption, .Left = 10, .Top = 10, .Width = 20, .Height = 13, .Settings = {.Caption = "x"},
                 .Font = TFontSpec{.Name = "MS Sans Serif", .Height = -16, .Color = clBlue}},
        D::ScrollBar{.Name = &TTestForm::Bar, .Left = 10, .Top = 100, .Width = 217, .Height = 25,
                     .Settings = {.Min = 0, .Max = 255, .PageSize = 0, .Position = 128, .SmallChange = 1, .LargeChange = 10,
                                  .TabOrder = 3, .OnChange = &TTestForm::BarChange}},
        D::Button{.Name = &TTestForm::OK, .Left = 10, .Top = 200, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "OK", .Default = true, .ModalResult = mrOk, .TabOrder = 1,
                               .OnClick = &TTestForm::OKClick}},
        D::Button{.Name = &TTestForm::Cancel, .Left = 100, .Top = 200, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "Cancel", .Cancel = true, .ModalResult = mrCancel, .TabOrder = 2,
                               .OnClick = &TTestForm::CancelClick}},
        D::CheckBox{.Name = &TTestForm::Box, .Left = 10, .Top = 150, .Width = 120, .Height = 20,
                    .Settings = {.Caption = "Box", .Checked = true, .TabOrder = 4, .OnClick = &TTestForm::BoxClick}},
        // At an odd place, which a fractional scale puts between device pixels.
        D::Image{.Name = &TTestForm::Image, .Left = 117, .Top = 21, .Width = 75, .Height = 69,
                 .Settings = {.Stretch = true, .Center = true}},
    },
};

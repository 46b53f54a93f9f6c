// The main window's form description.
#include "forms/Unit1.h"

using D = TFormDescription<TForm1>;

namespace {
// Lays out the main window as one constant table: menu, dialogs and controls, tied to TForm1's
// fields and click handlers by pointers to members. The table sets only the starting state; the
// handlers change it later, as when OPEN1Click fills in the size labels and shows the captions and
// check boxes. No menu item is disabled here, so the handlers themselves must cope with a command
// chosen before an image is open. This font is shared by the size labels and the check boxes,
// which keeps that block of text uniform.
constexpr TFontSpec InfoFont{.Name = "MS Sans Serif", .Height = -16};
}

// The check boxes start checked to match Stretch and Center on both images; StretchClick and
// CenterClick copy the state only when they run, so change these defaults together. Label4 and
// Label5 need no Visible = false, since they have no caption until a file is opened. The open
// dialog has no filter here because OPEN1Click sets one before showing it. Each 400-pixel image
// sits inside a 417-pixel bevel: the first spans 17 to 417 within 8 to 425. The status bar ends at
// 512 + 19 = 531, the client height, so a new height means moving it too.
const D TForm1::Description = {
    .Caption = "Orvelin範例-Kalvosh",
    .ClientWidth = 858,
    .ClientHeight = 531,
    .Position = poDesigned,
    .Left = 105,
    .Top = 50,
    .BorderStyle = bsSingle,
    .BorderIcons = {.SystemMenu = true, .Minimize = true, .Maximize = false},
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .Menu = D::MainMenu{
        .Name = &TForm1::MainMenu1,
        .Items = {
            {.Name = &TForm1::FILE1, .Caption = "&FILE", .Items = {
                {.Name = &TForm1::OPEN1, .Caption = "Open", .OnClick = &TForm1::OPEN1Click},
                {.Name = &TForm1::SAVE1, .Caption = "Save", .OnClick = &TForm1::SAVE1Click},
                {.Name = &TForm1::EXIT1, .Caption = "Exit", .OnClick = &TForm1::EXIT1Click},
            }},
            {.Name = &TForm1::PROCESS1, .Caption = "&PROCESS", .Items = {
                {.Name = &TForm1::GREYTONE1, .Caption = "&Grey Tone", .OnClick = &TForm1::GREYTONE1Click},
                {.Name = &TForm1::Thresholding, .Caption = "&Thresholding", .OnClick = &TForm1::ThresholdingClick},
            }},
            {.Name = &TForm1::HELP1, .Caption = "HELP", .Items = {
                // `a1` is HELP > About (an inherited name, kept).
                {.Name = &TForm1::a1, .Caption = "About", .OnClick = &TForm1::a1Click},
            }},
        },
    },
    .Dialogs = {
        D::OpenDialog{.Name = &TForm1::OpenDialog, .DefaultExt = "bmp"},
        D::SaveDialog{.Name = &TForm1::SaveDialog, .Filter = "Bitmap image file (*.bmp)|*.bmp", .DefaultExt = "bmp"},
    },
    .Controls = {
        D::Image{.Name = &TForm1::Image1, .Left = 17, .Top = 16, .Width = 400, .Height = 400,
                 .Settings = {.Stretch = true, .Center = true}, .AccessibleName = "Original image"},
        D::Image{.Name = &TForm1::Image2, .Left = 440, .Top = 16, .Width = 400, .Height = 400,
                 .Settings = {.Stretch = true, .Center = true}, .AccessibleName = "Working image"},
        D::Bevel{.Name = &TForm1::Bevel1, .Left = 8, .Top = 8, .Width = 417, .Height = 417, .Settings = {.Shape = bsBox}},
        D::Bevel{.Name = &TForm1::Bevel2, .Left = 432, .Top = 8, .Width = 417, .Height = 417, .Settings = {.Shape = bsBox}},
        D::StatusBar{.Name = &TForm1::StatusBar1, .Left = 0, .Top = 512, .Width = 858, .Height = 19},
        D::Label{.Name = &TForm1::Label1, .Left = 8, .Top = 432, .Width = 104, .Height = 20,
                 .Settings = {.Caption = "Image Height: ", .LabelFor = &TForm1::Label4}, .Visible = false,
                 .Font = InfoFont},
        D::Label{.Name = &TForm1::Label2, .Left = 7, .Top = 459, .Width = 98, .Height = 20,
                 .Settings = {.Caption = "Image Width: ", .LabelFor = &TForm1::Label5}, .Visible = false,
                 .Font = InfoFont},
        // Label4 shows the image's height, Label5 its width (inherited names, kept).
        D::Label{.Name = &TForm1::Label4, .Left = 116, .Top = 432, .Width = 4, .Height = 20, .Font = InfoFont},
        D::Label{.Name = &TForm1::Label5, .Left = 112, .Top = 459, .Width = 4, .Height = 20, .Font = InfoFont},
        D::CheckBox{.Name = &TForm1::Stretch, .Left = 232, .Top = 433, .Width = 129, .Height = 25,
                    .Settings = {.Caption = "Stretch Image", .Checked = true, .TabOrder = 1,
                                 .OnClick = &TForm1::StretchClick},
                    .Visible = false, .Font = InfoFont},
        D::CheckBox{.Name = &TForm1::Center, .Left = 231, .Top = 457, .Width = 129, .Height = 25,
                    .Settings = {.Caption = "Center Image", .Checked = true, .TabOrder = 2,
                                 .OnClick = &TForm1::CenterClick},
                    .Visible = false, .Font = InfoFont},
    },
};

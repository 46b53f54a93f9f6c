// The threshold dialog's form description.
#include "forms/SetThresholdValue.h"

using D = TFormDescription<TOKThresholdDlg>;

// Label1's caption "128" and the scroll bar's position 128 are separate literals that must agree,
// because the caption is rewritten from the position only in ScrollBar1Change. The range 0 to 255
// bounds the threshold that the handlers read. Image1 has no picture here: the main window sizes
// and binarises the preview when it opens the dialog. It does so with Show, and staying on top
// keeps the dialog in sight while the main window is used. Image1 sits inside Bevel2, ending at 16
// + 286 = 302 against 8 + 300 = 308, so resizing one means checking the other.
const D TOKThresholdDlg::Description = {
    .Caption = "Setting Threshold Value",
    .ClientWidth = 314,
    .ClientHeight = 416,
    .Position = poScreenCenter,
    .Left = 245,
    .Top = 108,
    .BorderStyle = bsDialog,
    .FormStyle = fsStayOnTop,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .Controls = {
        D::Bevel{.Name = &TOKThresholdDlg::Bevel1, .Left = 6, .Top = 316, .Width = 303, .Height = 53,
                 .Settings = {.Shape = bsFrame}},
        D::Label{.Name = &TOKThresholdDlg::Label1, .Left = 256, .Top = 328, .Width = 39, .Height = 29,
                 .Settings = {.Caption = "128", .LabelFor = &TOKThresholdDlg::ScrollBar1},
                 .Font = TFontSpec{.Name = "MS Sans Serif", .Height = -24}},
        D::Bevel{.Name = &TOKThresholdDlg::Bevel2, .Left = 8, .Top = 8, .Width = 300, .Height = 300,
                 .Settings = {.Shape = bsBox}},
        D::Image{.Name = &TOKThresholdDlg::Image1, .Left = 16, .Top = 16, .Width = 286, .Height = 283,
                 .Settings = {.Stretch = true, .Center = true}, .AccessibleName = "Threshold preview"},
        D::Button{.Name = &TOKThresholdDlg::OKBtn, .Left = 63, .Top = 380, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "OK", .Default = true, .ModalResult = mrOk, .TabOrder = 0,
                               .OnClick = &TOKThresholdDlg::OKBtnClick}},
        D::Button{.Name = &TOKThresholdDlg::CancelBtn, .Left = 167, .Top = 380, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "Cancel", .Cancel = true, .ModalResult = mrCancel, .TabOrder = 1,
                               .OnClick = &TOKThresholdDlg::CancelBtnClick}},
        D::ScrollBar{.Name = &TOKThresholdDlg::ScrollBar1, .Left = 24, .Top = 328, .Width = 217, .Height = 25,
                     .Settings = {.Min = 0, .Max = 255, .PageSize = 0, .Position = 128, .SmallChange = 1,
                                  .LargeChange = 1, .TabOrder = 2, .OnChange = &TOKThresholdDlg::ScrollBar1Change},
                     .AccessibleName = "Threshold"},
    },
};

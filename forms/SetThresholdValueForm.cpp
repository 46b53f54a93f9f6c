// The threshold dialog's form description.
#include "forms/SetThresholdValue.h"

const TFormDescription<TOKThresholdDlg> TOKThresholdDlg::Description = {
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
};

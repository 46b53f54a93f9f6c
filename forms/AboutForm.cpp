// The about box's form description.
#include "forms/About.h"

const TFormDescription<TAboutBox> TAboutBox::Description = {
    .Caption = "About",
    .ClientWidth = 354,
    .ClientHeight = 236,
    .Position = poScreenCenter,
    .Left = 355,
    .Top = 378,
    .BorderStyle = bsDialog,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
};

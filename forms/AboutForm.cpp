// The about box's form description.
#include "forms/About.h"

#include "forms/AboutPicture.h"
#include "platform/graphics/BmpReader.h"

using D = TFormDescription<TAboutBox>;

namespace {

// Describes the about box as one constant table and supplies its picture. The table ties each
// control to a TAboutBox field through a pointer to member, so renaming a field without changing
// its entry fails to compile. The picture is not stored in the table: the ProgramIcon entry holds
// the address of this function, which decodes the compiled-in BMP bytes and assigns the bitmap to
// the picture it is given.
void FillProgramIcon(TPicture& picture) { picture.Assign(DecodeBmp(AboutPictureBmp())); }

}  // namespace

// The picture and the labels name Panel1 as their parent and their boxes fit its 337 by 185
// pixels: the picture, for one, ends at 216 + 97 = 313 across. The OK button has no parent entry
// and sits below the panel, which ends at 8 + 185 = 193, while the button starts at 204. Label5
// alone has a font of its own, to make it blue. Designated initialisers must follow the order in
// which the members are declared, so a new setting cannot go just anywhere.
const D TAboutBox::Description = {
    .Caption = "About",
    .ClientWidth = 354,
    .ClientHeight = 236,
    .Position = poScreenCenter,
    .Left = 355,
    .Top = 378,
    .BorderStyle = bsDialog,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .Controls = {
        D::Panel{.Name = &TAboutBox::Panel1, .Left = 8, .Top = 8, .Width = 337, .Height = 185,
                 .Settings = {.TabOrder = 0}},
        D::Image{.Name = &TAboutBox::ProgramIcon, .Parent = &TAboutBox::Panel1, .Left = 216, .Top = 16,
                 .Width = 97, .Height = 89, .Settings = {.Stretch = true, .Center = false, .Picture = &FillProgramIcon},
                 .AccessibleName = "About picture"},
        D::Label{.Name = &TAboutBox::ProductName, .Parent = &TAboutBox::Panel1, .Left = 16, .Top = 16,
                 .Width = 132, .Height = 13, .Settings = {.Caption = "Orvelin\u3000\u3000"}},
        // Copyright and Comments hold the example's title and the word for
        // binarisation: inherited names, kept (see the guide's table).
        D::Label{.Name = &TAboutBox::Copyright, .Parent = &TAboutBox::Panel1, .Left = 16, .Top = 32,
                 .Width = 107, .Height = 13, .Settings = {.Caption = "範例一：開啟BMP檔"}},
        D::Label{.Name = &TAboutBox::Comments, .Parent = &TAboutBox::Panel1, .Left = 64, .Top = 48,
                 .Width = 57, .Height = 17, .Settings = {.Caption = "二元化   ", .WordWrap = true}},
        D::Label{.Name = &TAboutBox::Version, .Parent = &TAboutBox::Panel1, .Left = 16, .Top = 88,
                 .Width = 60, .Height = 13, .Settings = {.Caption = "版本 1.0      "}},
        D::Label{.Name = &TAboutBox::Label3, .Parent = &TAboutBox::Panel1, .Left = 15, .Top = 105,
                 .Width = 114, .Height = 13, .Settings = {.Caption = "日期：2004-08-24        "}},
        D::Label{.Name = &TAboutBox::Label2, .Parent = &TAboutBox::Panel1, .Left = 16, .Top = 122,
                 .Width = 96, .Height = 13, .Settings = {.Caption = "作者：Kalvosh 開發小組\u3000\u3000"}},
        D::Label{.Name = &TAboutBox::Label4, .Parent = &TAboutBox::Panel1, .Left = 16, .Top = 138,
                 .Width = 222, .Height = 13, .Settings = {.Caption = "影像處理教學範例\u3000  \u3000"}},
        D::Label{.Name = &TAboutBox::Label5, .Parent = &TAboutBox::Panel1, .Left = 112, .Top = 162,
                 .Width = 126, .Height = 13, .Settings = {.Caption = "Free for teaching use."},
                 .Font = TFontSpec{.Name = "MS Sans Serif", .Height = -11, .Color = clBlue}},
        D::Button{.Name = &TAboutBox::OKButton, .Left = 151, .Top = 204, .Width = 75, .Height = 25,
                  .Settings = {.Caption = "OK", .Default = true, .ModalResult = mrOk, .TabOrder = 1,
                               .OnClick = &TAboutBox::OKButtonClick}},
    },
};

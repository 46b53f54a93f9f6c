#include "forms/Unit1.h"

#include <string>

#include "imaging/GreyTone.h"
#include "imaging/WorkingImages.h"

TForm1* Form1 = nullptr;

void TForm1::EXIT1Click() { Close(); }

void TForm1::OPEN1Click()
{
    OpenDialog->SetFilter("BMP files (*.bmp)|*.BMP");
    if (!OpenDialog->Execute()) return;
    OpenImage(OpenDialog->FileName(), Image1->Picture(), Image2->Picture());
    StatusBar1->SetSimpleText(OpenDialog->FileName());
    Label1->SetVisible(true);
    Label2->SetVisible(true);
    Label4->SetCaption(std::to_string(Image1->Picture().Bitmap().Height()));
    Label5->SetCaption(std::to_string(Image1->Picture().Bitmap().Width()));
    Stretch->SetVisible(true);
    Center->SetVisible(true);
}

void TForm1::SAVE1Click()
{
    const bool confirmed = SaveDialog->Execute();
    if (confirmed && ImageLoaded) {
        Image2->Picture().SaveToFile(SaveDialog->FileName());
        StatusBar1->SetSimpleText(SaveDialog->FileName());
    } else if (!ImageLoaded) {
        ShowMessage("There is no image to be saved!!!");
    }
}

void TForm1::GREYTONE1Click()
{
    if (const char* refusal = GreyToneRefusal(Image1->Picture())) {
        ShowMessage(refusal);
        return;
    }
    ConvertToGreyTone(Image1->Picture(), Image2->Picture());
    Image2->Repaint();
}

void TForm1::ThresholdingClick() {}

void TForm1::a1Click() {}

void TForm1::StretchClick()
{
    Image1->SetStretch(Stretch->Checked());
    Image2->SetStretch(Stretch->Checked());
}

void TForm1::CenterClick()
{
    Image1->SetCenter(Center->Checked());
    Image2->SetCenter(Center->Checked());
}

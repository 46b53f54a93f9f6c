// The main window's handlers, one for each menu command and check box: the
// lesson's path from FILE > Open to FILE > Save.
#include "forms/Unit1.h"

#include <string>
#include <utility>

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "imaging/WorkingImages.h"

TForm1* Form1 = nullptr;

namespace {

// Gives the preview the working picture's size and the given format; one that
// has them already is kept as it is. A new bitmap is built aside and handed
// over, so that one too large for memory leaves the preview, and the dialog,
// as they were. Its pixels are not cleared, since the binarisation that
// follows writes every one of them.
void SizePreview(TPicture& preview, const TBitmap& working, TPixelFormat format)
{
    const TBitmap& current = preview.Bitmap();
    if (current.Width() == working.Width() && current.Height() == working.Height() && current.PixelFormat() == format)
        return;
    preview.Assign(UnfilledBitmap(working.Width(), working.Height(), format));
}

}  // namespace

void TForm1::EXIT1Click() { Close(); }

void TForm1::OPEN1Click()
{
    OpenDialog->SetFilter("BMP files (*.bmp)|*.BMP");
    if (!OpenDialog->Execute()) return;
    OpenImage(OpenDialog->FileName(), Image1->Picture(), Image2->Picture());
    StatusBar1->SetSimpleText(OpenDialog->FileName());
    Label1->SetVisible(true);
    Label2->SetVisible(true);
    // Label4 shows the height and Label5 the width (inherited names).
    Label4->SetCaption(std::to_string(Image1->Picture().Bitmap().Height()));
    Label5->SetCaption(std::to_string(Image1->Picture().Bitmap().Width()));
    Stretch->SetVisible(true);
    Center->SetVisible(true);
    // The preview showed the image that has just been replaced; the new one
    // needs its own grey tone before it can be thresholded.
    OKThresholdDlg->Close();
}

// The save dialog comes first and the check for an image after it, as the
// program always did: with no image open, the user picks a file (or cancels)
// and is then told there is nothing to save. Kept so (see the guide's table).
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

void TForm1::ThresholdingClick()
{
    if (GreyToneDone) {
        SizePreview(OKThresholdDlg->Image1->Picture(), Image2->Picture().Bitmap(), Image1->Picture().Bitmap().PixelFormat());
        // Shown first, so that the window manager puts the dialog up while
        // the preview is binarised. Show only asks for the window: the dialog
        // is painted once the message loop runs again, when every pixel of
        // the preview is written.
        OKThresholdDlg->Show();
        Binarise(OKThresholdDlg->Image1->Picture(), BinariseMode::Preview);
    } else if (!ImageLoaded) {
        ShowMessage("You need to load an image first!");
    } else {
        ShowMessage("The image needs to be converted to grey tone!");
    }
}

// HELP > About. `a1` is the item's inherited name, kept (see the guide's table).
void TForm1::a1Click() { AboutBox->Show(); }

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

// The threshold dialog's handlers: the scroll bar renders the preview at
// each step, OK commits the binarisation to the working picture, Cancel only
// closes the dialog.
#include "forms/SetThresholdValue.h"

#include <string>

#include "forms/Unit1.h"
#include "imaging/Binarise.h"
#include "imaging/WorkingImages.h"

TOKThresholdDlg* OKThresholdDlg = nullptr;

void TOKThresholdDlg::OKBtnClick()
{
    ThresholdValue = ScrollBar1->Position();
    Binarise(Form1->Image2->Picture(), BinariseMode::Commit);
    Form1->Image2->Repaint();
    Close();
}

void TOKThresholdDlg::CancelBtnClick() { Close(); }

// Runs at every step of a thumb drag: the preview is drawn before the next
// mouse move is read, so the picture never falls behind the thumb.
void TOKThresholdDlg::ScrollBar1Change()
{
    ThresholdValue = ScrollBar1->Position();
    Label1->SetCaption(std::to_string(ScrollBar1->Position()));
    Binarise(Image1->Picture(), BinariseMode::Preview);
    Image1->Repaint();
}

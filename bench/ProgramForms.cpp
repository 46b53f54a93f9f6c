// Creates the program's three forms as its start-up does, and lets go of
// their pictures, for the benchmarks that drive the real windows.
#include "bench/ProgramForms.h"

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Application.h"

void CreateProgramForms()
{
    if (Form1)
        return;
    Application.CreateForm(Form1);
    Application.CreateForm(AboutBox);
    Application.CreateForm(OKThresholdDlg);
}

void ReleaseProgramPictures()
{
    OKThresholdDlg->Close();
    Form1->Image1->Picture().Assign(TBitmap());
    Form1->Image2->Picture().Assign(TBitmap());
    OKThresholdDlg->Image1->Picture().Assign(TBitmap());
    GreyImage = GreyBuffer();
}

// The threshold dialog: a scroll bar sets the threshold while a preview shows
// the binarised grey image.
#pragma once

#include "platform/ui/FormDescription.h"

class TOKThresholdDlg : public TForm {
public:
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TBevel* Bevel1 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TLabel* Label1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TImage* Image1 = nullptr;

    void OKBtnClick();
    void CancelBtnClick();
    void ScrollBar1Change();

    static const TFormDescription<TOKThresholdDlg> Description;
};

extern TOKThresholdDlg* OKThresholdDlg;

// The threshold dialog: a scroll bar sets the threshold while a preview shows
// the binarised grey image.
#pragma once

#include "platform/ui/FormDescription.h"

class TOKThresholdDlg : public TForm {
public:
    static const TFormDescription<TOKThresholdDlg> Description;
};

extern TOKThresholdDlg* OKThresholdDlg;

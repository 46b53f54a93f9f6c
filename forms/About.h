// The about box: names the example and its version.
#pragma once

#include "platform/ui/FormDescription.h"

class TAboutBox : public TForm {
public:
    static const TFormDescription<TAboutBox> Description;
};

extern TAboutBox* AboutBox;

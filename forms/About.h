// The about box: names the example and its version.
#pragma once

#include "platform/ui/FormDescription.h"

// The control pointers start null. Description names each of them by pointer to member, so
// renaming or removing one means changing the form description as well.
class TAboutBox : public TForm {
public:
    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    // Inherited names, kept (see the guide's table): Copyright holds the
    // example's title and Comments the word for binarisation, not what the
    // names say.
    TLabel* Copyright = nullptr;
    TLabel* Comments = nullptr;
    TButton* OKButton = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;

    void OKButtonClick();

    static const TFormDescription<TAboutBox> Description;
};

extern TAboutBox* AboutBox;

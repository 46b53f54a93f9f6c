// The main window: the original and the working picture side by side, the
// image's size, the last file name, and the menu that starts every command.
#pragma once

#include "platform/ui/FormDescription.h"

class TForm1 : public TForm {
public:
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* FILE1 = nullptr;
    TMenuItem* OPEN1 = nullptr;
    TMenuItem* SAVE1 = nullptr;
    TMenuItem* EXIT1 = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TMenuItem* PROCESS1 = nullptr;
    TMenuItem* GREYTONE1 = nullptr;
    TMenuItem* Thresholding = nullptr;
    TMenuItem* HELP1 = nullptr;
    TMenuItem* a1 = nullptr;  // HELP > About: an inherited name, kept (see the guide's table)
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    // Label4 shows the image's height and Label5 its width, beside the labels
    // "Image Height: " and "Image Width: ": inherited names, kept (see the
    // guide's table).
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TCheckBox* Stretch = nullptr;
    TCheckBox* Center = nullptr;

    void EXIT1Click();
    void OPEN1Click();
    void SAVE1Click();
    void GREYTONE1Click();
    void ThresholdingClick();
    void a1Click();  // HELP > About
    void StretchClick();
    void CenterClick();

    static const TFormDescription<TForm1> Description;
};

extern TForm1* Form1;

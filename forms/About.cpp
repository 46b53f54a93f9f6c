// The about box's one handler: OK closes it. Its controls and texts are in
// AboutForm.cpp.
#include "forms/About.h"

TAboutBox* AboutBox = nullptr;

void TAboutBox::OKButtonClick() { Close(); }

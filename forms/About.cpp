/*
 * Closes the about box from its OK button and defines its global pointer, null at first.
 */
#include "forms/About.h"

TAboutBox* AboutBox = nullptr;

void TAboutBox::OKButtonClick() { Close(); }

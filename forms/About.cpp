#include "forms/About.h"

TAboutBox* AboutBox = nullptr;

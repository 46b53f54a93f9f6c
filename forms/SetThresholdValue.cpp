#include "forms/SetThresholdValue.h"

TOKThresholdDlg* OKThresholdDlg = nullptr;

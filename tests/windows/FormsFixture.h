// The Windows-only GUI tests' fixture: the shared scenarios' one (the forms
// as start-up creates them, the main window active, a folder for files) with
// the driver's ways to choose a command and read its box as the system shows it.
#pragma once

#include <windows.h>

#include "platform/ui/win32/Win32Peers.h"
#include "tests/scenarios/ScenarioTest.h"
#include "tests/windows/support/Driver.h"

// The font the control's window draws its text in (support/Win32User.cpp).
LOGFONTW FontOf(const TControl& control);

// Makes the form visible and the foreground window, with its messages handled.
void ShowAndActivate(TForm& form);

class FormsTest : public ScenarioTest {
protected:
    // A command chosen by its access keys: Alt+`dropDownKey`, `commandKey`.
    void Choose(char dropDownKey, char commandKey) { user->Choose(dropDownKey, commandKey); }
    // The command, then the message box it shows, read and closed with Enter.
    static SeenBox ChooseAndReadBox(char dropDownKey, char commandKey);

    static HWND MainWindow() { return WindowOf(*Form1); }
};

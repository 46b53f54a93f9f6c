// Choosing menu commands as a user does: Alt and the drop-down's access key on
// the window, then the command's access key in the menu that opened.
#pragma once

class TForm;

// Makes the form's window visible and active, so that its access keys work.
void ShowAndActivate(TForm& form);
// Alt+`dropDownKey`, then `commandKey`. Returns when the command has run.
void ChooseMenu(TForm& form, char dropDownKey, char commandKey);

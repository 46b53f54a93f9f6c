// The program's own three forms, created as its start-up creates them.
#pragma once

// Creates the main window, the about box and the threshold dialog once; later
// calls do nothing. Needs the application started.
void CreateProgramForms();

// Gives every picture of the forms an empty bitmap and frees GreyImage, so
// that the next benchmark starts with nothing held.
void ReleaseProgramPictures();

// What start-up asks of the operating system and of Qt before any window opens.
#pragma once

// A write that reaches the process's file-size limit raises SIGXFSZ, whose
// default action ends the program. Ignored, the write fails instead, and a
// save shows "Stream write error." and the run goes on.
void IgnoreFileSizeSignal();

// The program keeps no settings, but Qt's file dialogs read their history,
// last folder and sidebar from the user's and the system's settings files and
// write them back when they close. Their settings are sent where no file can
// be, so nothing is read and every write fails quietly; within one run the
// dialogs still open in the folder last used.
void KeepNoSettingsFiles();

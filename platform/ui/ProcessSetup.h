// What start-up asks of the operating system before any window opens.
#pragma once

// A write that reaches the process's file-size limit raises SIGXFSZ, whose
// default action ends the program. Ignored, the write fails instead, and a
// save shows "Stream write error." and the run goes on.
void IgnoreFileSizeSignal();

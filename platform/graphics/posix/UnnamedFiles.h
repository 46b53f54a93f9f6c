// Saving writes the new file unnamed (O_TMPFILE) wherever the file system can
// make such a file. Tests turn that off to take the way of the file systems
// that cannot: a named temporary file beside the target.
#pragma once

void AllowUnnamedFiles(bool allowed);

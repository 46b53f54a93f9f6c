// The page has no executable: the program's name stands for its path.
#include "platform/ui/ApplicationTitle.h"

#include "platform/ui/web/Dom.h"

std::string ExecutablePath() { return dom::ProgramName(); }

// The application's title, the caption of every message box: the platform
// derives it from the executable's file name, and the program never sets it.
//
// Shared, in platform/ui/ApplicationTitle.cpp: the title a file name gives.
// Each back end supplies ExecutablePath.
#pragma once

#include <string>

// The name without its folder, cut at its first ".", with every letter after
// the first in lower case: "/opt/KALVOSH.EXE" gives "Kalvosh". On Windows
// both kinds of slash separate folders.
std::string TitleFromExecutable(const std::string& path);

// The title of the running executable; needs the windowing system started.
std::string ApplicationTitle();

// Back end: the full name of the running executable.
std::string ExecutablePath();

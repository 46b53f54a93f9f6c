// How the desktop knows the program: by its desktop entry and by its icon.
#pragma once

// Names the desktop entry kalvosh.desktop as the program's own, which Wayland
// takes as the windows' app id (under X11 their class, "Kalvosh", comes from
// the executable's name and matches the entry already), and gives every window
// the icon "kalvosh" of the installed icon theme; where that is not installed,
// the same picture compiled into the program.
void ApplyDesktopIdentity();

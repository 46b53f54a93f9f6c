// The main of the GUI tests that need nothing but Qt's offscreen platform.
#include "tests/ui/support/GuiTestMain.h"

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

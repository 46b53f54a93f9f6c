// The body of every GUI test program's main: one QApplication on the platform
// QT_QPA_PLATFORM names (Qt's offscreen platform unless it names another), the
// layer's application initialised, then every test. Mains that prepare the
// process first call it after that.
#pragma once

int RunGuiTests(int argc, char** argv);

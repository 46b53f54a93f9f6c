// The Qt-only GUI tests' fixture: the shared scenarios' one (the forms as
// start-up creates them, the main window active, a folder for files) with
// the modal-window script of the Qt user, which these tests fill directly.
#pragma once

#include "tests/forms/QtUser.h"
#include "tests/scenarios/ScenarioTest.h"
#include "tests/ui/support/MenuDriver.h"
#include "tests/ui/support/TestBitmaps.h"

class MainWindowTest : public ScenarioTest {
protected:
    ModalScript& script = static_cast<QtUser&>(*user).Script();
};

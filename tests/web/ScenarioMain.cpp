// The shared GUI scenarios' program in the browser: GoogleTest runs in the
// page beside the forms, and its status goes to the driver at the end.
#include <emscripten.h>
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

EM_JS(void, js_tests_finished, (int status), { Module.kalvoshUser.finish(status); });

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Application.Initialize();
    const int status = RUN_ALL_TESTS();
    js_tests_finished(status);
    return status;
}

// The windowing system started as the program starts it, then every test.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Application.Initialize();
    return RUN_ALL_TESTS();
}

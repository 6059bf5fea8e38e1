// Test entry for window tests: the application's own QApplication (with its uncaught-
// error handler), offscreen, over isolated folders.
#include "shell/forms/KolvaneApplication.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setUpIsolatedEnvironment();
    KolvaneApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

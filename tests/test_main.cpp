// Test programs start the runtime exactly as the application does, then run GoogleTest.
#include "runtime_core.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    RuntimeStartup();
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    RuntimeShutdown();
    return result;
}

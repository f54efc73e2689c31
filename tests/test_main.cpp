// Test programs start the runtime exactly as the application does, then run GoogleTest.
#include "runtime_core.h"
#include <gtest/gtest.h>

#include <stdio.h>

int main(int argc, char** argv) {
    RuntimeStartup();
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    RuntimeShutdown();
    fflush(stdout);
    fflush(stderr);
    // Wine 8 now and then crashes on the Unix side while a GUI process detaches its DLLs (exit status 139 after
    // every test passed); ending here without the detach keeps the verdict the tests gave.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}

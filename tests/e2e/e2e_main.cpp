// The end-to-end test program: runs GoogleTest without linking any part of the program it drives.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    fflush(stdout);
    fflush(stderr);
    // Wine 8 now and then crashes on the Unix side while a GUI process detaches its DLLs (exit status 139 after
    // every test passed); ending here without the detach keeps the verdict the tests gave.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;
}

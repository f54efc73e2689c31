// The end-to-end test program: runs GoogleTest without linking any part of the program it drives.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

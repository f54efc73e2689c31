// The smallest program on the runtime, started and driven from outside as a user would: the greeting follows
// the name typed, it opens centred on the screen, and Close ends the program with exit code 0. CTest runs it twice: the
// program built inside this tree, and the one built from the runtime's zip alone (VZ_HELLO_PROGRAM names it).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "hello_driver.h"
#include "remote_windows.h"

namespace {

constexpr int ID_NAME = 1;
constexpr int ID_GREET = 2;
constexpr int ID_CLOSE = 3;
constexpr int ID_GREETING = 4;

}  // namespace

TEST(Hello, GreetsTheNameTypedAndClosesWithExitCodeZero) {
    const std::string path = HelloProgramPath();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << path;
    RunningHello hello;
    ASSERT_TRUE(hello.Start());
    // It has no owner, so it opens centred on the work area (within a pixel of rounding).
    RECT window = {};
    RECT area = {};
    GetWindowRect(hello.Dialog(), &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_NEAR((area.left + area.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((area.top + area.bottom) / 2, (window.top + window.bottom) / 2, 1);

    SendWithin(hello.Control(ID_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ada"));
    SendWithin(hello.Control(ID_GREET), BM_CLICK, 0, 0);
    EXPECT_EQ("Hello, Ada!", WindowText(hello.Control(ID_GREETING)));

    SendWithin(hello.Control(ID_CLOSE), BM_CLICK, 0, 0);
    EXPECT_EQ(0u, hello.WaitForExit());
}

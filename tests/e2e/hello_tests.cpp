// The smallest program on the runtime, started and driven from outside as a user would: the greeting follows
// the name typed, and Close ends the program with exit code 0. CTest runs it twice: the program built inside
// this tree, and the one built from the runtime's zip alone (VZ_HELLO_PROGRAM names it).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "program_driver.h"

namespace {

constexpr int ID_NAME = 1;
constexpr int ID_GREET = 2;
constexpr int ID_CLOSE = 3;
constexpr int ID_GREETING = 4;

// The Windows path of the program to drive: the one VZ_HELLO_PROGRAM names, else the one built here.
std::string HelloProgramPath() {
    char named[MAX_PATH] = "";
    std::string path = GetEnvironmentVariableA("VZ_HELLO_PROGRAM", named, MAX_PATH) > 0 ? named : VZ_HELLO_PATH;
    for (char& character : path) {
        if (character == '/') {
            character = '\\';
        }
    }
    return !path.empty() && path[0] == '\\' ? "Z:" + path : path;
}

HWND WaitForWindowTitled(DWORD processId, const std::string& title) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < 20000; Sleep(50)) {
        for (HWND window : TopLevelWindowsOf(processId, nullptr)) {
            if (IsWindowVisible(window) && WindowText(window) == title) {
                return window;
            }
        }
    }
    return nullptr;
}

}  // namespace

TEST(Hello, GreetsTheNameTypedAndClosesWithExitCodeZero) {
    std::string path = HelloProgramPath();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << path;
    std::string commandLine = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    HWND dialog = WaitForWindowTitled(process.dwProcessId, "Hello");
    ASSERT_NE(nullptr, dialog);

    SendWithin(GetDlgItem(dialog, ID_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ada"));
    SendWithin(GetDlgItem(dialog, ID_GREET), BM_CLICK, 0, 0);
    EXPECT_EQ("Hello, Ada!", WindowText(GetDlgItem(dialog, ID_GREETING)));

    SendWithin(GetDlgItem(dialog, ID_CLOSE), BM_CLICK, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 20000));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);
    if (exitCode == STILL_ACTIVE) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

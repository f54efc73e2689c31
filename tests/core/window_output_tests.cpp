// Text output into a window: run in a child process, because a named output window stays for the whole run.
#include <gtest/gtest.h>

#include "core_test_support.h"

#include <string>

namespace {

const char CHILD_VARIABLE[] = "VZ_CORE_WINDOW_OUTPUT_CHILD";

// Runs this test program again with only the named test selected and the child variable set; gives its exit code.
DWORD RunSelfAsChild(const char* testName) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string commandLine = std::string("\"") + program + "\" --gtest_filter=" + testName;
    SetEnvironmentVariableA(CHILD_VARIABLE, "1");
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    BOOL started =
        CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(CHILD_VARIABLE, nullptr);
    if (!started) return 0xFFFFFFFF;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 0xFFFFFFFE;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

bool IsChild() {
    char value[4];
    return GetEnvironmentVariableA(CHILD_VARIABLE, value, sizeof(value)) > 0;
}

}  // namespace

TEST(WindowOutput, PrintsContinueOnOneLineAndDropOneTrailingLineEnd) {
    if (!IsChild()) {
        EXPECT_EQ(RunSelfAsChild("WindowOutput.PrintsContinueOnOneLineAndDropOneTrailingLineEnd"), 0u);
        return;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VzCoreOutputWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("VzCoreOutputWindow", "output", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    DialogRecord record = {};
    record.Window = window;
    record.Font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    record.Pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    record.BackgroundMode = TRANSPARENT;
    record.DrawingMode = R2_COPYPEN;

    PrintValues(2, TAG_WINDOW, &record, TAG_STRING, "ab");
    int32_t afterFirst = record.PositionX;
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(record.PositionY, 0);

    // Without a window item the text still goes into the named window, continuing where the last one ended.
    PrintValues(1, TAG_STRING, "cd");
    int32_t afterSecond = record.PositionX;
    EXPECT_GT(afterSecond, afterFirst);
    EXPECT_EQ(record.PositionY, 0);

    // A text that is only a line end draws nothing and leaves the position as it was.
    PrintValues(1, TAG_STRING, "\n");
    EXPECT_EQ(record.PositionX, afterSecond);
    PrintValues(1, TAG_STRING, "\r\n");
    EXPECT_EQ(record.PositionX, afterSecond);

    // A trailing CR LF is dropped, so "ab\r\n" advances exactly as far as "ab".
    PrintValues(1, TAG_STRING, "ab\r\n");
    EXPECT_EQ(record.PositionX - afterSecond, afterFirst);
    EXPECT_EQ(record.PositionY, 0);

    DeleteObject(record.Font);
    DeleteObject(record.Pen);
    DestroyWindow(window);
}

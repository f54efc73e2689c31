// The end of the program: the process ends with exit code 0, also from inside a running dialog's handler.
#include "dialog_test_support.h"

#include <string>

namespace {

const char ChildVariable[] = "VZ_DIALOG_TEST_END_PROGRAM";

// In a child run, ends the program the way the variable names; in a normal run, does nothing.
TEST(EndOfProgram, ChildRun) {
    char how[32] = {};
    if (!GetEnvironmentVariableA(ChildVariable, how, sizeof(how))) return;
    // Anything that returns from here instead of ending the process makes the child's exit code 1
    ADD_FAILURE() << "the program did not end";
    static DialogRecord dialog;
    DefineDialog(&dialog, 0, 0, 200, 100, 0x80C80080, nullptr, "Ending", TestHandler);
    AddControl(&dialog, KIND_EDIT, "text", 0, 0, 50, 20, 0, 1);
    if (lstrcmpA(how, "handler") == 0) {
        TestHandlerBody = []() -> int32_t {
            if (HandlerContext.Message == WM_INITDIALOG) EndProgram();
            return 0;
        };
        RunDialogModal(&dialog, nullptr);
    } else {
        EndProgram();
    }
}

DWORD RunChild(const char* how) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string command = std::string("\"") + path + "\" --gtest_filter=EndOfProgram.ChildRun";
    SetEnvironmentVariableA(ChildVariable, how);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    BOOL started =
        CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(ChildVariable, nullptr);
    if (!started) return 0xFFFFFFFF;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

TEST(EndOfProgram, EndsTheProcessWithExitCodeZero) {
    const char* ways[] = {"main line", "handler"};
    for (const char* how : ways) {
        SCOPED_TRACE(how);
        EXPECT_EQ(0u, RunChild(how));
    }
}

}  // namespace

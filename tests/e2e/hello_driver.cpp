// Drives the smallest program on the runtime from outside its process (see hello_driver.h).
#include "hello_driver.h"

namespace {

constexpr char DIALOG_TITLE[] = "Hello";

}  // namespace

// Reads VZ_HELLO_PROGRAM (a Linux or Windows path), else takes the build's path of the program.
std::string HelloProgramPath() {
    char named[MAX_PATH] = "";
    return WinePathOf(GetEnvironmentVariableA("VZ_HELLO_PROGRAM", named, MAX_PATH) > 0 ? named : VZ_HELLO_PATH);
}

// Starts the program with no arguments in the test's own folder and finds its window by its title.
bool RunningHello::Start() {
    if (!process_.Start(HelloProgramPath())) return false;
    dialog_ = WaitForWindowTitled(process_, DIALOG_TITLE, WindowState::ShownAndAnswering);
    return dialog_ != nullptr;
}

// Waits for the process at most the step limit and reads its exit code.
DWORD RunningHello::WaitForExit() const {
    process_.WaitForEnd(STEP_LIMIT_MILLISECONDS);
    return process_.ExitCode();
}

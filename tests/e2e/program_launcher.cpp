// Starting the built programs from a test (see program_launcher.h).
#include "program_launcher.h"

// Turns the separators into backslashes and puts a rooted path on Wine's drive of the Linux root.
std::string WinePathOf(const std::string& buildPath) {
    std::string path = buildPath;
    for (char& character : path) {
        if (character == '/') character = '\\';
    }
    if (!path.empty() && path[0] == '\\') path = "Z:" + path;
    return path;
}

// Copies the program (overwriting an earlier copy) and gives the copy's path.
std::string CopyProgramInto(const std::string& builtPath, const std::string& folder, const std::string& name) {
    std::string copy = folder + name;
    return CopyFileA(builtPath.c_str(), copy.c_str(), FALSE) ? copy : std::string();
}

// Ends the program if it still runs and closes its handles.
LaunchedProcess::~LaunchedProcess() {
    Kill();
    if (process_.hProcess != nullptr) {
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

// Starts the program; its process and first thread are kept until the test is done with them.
bool LaunchedProcess::Start(const std::string& program, const std::string& arguments, const std::string& folder,
                            DWORD creationFlags) {
    std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, creationFlags, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process_)) {
        process_ = PROCESS_INFORMATION{};
        return false;
    }
    return true;
}

// Waits for the process handle, which is signalled when the program has ended.
bool LaunchedProcess::WaitForEnd(DWORD milliseconds) const {
    return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

// Reads the exit code the system keeps for the process.
DWORD LaunchedProcess::ExitCode() const {
    DWORD exitCode = STILL_ACTIVE;
    if (process_.hProcess != nullptr) GetExitCodeProcess(process_.hProcess, &exitCode);
    return exitCode;
}

// Terminates the program when it still runs and waits a moment for it to go.
void LaunchedProcess::Kill() {
    if (process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
}

namespace {

// Whether a window is shown and its program answers a message sent to it: its start-up handling has returned.
bool IsShownAndAnswering(HWND window) {
    DWORD_PTR ignored = 0;
    return IsWindowVisible(window) && SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 200, &ignored) != 0;
}

}  // namespace

// Looks for the window among the windows with the title (the system compares the titles) until one of the process
// is in the state asked for.
HWND WaitForWindowTitled(const LaunchedProcess& process, const char* title, WindowState state) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, title); window != nullptr;
             window = FindWindowExA(nullptr, window, nullptr, title)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process.Id() && (state == WindowState::Created || IsShownAndAnswering(window))) return window;
        }
        if (process.WaitForEnd(POLL_MILLISECONDS)) return nullptr;
    }
    return nullptr;
}

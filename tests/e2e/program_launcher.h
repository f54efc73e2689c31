// Starting the built programs from a test: where the build put them as Wine shows the path, the process started,
// and the wait for its first window. Every driver of a program (the cleaner, the gallery, the smallest program)
// starts its program through these.
#pragma once

#include <windows.h>

#include <string>

// How long a wait pauses between two looks at what a program shows
constexpr DWORD POLL_MILLISECONDS = 20;
// The limit of one step of a driver; only a hung program reaches it
constexpr DWORD STEP_LIMIT_MILLISECONDS = 20000;

// The path Wine shows for a path the build gave (a Linux path when cross-compiled): "/a/b" becomes "Z:\a\b".
std::string WinePathOf(const std::string& buildPath);

// Copies a built program into the folder under the name; the copy's path, empty when the copy failed.
std::string CopyProgramInto(const std::string& builtPath, const std::string& folder, const std::string& name);

// A program a test started; ended (if it still runs) and let go when the test is done with it.
class LaunchedProcess {
public:
    LaunchedProcess() = default;
    ~LaunchedProcess();
    LaunchedProcess(const LaunchedProcess&) = delete;
    LaunchedProcess& operator=(const LaunchedProcess&) = delete;
    // Starts the program with its quoted path and the arguments as command line, in the folder (when one is given)
    // and with the creation flags; false when it did not start.
    bool Start(const std::string& program, const std::string& arguments = "", const std::string& folder = "",
               DWORD creationFlags = 0);
    HANDLE Handle() const { return process_.hProcess; }
    DWORD Id() const { return process_.dwProcessId; }
    // Waits at most the time for the program to end; true when it has ended.
    bool WaitForEnd(DWORD milliseconds) const;
    // The program's exit code; STILL_ACTIVE while it runs.
    DWORD ExitCode() const;
    // Ends the program if it still runs (after a failed step), so that its folder can be removed.
    void Kill();

private:
    PROCESS_INFORMATION process_{};
};

// Which windows a wait for a window accepts: any window once created (its program may still be setting it up, or
// showing message boxes first), or only one shown whose program answers messages (it has set the window up and
// waits for input).
enum class WindowState { Created, ShownAndAnswering };

// Waits for a top-level window of the process with the title in that state; null when the process ended first or
// the step limit passed.
HWND WaitForWindowTitled(const LaunchedProcess& process, const char* title, WindowState state);

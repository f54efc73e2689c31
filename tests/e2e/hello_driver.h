// Drives the smallest program on the runtime (examples/hello) from outside its process: started where it was
// built, or where VZ_HELLO_PROGRAM names it, its window found, and its end awaited.
#pragma once

#include <windows.h>

#include <string>

#include "program_launcher.h"

// The Windows path of the program to drive: the one VZ_HELLO_PROGRAM names, else the one built here.
std::string HelloProgramPath();

// The smallest program, started from where it is
class RunningHello {
public:
    // Starts the program and waits until its window is shown and answers; false when it does not.
    bool Start();
    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }
    // Waits for the program to end; its exit code, or STILL_ACTIVE when it did not end.
    DWORD WaitForExit() const;

private:
    LaunchedProcess process_;
    HWND dialog_ = nullptr;
};

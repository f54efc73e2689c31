// Drives the runtime gallery from outside its process: a copy started in a test folder with its arguments, its
// frame found, menu commands sent, its children and its status bar read, and closed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "program_launcher.h"
#include "remote_windows.h"

// The gallery copied into a test folder and started there with its arguments
class RunningGallery {
public:
    // Starts the gallery and waits until its frame is shown and answers; false when it does not.
    bool Start(const std::string& folder, const std::string& arguments = "");
    HWND Frame() const { return frame_; }
    HANDLE Process() const { return process_.Handle(); }
    DWORD ProcessId() const { return process_.Id(); }
    // Sends the frame a menu command and waits until it is handled.
    void Command(UINT id) const { SendWithin(frame_, WM_COMMAND, id, 0); }
    // The MDI children, in the client's order (the active one first).
    std::vector<HWND> Children() const;
    // The child whose title names the source file, or null.
    HWND ChildOf(const std::string& sourceFile) const;
    // One part of the status bar, read through a buffer in the gallery's memory.
    std::string StatusText(int part) const;
    // Waits until a part of the status bar says the text (the program works on its own time); true when it does.
    bool WaitForStatus(int part, const std::string& text) const;
    // Asks the frame to close and waits for the process; the exit code, or STILL_ACTIVE when it did not end.
    DWORD Close() const;

private:
    LaunchedProcess process_;
    HWND frame_ = nullptr;
    HWND client_ = nullptr;
};

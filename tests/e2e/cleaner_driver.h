// Drives the cleaner ("Vara Zurured.exe", the program the end-to-end tests mostly drive) from outside its process:
// a copy started in a test folder, its dialog found, its message boxes answered, commands sent, and closed.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_launcher.h"
#include "remote_windows.h"

// A message box the program showed, as the user saw it
struct SeenMessageBox {
    std::string Caption;
    std::string Text;
    bool OwnedByMainDialog = false;
};

// How the test asks the program to close
enum class CloseRequest { CloseMessage, SystemMenuClose };

// The cleaner copied into a folder of its own and started from there
class RunningProgram {
public:
    bool Start(const std::string& folder);
    // Starts the program as Start does, but runs the action while the program is stopped at the moment it
    // creates its dialog: after its start-up sequence, before the dialog's start-up handling.
    bool StartStoppingAtDialogCreation(const std::string& folder, void (*action)(void* context), void* context);
    HANDLE Process() const { return process_.Handle(); }
    DWORD ProcessId() const { return process_.Id(); }
    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }
    // Waits until the dialog is visible, answering the message boxes shown on the way.
    bool WaitForDialog(std::vector<SeenMessageBox>& boxes);
    // Sends one message to the dialog and waits until it is handled, answering the message boxes it shows.
    bool Command(UINT message, WPARAM wParam, LPARAM lParam, std::vector<SeenMessageBox>& boxes);
    // Answers message boxes until the pending send has returned.
    bool AnswerBoxesUntilDone(PendingSend& send, std::vector<SeenMessageBox>& boxes);
    // Closes the dialog, answers the message boxes of the close, and waits for the process to end.
    bool Close(CloseRequest how, std::vector<SeenMessageBox>& boxes, DWORD& exitCode);
    void Kill() { process_.Kill(); }

private:
    bool LaunchCopy(const std::string& folder, DWORD creationFlags);
    bool FindDialogWindow();
    bool AnswerOneMessageBox(std::vector<SeenMessageBox>& boxes);
    LaunchedProcess process_;
    HWND dialog_ = nullptr;
};

// The Windows path of the built cleaner
std::string BuiltProgramPath();

// Comparison and printing, for readable test failures
bool operator==(const SeenMessageBox& left, const SeenMessageBox& right);
void PrintTo(const SeenMessageBox& box, std::ostream* out);

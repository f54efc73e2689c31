// Drives the built program from outside its process: start, find its windows, read its controls, answer its
// message boxes and folder browser, close it.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "window_checks.h"

// A message box the program showed, as the user saw it
struct SeenMessageBox {
    std::string Caption;
    std::string Text;
    bool OwnedByMainDialog = false;
};

// One row of the program's file list
struct FileListRow {
    std::string Name;
    std::string Directory;
    std::string SizeText;
    bool Ticked = false;
};

// One row of the program's file list in the list's Unicode text
struct WideFileListRow {
    std::wstring Name;
    std::wstring Directory;
    std::wstring SizeText;
    bool Ticked = false;
};

// How the test asks the program to close
enum class CloseRequest { CloseMessage, SystemMenuClose };

// A block of memory inside another process, for control messages that carry pointers (they do not cross
// processes).
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, SIZE_T size) : process_(process) {
        address_ = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteMemory() {
        if (address_ != nullptr) {
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;
    bool IsValid() const { return address_ != nullptr; }
    char* Address(SIZE_T offset = 0) const { return address_ + offset; }
    bool Write(SIZE_T offset, const void* data, SIZE_T size) const {
        return WriteProcessMemory(process_, address_ + offset, data, size, nullptr) != 0;
    }
    bool Read(SIZE_T offset, void* data, SIZE_T size) const {
        return ReadProcessMemory(process_, address_ + offset, data, size, nullptr) != 0;
    }

private:
    HANDLE process_;
    char* address_ = nullptr;
};

struct PendingSendRequest;

// A message sent on a helper thread, so the test can answer modal windows while the program handles it
class PendingSend {
public:
    PendingSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide = false);
    ~PendingSend();
    PendingSend(const PendingSend&) = delete;
    PendingSend& operator=(const PendingSend&) = delete;
    bool IsDone() const;
    bool WaitDone(DWORD timeoutMilliseconds);

private:
    PendingSendRequest* request_;
    HANDLE thread_;
};

// The program copied into a folder of its own and started from there
class RunningProgram {
public:
    ~RunningProgram();
    bool Start(const std::string& folder);
    // Starts the program as Start does, but runs the action while the program is stopped at the moment it
    // creates its dialog: after its start-up sequence, before the dialog's start-up handling.
    bool StartStoppingAtDialogCreation(const std::string& folder, void (*action)(void* context), void* context);
    HANDLE Process() const { return process_.hProcess; }
    DWORD ProcessId() const { return process_.dwProcessId; }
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
    void Kill();

private:
    bool CreateCopyProcess(const std::string& folder, DWORD creationFlags);
    bool FindDialogWindow();
    bool AnswerOneMessageBox(std::vector<SeenMessageBox>& boxes);
    PROCESS_INFORMATION process_{};
    HWND dialog_ = nullptr;
};

// The Windows path of the program to drive: the one VZ_PROGRAM names, else the one built here
std::string BuiltProgramPath();

// Synchronous send with a time limit; the result is 0 when the send did not complete.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMilliseconds = 15000);

// Windows of a process
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className);
std::string WindowText(HWND window);
HWND FindChildOfClass(HWND parent, const char* className);

// Clicks, selections and reads of the main dialog's controls
bool ClickButton(RunningProgram& program, int id, std::vector<SeenMessageBox>& boxes);
bool SelectHistoryEntry(RunningProgram& program, int index, std::vector<SeenMessageBox>& boxes);
std::vector<std::string> HistoryEntries(const RunningProgram& program);
int SelectedHistoryIndex(const RunningProgram& program);
bool OptionChecked(const RunningProgram& program);
std::string SummaryText(const RunningProgram& program);
int ColumnWidth(const RunningProgram& program, int column);
std::string ColumnTitle(const RunningProgram& program, int column);
std::vector<FileListRow> ReadFileList(const RunningProgram& program);
FileListRow ReadFileListRow(const RunningProgram& program, int row);
std::vector<WideFileListRow> ReadWideFileList(const RunningProgram& program);
bool SetRowStateFromOutside(const RunningProgram& program, int row, UINT state, UINT stateMask);
bool SetRowTickedFromOutside(const RunningProgram& program, int row, bool ticked);

// The folder browser
HWND WaitForFolderBrowser(DWORD processId, DWORD timeoutMilliseconds);
std::string SelectedFolderItemText(const RunningProgram& program, HWND browser);
bool SelectFolderPath(const RunningProgram& program, HWND browser, const std::string& path);
bool PressDialogButton(HWND dialog, int id);

// Comparison and printing, for readable test failures
bool operator==(const SeenMessageBox& left, const SeenMessageBox& right);
bool operator==(const FileListRow& left, const FileListRow& right);
void PrintTo(const SeenMessageBox& box, std::ostream* out);
void PrintTo(const FileListRow& row, std::ostream* out);

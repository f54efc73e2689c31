// Drives the cleaner from outside its process, the way a user and the system would (see cleaner_driver.h).
#include "cleaner_driver.h"

#include <set>

#include "window_checks.h"

namespace {

constexpr char DIALOG_TITLE[] = "Vara Zurured";
constexpr char PROGRAM_NAME[] = "Vara Zurured.exe";

// Message boxes already answered: a box is still listed for a moment while it closes.
std::set<HWND>& AnsweredBoxes() {
    static std::set<HWND> answered;
    return answered;
}

// The longest static text of a message box is its message; the icon is a static without text.
std::string MessageBoxBodyText(HWND box) {
    std::string longest;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiA(ClassNameOf(child).c_str(), "Static") != 0) continue;
        std::string text = WindowText(child);
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

// A one-byte breakpoint written into the program's code, with the byte it replaced.
struct CodeBreakpoint {
    BYTE* Address;
    BYTE OriginalByte;
};

bool WriteCodeByte(HANDLE process, BYTE* address, BYTE value) {
    DWORD oldProtection = 0;
    if (!VirtualProtectEx(process, address, 1, PAGE_EXECUTE_READWRITE, &oldProtection)) return false;
    bool written = WriteProcessMemory(process, address, &value, 1, nullptr) != 0;
    VirtualProtectEx(process, address, 1, oldProtection, &oldProtection);
    FlushInstructionCache(process, address, 1);
    return written;
}

// Puts breakpoints on the entry points that create dialogs, at the program's own load address of user32.
bool SetDialogCreationBreakpoints(HANDLE process, BYTE* programUser32, std::vector<CodeBreakpoint>& breakpoints) {
    HMODULE ownUser32 = GetModuleHandleA("user32.dll");
    const char* entryPoints[] = {"DialogBoxIndirectParamA",    "DialogBoxIndirectParamW", "CreateDialogIndirectParamA",
                                 "CreateDialogIndirectParamW", "DialogBoxParamA",         "CreateDialogParamA"};
    for (const char* entryPoint : entryPoints) {
        auto* own = reinterpret_cast<BYTE*>(GetProcAddress(ownUser32, entryPoint));
        if (own == nullptr) continue;
        CodeBreakpoint breakpoint{programUser32 + (own - reinterpret_cast<BYTE*>(ownUser32)), 0};
        if (!ReadProcessMemory(process, breakpoint.Address, &breakpoint.OriginalByte, 1, nullptr) ||
            !WriteCodeByte(process, breakpoint.Address, 0xCC)) {
            return false;
        }
        breakpoints.push_back(breakpoint);
    }
    return !breakpoints.empty();
}

// Whether a library the debugged program loads is user32 (the handle of its file is closed).
bool IsUser32Load(const LOAD_DLL_DEBUG_INFO& load) {
    char name[MAX_PATH] = "";
    // Declared for Vista and later only, while this build targets XP headers: looked up by name.
    using FinalPathReader = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
    auto readFinalPath = reinterpret_cast<FinalPathReader>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
    if (load.hFile != nullptr && readFinalPath != nullptr) {
        readFinalPath(load.hFile, name, sizeof(name), 0);
        CloseHandle(load.hFile);
    }
    std::string path = name;
    return path.size() >= 10 && lstrcmpiA(path.substr(path.size() - 10).c_str(), "user32.dll") == 0;
}

// Restores the original bytes of every breakpoint; when the thread stopped at one of them, makes it resume at the
// restored instruction and runs the action. True when it stopped at one of them.
bool StopAtBreakpoint(HANDLE process, DWORD threadId, BYTE* address, const std::vector<CodeBreakpoint>& breakpoints,
                      void (*action)(void* context), void* context) {
    bool stopped = false;
    for (const CodeBreakpoint& breakpoint : breakpoints) {
        WriteCodeByte(process, breakpoint.Address, breakpoint.OriginalByte);
        stopped = stopped || breakpoint.Address == address;
    }
    HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, threadId);
    CONTEXT registers{};
    registers.ContextFlags = CONTEXT_CONTROL;
    if (stopped && thread != nullptr && GetThreadContext(thread, &registers)) {
        registers.Eip = reinterpret_cast<DWORD>(address);
        SetThreadContext(thread, &registers);
        action(context);
    }
    if (thread != nullptr) CloseHandle(thread);
    return stopped;
}

}  // namespace

// The build's path of the cleaner as Wine shows it.
// The path of the program to drive, as Wine shows it: the one VZ_PROGRAM names (the program unpacked from its zip),
// else the one built here.
std::string BuiltProgramPath() {
    char named[MAX_PATH] = "";
    return WinePathOf(GetEnvironmentVariableA("VZ_PROGRAM", named, MAX_PATH) > 0 ? named : VZ_PROGRAM_PATH);
}

// Copies the built program into the folder and starts the copy from there.
bool RunningProgram::LaunchCopy(const std::string& folder, DWORD creationFlags) {
    std::string copy = CopyProgramInto(BuiltProgramPath(), folder, PROGRAM_NAME);
    return !copy.empty() && process_.Start(copy, "", folder, creationFlags);
}

// Finds the program's dialog by its title among the windows of its process, shown or not yet.
bool RunningProgram::FindDialogWindow() {
    dialog_ = WaitForWindowTitled(process_, DIALOG_TITLE, WindowState::Created);
    return dialog_ != nullptr;
}

// Copies the built program into the folder, starts the copy and finds its dialog window.
bool RunningProgram::Start(const std::string& folder) { return LaunchCopy(folder, 0) && FindDialogWindow(); }

// Starts the program under debugging, stops it where it creates its dialog, runs the action, and lets it go.
bool RunningProgram::StartStoppingAtDialogCreation(const std::string& folder, void (*action)(void* context),
                                                   void* context) {
    if (!LaunchCopy(folder, DEBUG_ONLY_THIS_PROCESS)) return false;
    BYTE* programUser32 = nullptr;
    std::vector<CodeBreakpoint> breakpoints;
    bool loaderBreakpointSeen = false;
    bool stopped = false;
    DWORD started = GetTickCount();
    while (!stopped && GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 100)) continue;
        DWORD continueStatus = DBG_CONTINUE;
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile != nullptr) {
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && IsUser32Load(event.u.LoadDll)) {
            programUser32 = static_cast<BYTE*>(event.u.LoadDll.lpBaseOfDll);
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
            if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
                continueStatus = DBG_EXCEPTION_NOT_HANDLED;
            } else if (!loaderBreakpointSeen) {
                // The loader's breakpoint: every imported library is loaded and initialised now.
                loaderBreakpointSeen = true;
                if (programUser32 == nullptr ||
                    !SetDialogCreationBreakpoints(process_.Handle(), programUser32, breakpoints)) {
                    break;
                }
            } else {
                stopped = StopAtBreakpoint(process_.Handle(), event.dwThreadId,
                                           static_cast<BYTE*>(record.ExceptionAddress), breakpoints, action, context);
            }
        } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return false;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
    }
    DebugSetProcessKillOnExit(FALSE);
    DebugActiveProcessStop(process_.Id());
    return stopped && FindDialogWindow();
}
// Answers at most one visible message box of the program by pressing its OK button.
bool RunningProgram::AnswerOneMessageBox(std::vector<SeenMessageBox>& boxes) {
    for (HWND box : TopLevelWindowsOf(process_.Id(), "#32770")) {
        if (!IsWindowVisible(box) || AnsweredBoxes().count(box) != 0 ||
            FindChildOfClass(box, "SysTreeView32") != nullptr) {
            continue;
        }
        SeenMessageBox seen;
        seen.Caption = WindowText(box);
        seen.Text = MessageBoxBodyText(box);
        seen.OwnedByMainDialog = GetWindow(box, GW_OWNER) == dialog_;
        boxes.push_back(seen);
        AnsweredBoxes().insert(box);
        HWND okButton = GetDlgItem(box, IDOK);
        if (okButton != nullptr) {
            SendWithin(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(okButton), 5000);
        } else {
            SendWithin(box, WM_CLOSE, 0, 0, 5000);
        }
        return true;
    }
    return false;
}

// Waits until the dialog is shown and idle, answering the message boxes of its start.
bool RunningProgram::WaitForDialog(std::vector<SeenMessageBox>& boxes) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        AnswerOneMessageBox(boxes);
        if (dialog_ != nullptr && IsWindowVisible(dialog_)) {
            DWORD_PTR ignored = 0;
            // A message the dialog answers proves that its start-up handling has returned.
            if (SendMessageTimeoutA(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, 200, &ignored) != 0) return true;
        }
        if (process_.WaitForEnd(POLL_MILLISECONDS)) return false;
    }
    return false;
}

// Answers message boxes until the pending send returns; false when it does not return in time.
bool RunningProgram::AnswerBoxesUntilDone(PendingSend& send, std::vector<SeenMessageBox>& boxes) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        if (send.WaitDone(POLL_MILLISECONDS)) return true;
        AnswerOneMessageBox(boxes);
    }
    return false;
}

// Sends one message to the dialog and waits until the program has handled it.
bool RunningProgram::Command(UINT message, WPARAM wParam, LPARAM lParam, std::vector<SeenMessageBox>& boxes) {
    PendingSend send(dialog_, message, wParam, lParam);
    return AnswerBoxesUntilDone(send, boxes);
}

// Asks the dialog to close and waits for the process to end, answering message boxes on the way.
bool RunningProgram::Close(CloseRequest how, std::vector<SeenMessageBox>& boxes, DWORD& exitCode) {
    exitCode = STILL_ACTIVE;
    UINT message = how == CloseRequest::CloseMessage ? WM_CLOSE : WM_SYSCOMMAND;
    WPARAM wParam = how == CloseRequest::CloseMessage ? 0 : SC_CLOSE;
    PendingSend send(dialog_, message, wParam, 0);
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        if (process_.WaitForEnd(POLL_MILLISECONDS)) {
            exitCode = process_.ExitCode();
            return true;
        }
        AnswerOneMessageBox(boxes);
    }
    return false;
}

// Two message boxes are the same when the user saw the same caption, text and owner.
bool operator==(const SeenMessageBox& left, const SeenMessageBox& right) {
    return left.Caption == right.Caption && left.Text == right.Text &&
           left.OwnedByMainDialog == right.OwnedByMainDialog;
}

// Prints a message box for a test failure.
void PrintTo(const SeenMessageBox& box, std::ostream* out) {
    *out << "{\"" << box.Caption << "\": \"" << box.Text << "\"" << (box.OwnedByMainDialog ? ", owned" : ", not owned")
         << "}";
}

// Drives the built program from outside its process, the way a user and the system would.
#include "program_driver.h"

#include "control_ids.h"

#include <commctrl.h>

#include <set>

namespace {

constexpr char DIALOG_TITLE[] = "Vara Zurured";
constexpr DWORD POLL_MILLISECONDS = 20;
constexpr DWORD STEP_LIMIT_MILLISECONDS = 20000;

// Message boxes already answered: a box is still listed for a moment while it closes.
std::set<HWND>& AnsweredBoxes() {
    static std::set<HWND> answered;
    return answered;
}

// The longest static text of a message box is its message; the icon is a static without text.
std::string MessageBoxBodyText(HWND box) {
    std::string longest;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (lstrcmpiA(ClassNameOf(child).c_str(), "Static") != 0) {
            continue;
        }
        std::string text = WindowText(child);
        if (text.size() > longest.size()) {
            longest = text;
        }
    }
    return longest;
}

std::string WideToAnsi(const std::wstring& wide) {
    if (wide.empty()) {
        return std::string();
    }
    int length =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(length, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()), &text[0], length, nullptr, nullptr);
    return text;
}

std::string TreeItemText(const RunningProgram& program, HWND tree, HTREEITEM item) {
    RemoteMemory remote(program.Process(), sizeof(TVITEMA) + 512);
    if (!remote.IsValid()) {
        return std::string();
    }
    TVITEMA request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = remote.Address(sizeof(TVITEMA));
    request.cchTextMax = 511;
    char text[512] = "";
    remote.Write(sizeof(TVITEMA), text, sizeof(text));
    remote.Write(0, &request, sizeof(request));
    SendWithin(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address()));
    remote.Read(sizeof(TVITEMA), text, sizeof(text) - 1);
    text[sizeof(text) - 1] = '\0';
    return text;
}

HTREEITEM TreeNeighbour(HWND tree, HTREEITEM item, WPARAM relation) {
    return reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Finds the child of an item whose text satisfies the test, expanding the item first so its children exist.
template <typename Matches>
HTREEITEM FindTreeChild(const RunningProgram& program, HWND tree, HTREEITEM parent, Matches matches) {
    SendWithin(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (HTREEITEM child = TreeNeighbour(tree, parent, TVGN_CHILD); child != nullptr;
         child = TreeNeighbour(tree, child, TVGN_NEXT)) {
        if (matches(TreeItemText(program, tree, child))) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

struct PendingSendRequest {
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    bool Wide;
    volatile LONG References;
};

namespace {

void ReleaseRequest(PendingSendRequest* request) {
    if (InterlockedDecrement(&request->References) == 0) {
        delete request;
    }
}

DWORD WINAPI SendOnThread(LPVOID parameter) {
    auto* request = static_cast<PendingSendRequest*>(parameter);
    DWORD_PTR result = 0;
    if (request->Wide) {
        SendMessageTimeoutW(request->Window, request->Message, request->WParam, request->LParam, SMTO_NORMAL, 60000,
                            &result);
    } else {
        SendMessageTimeoutA(request->Window, request->Message, request->WParam, request->LParam, SMTO_NORMAL, 60000,
                            &result);
    }
    ReleaseRequest(request);
    return 0;
}

}  // namespace

// Starts sending the message on a helper thread.
PendingSend::PendingSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide)
    : request_(new PendingSendRequest{window, message, wParam, lParam, wide, 2}) {
    thread_ = CreateThread(nullptr, 0, SendOnThread, request_, 0, nullptr);
    if (thread_ == nullptr) {
        ReleaseRequest(request_);
    }
}

// Lets the helper thread finish on its own; the request is freed by whichever side lets go last.
PendingSend::~PendingSend() {
    if (thread_ != nullptr) {
        CloseHandle(thread_);
    }
    ReleaseRequest(request_);
}

// Tells whether the send has returned.
bool PendingSend::IsDone() const { return thread_ == nullptr || WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }

// Waits for the send to return, at most the given time.
bool PendingSend::WaitDone(DWORD timeoutMilliseconds) {
    return thread_ == nullptr || WaitForSingleObject(thread_, timeoutMilliseconds) == WAIT_OBJECT_0;
}

// The path of the program to drive, as Wine shows it: the one VZ_PROGRAM names (the program unpacked from its zip),
// else the one built here (a Linux path when cross-compiled).
std::string BuiltProgramPath() {
    char named[MAX_PATH] = "";
    std::string path = GetEnvironmentVariableA("VZ_PROGRAM", named, MAX_PATH) > 0 ? named : VZ_PROGRAM_PATH;
    for (char& character : path) {
        if (character == '/') {
            character = '\\';
        }
    }
    if (!path.empty() && path[0] == '\\') {
        path = "Z:" + path;
    }
    return path;
}

// Sends a message and waits for its result, never longer than the limit.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMilliseconds) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMilliseconds, &result) == 0) {
        return 0;
    }
    return static_cast<LRESULT>(result);
}

namespace {

struct WindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->ProcessId && (search->ClassName == nullptr || ClassNameOf(window) == search->ClassName)) {
        search->Found.push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK CollectChildOfClass(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (lstrcmpiA(ClassNameOf(window).c_str(), search->ClassName) == 0) {
        search->Found.push_back(window);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Lists the top-level windows of a process, optionally only those of one class.
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className) {
    WindowSearch search{processId, className, {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Reads a window's text with WM_GETTEXT, which the system carries across processes.
std::string WindowText(HWND window) {
    char text[1024] = "";
    SendWithin(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), 5000);
    text[sizeof(text) - 1] = '\0';
    return text;
}

// Finds the first descendant window of a class.
HWND FindChildOfClass(HWND parent, const char* className) {
    WindowSearch search{0, className, {}};
    EnumChildWindows(parent, CollectChildOfClass, reinterpret_cast<LPARAM>(&search));
    return search.Found.empty() ? nullptr : search.Found[0];
}

RunningProgram::~RunningProgram() {
    Kill();
    if (process_.hProcess != nullptr) {
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

// Copies the built program into the folder and starts the copy from there.
bool RunningProgram::CreateCopyProcess(const std::string& folder, DWORD creationFlags) {
    std::string programPath = folder + "Vara Zurured.exe";
    if (!CopyFileA(BuiltProgramPath().c_str(), programPath.c_str(), FALSE)) {
        return false;
    }
    std::string commandLine = "\"" + programPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessA(programPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, creationFlags, nullptr,
                        folder.c_str(), &startup, &process_)) {
        process_ = PROCESS_INFORMATION{};
        return false;
    }
    return true;
}

// Finds the program's dialog by its title among the windows of its process.
bool RunningProgram::FindDialogWindow() {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, DIALOG_TITLE); window != nullptr;
             window = FindWindowExA(nullptr, window, nullptr, DIALOG_TITLE)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process_.dwProcessId) {
                dialog_ = window;
                return true;
            }
        }
        if (WaitForSingleObject(process_.hProcess, POLL_MILLISECONDS) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return false;
}

// Copies the built program into the folder, starts the copy and finds its dialog window.
bool RunningProgram::Start(const std::string& folder) { return CreateCopyProcess(folder, 0) && FindDialogWindow(); }

namespace {

// A one-byte breakpoint written into the program's code, with the byte it replaced.
struct CodeBreakpoint {
    BYTE* Address;
    BYTE OriginalByte;
};

bool WriteCodeByte(HANDLE process, BYTE* address, BYTE value) {
    DWORD oldProtection = 0;
    if (!VirtualProtectEx(process, address, 1, PAGE_EXECUTE_READWRITE, &oldProtection)) {
        return false;
    }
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
        if (own == nullptr) {
            continue;
        }
        CodeBreakpoint breakpoint{programUser32 + (own - reinterpret_cast<BYTE*>(ownUser32)), 0};
        if (!ReadProcessMemory(process, breakpoint.Address, &breakpoint.OriginalByte, 1, nullptr) ||
            !WriteCodeByte(process, breakpoint.Address, 0xCC)) {
            return false;
        }
        breakpoints.push_back(breakpoint);
    }
    return !breakpoints.empty();
}

}  // namespace

// Starts the program under debugging, stops it where it creates its dialog, runs the action, and lets it go.
bool RunningProgram::StartStoppingAtDialogCreation(const std::string& folder, void (*action)(void* context),
                                                   void* context) {
    if (!CreateCopyProcess(folder, DEBUG_ONLY_THIS_PROCESS)) {
        return false;
    }
    BYTE* programUser32 = nullptr;
    std::vector<CodeBreakpoint> breakpoints;
    bool loaderBreakpointSeen = false;
    bool stopped = false;
    DWORD started = GetTickCount();
    while (!stopped && GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 100)) {
            continue;
        }
        DWORD continueStatus = DBG_CONTINUE;
        if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile != nullptr) {
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            char name[MAX_PATH] = "";
            // Declared for Vista and later only, while this build targets XP headers: looked up by name.
            using FinalPathReader = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
            auto readFinalPath = reinterpret_cast<FinalPathReader>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
            if (event.u.LoadDll.hFile != nullptr && readFinalPath != nullptr) {
                readFinalPath(event.u.LoadDll.hFile, name, sizeof(name), 0);
                CloseHandle(event.u.LoadDll.hFile);
            }
            std::string path = name;
            if (path.size() >= 10 && lstrcmpiA(path.substr(path.size() - 10).c_str(), "user32.dll") == 0) {
                programUser32 = static_cast<BYTE*>(event.u.LoadDll.lpBaseOfDll);
            }
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
            auto* address = static_cast<BYTE*>(record.ExceptionAddress);
            if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
                continueStatus = DBG_EXCEPTION_NOT_HANDLED;
            } else if (!loaderBreakpointSeen) {
                // The loader's breakpoint: every imported library is loaded and initialised now.
                loaderBreakpointSeen = true;
                if (programUser32 == nullptr ||
                    !SetDialogCreationBreakpoints(process_.hProcess, programUser32, breakpoints)) {
                    break;
                }
            } else {
                for (const CodeBreakpoint& breakpoint : breakpoints) {
                    WriteCodeByte(process_.hProcess, breakpoint.Address, breakpoint.OriginalByte);
                    stopped = stopped || breakpoint.Address == address;
                }
                HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, event.dwThreadId);
                CONTEXT registers{};
                registers.ContextFlags = CONTEXT_CONTROL;
                if (stopped && thread != nullptr && GetThreadContext(thread, &registers)) {
                    // Resume at the restored instruction itself.
                    registers.Eip = reinterpret_cast<DWORD>(address);
                    SetThreadContext(thread, &registers);
                    action(context);
                }
                if (thread != nullptr) {
                    CloseHandle(thread);
                }
            }
        } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return false;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
    }
    DebugSetProcessKillOnExit(FALSE);
    DebugActiveProcessStop(process_.dwProcessId);
    return stopped && FindDialogWindow();
}

// Answers at most one visible message box of the program by pressing its OK button.
bool RunningProgram::AnswerOneMessageBox(std::vector<SeenMessageBox>& boxes) {
    for (HWND box : TopLevelWindowsOf(process_.dwProcessId, "#32770")) {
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
            if (SendMessageTimeoutA(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, 200, &ignored) != 0) {
                return true;
            }
        }
        if (WaitForSingleObject(process_.hProcess, POLL_MILLISECONDS) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return false;
}

// Answers message boxes until the pending send returns; false when it does not return in time.
bool RunningProgram::AnswerBoxesUntilDone(PendingSend& send, std::vector<SeenMessageBox>& boxes) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < STEP_LIMIT_MILLISECONDS) {
        if (send.WaitDone(POLL_MILLISECONDS)) {
            return true;
        }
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
        if (WaitForSingleObject(process_.hProcess, POLL_MILLISECONDS) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process_.hProcess, &exitCode);
            return true;
        }
        AnswerOneMessageBox(boxes);
    }
    return false;
}

// Ends the program if it still runs (after a failed step), so the test folder can be removed.
void RunningProgram::Kill() {
    if (process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
}

// Sends what a click on a button sends to its dialog.
bool ClickButton(RunningProgram& program, int id, std::vector<SeenMessageBox>& boxes) {
    return program.Command(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(program.Control(id)),
                           boxes);
}

// Selects an entry of the history box the way the box does when the user picks it.
bool SelectHistoryEntry(RunningProgram& program, int index, std::vector<SeenMessageBox>& boxes) {
    HWND history = program.Control(ID_HISTORY);
    SendWithin(history, CB_SETCURSEL, index, 0);
    return program.Command(WM_COMMAND, MAKEWPARAM(ID_HISTORY, CBN_SELCHANGE), reinterpret_cast<LPARAM>(history), boxes);
}

// Reads the entries of the history box, top first.
std::vector<std::string> HistoryEntries(const RunningProgram& program) {
    HWND history = program.Control(ID_HISTORY);
    std::vector<std::string> entries;
    LRESULT count = SendWithin(history, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        LRESULT length = SendWithin(history, CB_GETLBTEXTLEN, index, 0);
        std::wstring text(length > 0 ? length + 1 : 1, L'\0');
        DWORD_PTR copied = 0;
        // Wine copies UTF-16 into the buffer of an ANSI CB_GETLBTEXT sent across processes; the wide message works.
        SendMessageTimeoutW(history, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 5000,
                            &copied);
        text.resize(copied);
        entries.push_back(WideToAnsi(text));
    }
    return entries;
}

// Returns the index of the selected history entry, -1 when none is selected.
int SelectedHistoryIndex(const RunningProgram& program) {
    DWORD_PTR selected = 0;
    if (SendMessageTimeoutA(program.Control(ID_HISTORY), CB_GETCURSEL, 0, 0, SMTO_NORMAL, 5000, &selected) == 0) {
        return -2;
    }
    return static_cast<int>(static_cast<LRESULT>(selected));
}

// Tells whether the sub-directory option is checked.
bool OptionChecked(const RunningProgram& program) {
    return SendWithin(program.Control(ID_SUBDIRS), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Reads the summary line.
std::string SummaryText(const RunningProgram& program) { return WindowText(program.Control(ID_SUMMARY)); }

// Returns the width of a file-list column in pixels.
int ColumnWidth(const RunningProgram& program, int column) {
    return static_cast<int>(SendWithin(program.Control(ID_FILELIST), LVM_GETCOLUMNWIDTH, column, 0));
}

// Reads the title of a file-list column.
std::string ColumnTitle(const RunningProgram& program, int column) {
    RemoteMemory remote(program.Process(), sizeof(LVCOLUMNA) + 256);
    if (!remote.IsValid()) {
        return std::string();
    }
    LVCOLUMNA request{};
    request.mask = LVCF_TEXT;
    request.pszText = remote.Address(sizeof(LVCOLUMNA));
    request.cchTextMax = 255;
    char text[256] = "";
    remote.Write(sizeof(LVCOLUMNA), text, sizeof(text));
    remote.Write(0, &request, sizeof(request));
    if (SendWithin(program.Control(ID_FILELIST), LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(remote.Address())) ==
        0) {
        return "(no column)";
    }
    remote.Read(sizeof(LVCOLUMNA), text, sizeof(text) - 1);
    text[sizeof(text) - 1] = '\0';
    return text;
}

namespace {

// The list view's item and text message for one character type.
template <typename Character> struct ListViewText;
template <> struct ListViewText<char> {
    typedef LVITEMA Item;
    static constexpr UINT GetText = LVM_GETITEMTEXTA;
};
template <> struct ListViewText<wchar_t> {
    typedef LVITEMW Item;
    static constexpr UINT GetText = LVM_GETITEMTEXTW;
};

// Reads the rows of the file list from first up to end (every row to the last when end is -1) with the list's
// messages for one character type: the structure and the text buffer are placed in the program's memory, since
// pointers do not cross processes.
template <typename Row, typename Character>
std::vector<Row> ReadRows(const RunningProgram& program, int first = 0, int end = -1) {
    typedef typename ListViewText<Character>::Item Item;
    typedef std::basic_string<Character> Text;
    HWND list = program.Control(ID_FILELIST);
    std::vector<Row> rows;
    constexpr SIZE_T TEXT_CHARACTERS = 4096;
    RemoteMemory remote(program.Process(), sizeof(Item) + TEXT_CHARACTERS * sizeof(Character));
    if (!remote.IsValid()) {
        return rows;
    }
    auto cellText = [&](int row, int column) {
        Item request{};
        request.mask = LVIF_TEXT;
        request.iItem = row;
        request.iSubItem = column;
        request.pszText = reinterpret_cast<Character*>(remote.Address(sizeof(Item)));
        request.cchTextMax = TEXT_CHARACTERS - 1;
        Text text(TEXT_CHARACTERS, Character());
        remote.Write(sizeof(Item), text.data(), TEXT_CHARACTERS * sizeof(Character));
        remote.Write(0, &request, sizeof(request));
        SendWithin(list, ListViewText<Character>::GetText, row, reinterpret_cast<LPARAM>(remote.Address()));
        remote.Read(sizeof(Item), &text[0], (TEXT_CHARACTERS - 1) * sizeof(Character));
        return Text(text.c_str());
    };
    LRESULT count = SendWithin(list, LVM_GETITEMCOUNT, 0, 0);
    if (end >= 0 && end < count) {
        count = end;
    }
    for (int row = first; row < count; ++row) {
        Row read;
        read.Name = cellText(row, 0);
        read.Directory = cellText(row, 1);
        read.SizeText = cellText(row, 2);
        LRESULT state = SendWithin(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
        read.Ticked = (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
        rows.push_back(read);
    }
    return rows;
}

}  // namespace

// Reads every row of the program's file list: name, directory, size text and tick.
std::vector<FileListRow> ReadFileList(const RunningProgram& program) { return ReadRows<FileListRow, char>(program); }

// Reads one row of the program's file list; an empty row when there is none.
FileListRow ReadFileListRow(const RunningProgram& program, int row) {
    std::vector<FileListRow> rows = ReadRows<FileListRow, char>(program, row, row + 1);
    return rows.empty() ? FileListRow() : rows.front();
}

// Reads every row of the program's file list in the list's own Unicode text, as the user sees it.
std::vector<WideFileListRow> ReadWideFileList(const RunningProgram& program) {
    return ReadRows<WideFileListRow, wchar_t>(program);
}

// Changes state bits of a row (selection, focus, check box) the way the list view does for a click.
bool SetRowStateFromOutside(const RunningProgram& program, int row, UINT state, UINT stateMask) {
    RemoteMemory remote(program.Process(), sizeof(LVITEMA));
    if (!remote.IsValid()) {
        return false;
    }
    LVITEMA request{};
    request.mask = LVIF_STATE;
    request.state = state;
    request.stateMask = stateMask;
    remote.Write(0, &request, sizeof(request));
    return SendWithin(program.Control(ID_FILELIST), LVM_SETITEMSTATE, row,
                      reinterpret_cast<LPARAM>(remote.Address())) != 0;
}

// Ticks or unticks a row's check box as a click on it would.
bool SetRowTickedFromOutside(const RunningProgram& program, int row, bool ticked) {
    return SetRowStateFromOutside(program, row, INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// Waits for the program's folder browser: a dialog of the process that holds a folder tree.
HWND WaitForFolderBrowser(DWORD processId, DWORD timeoutMilliseconds) {
    DWORD started = GetTickCount();
    do {
        for (HWND window : TopLevelWindowsOf(processId, "#32770")) {
            if (IsWindowVisible(window) && FindChildOfClass(window, "SysTreeView32") != nullptr) {
                return window;
            }
        }
        Sleep(POLL_MILLISECONDS);
    } while (GetTickCount() - started < timeoutMilliseconds);
    return nullptr;
}

// Reads the text of the folder browser's selected tree item.
std::string SelectedFolderItemText(const RunningProgram& program, HWND browser) {
    HWND tree = FindChildOfClass(browser, "SysTreeView32");
    HTREEITEM selected = TreeNeighbour(tree, nullptr, TVGN_CARET);
    return selected == nullptr ? std::string() : TreeItemText(program, tree, selected);
}

// Walks the folder tree from the desktop down a path ("C:\dir\sub") and selects the folder, as a user would.
bool SelectFolderPath(const RunningProgram& program, HWND browser, const std::string& path) {
    HWND tree = FindChildOfClass(browser, "SysTreeView32");
    HTREEITEM desktop = TreeNeighbour(tree, nullptr, TVGN_ROOT);
    if (tree == nullptr || desktop == nullptr || path.size() < 3 || path[1] != ':') {
        return false;
    }
    // Drives hang below the computer item and show their letter as "(C:)".
    std::string driveMark = "(" + path.substr(0, 2) + ")";
    HTREEITEM current = nullptr;
    SendWithin(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(desktop));
    for (HTREEITEM top = TreeNeighbour(tree, desktop, TVGN_CHILD); top != nullptr && current == nullptr;
         top = TreeNeighbour(tree, top, TVGN_NEXT)) {
        current = FindTreeChild(program, tree, top,
                                [&](const std::string& text) { return text.find(driveMark) != std::string::npos; });
    }
    size_t position = 3;
    while (current != nullptr && position < path.size()) {
        size_t end = path.find('\\', position);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string component = path.substr(position, end - position);
        position = end + 1;
        if (component.empty()) {
            continue;
        }
        current = FindTreeChild(program, tree, current, [&](const std::string& text) {
            return lstrcmpiA(text.c_str(), component.c_str()) == 0;
        });
    }
    if (current == nullptr) {
        return false;
    }
    SendWithin(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(current));
    return SendWithin(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current)) != 0;
}

// Presses a push button of a dialog by sending what its click sends.
bool PressDialogButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) {
        return false;
    }
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                               SMTO_NORMAL, 5000, &ignored) != 0;
}

// Two message boxes are the same when the user saw the same caption, text and owner.
bool operator==(const SeenMessageBox& left, const SeenMessageBox& right) {
    return left.Caption == right.Caption && left.Text == right.Text &&
           left.OwnedByMainDialog == right.OwnedByMainDialog;
}

// Two rows are the same when all their texts and their check boxes agree.
bool operator==(const FileListRow& left, const FileListRow& right) {
    return left.Name == right.Name && left.Directory == right.Directory && left.SizeText == right.SizeText &&
           left.Ticked == right.Ticked;
}

// Prints a message box for a test failure.
void PrintTo(const SeenMessageBox& box, std::ostream* out) {
    *out << "{\"" << box.Caption << "\": \"" << box.Text << "\"" << (box.OwnedByMainDialog ? ", owned" : ", not owned")
         << "}";
}

// Prints a row for a test failure, with the blanks of the size visible.
void PrintTo(const FileListRow& row, std::ostream* out) {
    *out << "{\"" << row.Name << "\", \"" << row.Directory << "\", \"" << row.SizeText << "\""
         << (row.Ticked ? ", ticked" : ", not ticked") << "}";
}

// The windows of another process, reached from a test (see remote_windows.h).
#include "remote_windows.h"

#include <commctrl.h>

#include "window_checks.h"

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
    if (InterlockedDecrement(&request->References) == 0) delete request;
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

struct WindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->ProcessId && (search->ClassName == nullptr || ClassNameOf(window) == search->ClassName))
        search->Found.push_back(window);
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

// Starts sending the message on a helper thread.
PendingSend::PendingSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool wide)
    : request_(new PendingSendRequest{window, message, wParam, lParam, wide, 2}) {
    thread_ = CreateThread(nullptr, 0, SendOnThread, request_, 0, nullptr);
    if (thread_ == nullptr) ReleaseRequest(request_);
}

// Lets the helper thread finish on its own; the request is freed by whichever side lets go last.
PendingSend::~PendingSend() {
    if (thread_ != nullptr) CloseHandle(thread_);
    ReleaseRequest(request_);
}

// Tells whether the send has returned.
bool PendingSend::IsDone() const { return thread_ == nullptr || WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }

// Waits for the send to return, at most the given time.
bool PendingSend::WaitDone(DWORD timeoutMilliseconds) {
    return thread_ == nullptr || WaitForSingleObject(thread_, timeoutMilliseconds) == WAIT_OBJECT_0;
}

// Sends a message and waits for its result, never longer than the limit.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMilliseconds) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMilliseconds, &result) == 0) return 0;
    return static_cast<LRESULT>(result);
}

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

// Sends the dialog the command its button's click sends.
bool PressDialogButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) return false;
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                               SMTO_NORMAL, 5000, &ignored) != 0;
}

// Reads every cell and the tick of every row through a buffer in the other process's memory.
std::vector<std::vector<std::string>> ListViewCells(HANDLE process, HWND list, int columns) {
    constexpr SIZE_T CELL_CAPACITY = 512;
    RemoteMemory buffer(process, sizeof(LVITEMA) + CELL_CAPACITY);
    std::vector<std::vector<std::string>> rows;
    LRESULT count = SendWithin(list, LVM_GETITEMCOUNT, 0, 0);
    for (int row = 0; row < count; ++row) {
        rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            LVITEMA request{};
            request.iSubItem = column;
            request.pszText = buffer.Address(sizeof(LVITEMA));
            request.cchTextMax = CELL_CAPACITY - 1;
            buffer.Write(0, &request, sizeof(request));
            buffer.ClearText(sizeof(LVITEMA), CELL_CAPACITY);
            SendWithin(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(buffer.Address()));
            rows.back().push_back(buffer.ReadText(sizeof(LVITEMA), CELL_CAPACITY));
        }
        LRESULT state = SendWithin(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
        rows.back().push_back((state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? "ticked" : "");
    }
    return rows;
}

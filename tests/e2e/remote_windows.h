// The windows of another process, reached from a test: messages sent with a time limit or on a helper thread,
// memory placed in the other process for the messages that carry pointers, and the windows and texts found there.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A block of memory inside another process, for control messages that carry pointers (they do not cross
// processes).
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, SIZE_T size) : process_(process) {
        address_ = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteMemory() {
        if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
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
    // Fills a text buffer of the block with NULs, so that what a control writes there ends.
    bool ClearText(SIZE_T offset, SIZE_T capacity) const {
        return Write(offset, std::string(capacity, '\0').data(), capacity);
    }
    // The text a control wrote into a buffer of the block (cleared before), up to its first NUL.
    std::string ReadText(SIZE_T offset, SIZE_T capacity) const {
        std::string text(capacity, '\0');
        Read(offset, &text[0], capacity - 1);
        return text.c_str();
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

// Synchronous send with a time limit; the result is 0 when the send did not complete.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMilliseconds = 15000);

// Windows of a process
std::vector<HWND> TopLevelWindowsOf(DWORD processId, const char* className);
std::string WindowText(HWND window);
HWND FindChildOfClass(HWND parent, const char* className);
// Presses a push button of a dialog by sending what its click sends; false when the dialog has no such button.
bool PressDialogButton(HWND dialog, int id);

// The text of every cell of a list view of another process, row by row, each row ending with "ticked" or "".
std::vector<std::vector<std::string>> ListViewCells(HANDLE process, HWND list, int columns);

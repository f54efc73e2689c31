// Helpers for the application's tests (see app_test_support.h).
#include "app_test_support.h"

#include <stdio.h>

static int ScratchCounter = 0;

std::wstring LongPathForm(const std::string& path) {
    std::wstring wide(path.size(), L'\0');
    for (size_t i = 0; i < path.size(); i++) wide[i] = static_cast<unsigned char>(path[i]);
    return L"\\\\?\\" + wide;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

static void RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = directory + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(directory.c_str());
}

ScratchTree::ScratchTree() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    sprintf(name, "vzapp%lu_%d\\", GetCurrentProcessId(), ++ScratchCounter);
    root_ = std::string(temp) + name;
    RemoveTree(LongPathForm(root_));
    CreateDirectoryA(root_.c_str(), nullptr);
}

ScratchTree::~ScratchTree() { RemoveTree(LongPathForm(root_)); }

static std::string Absolute(const std::string& root, const std::string& path) {
    if (path.size() > 1 && path[1] == ':') return path;
    return root + path;
}

std::string ScratchTree::MakeDirectory(const std::string& path) {
    std::string full = Absolute(root_, path);
    if (full.back() != '\\') full += '\\';
    CreateDirectoryW(LongPathForm(full).c_str(), nullptr);
    return full;
}

std::string ScratchTree::MakeFile(const std::string& path, int64_t size) {
    std::string full = Absolute(root_, path);
    HANDLE file = CreateFileW(LongPathForm(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << full;
    if (size > 0) {
        LARGE_INTEGER end;
        end.QuadPart = size;
        SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
    }
    CloseHandle(file);
    return full;
}

MainDialogSession::MainDialogSession(const std::string& settingsPath, bool settingsFound) {
    AssignString(NoDirectoryText, "No Directory selected");
    AssignString(SettingsPath, settingsPath.c_str());
    SettingsFileFound = settingsFound ? 1 : 0;
    AssignString(CurrentDirectory, "");
    AssignString(ChosenDirectory, "");
    MainDialog = DialogRecord{};
    DefineMainDialog();
    ShowDialogModeless(&MainDialog, nullptr);
}

MainDialogSession::~MainDialogSession() {
    if (MainDialog.Window != nullptr && IsWindow(MainDialog.Window)) DestroyWindow(MainDialog.Window);
    MainDialog.Window = nullptr;
}

HWND MainDialogSession::FileList() const { return GetDlgItem(MainDialog.Window, ID_FILELIST); }

int32_t MainDialogSession::RowCount() const {
    return static_cast<int32_t>(SendMessageA(FileList(), LVM_GETITEMCOUNT, 0, 0));
}

std::string MainDialogSession::CellText(int32_t row, int32_t column) const {
    char text[1024] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(FileList(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool MainDialogSession::RowTicked(int32_t row) const {
    return (SendMessageA(FileList(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == 0x2000;
}

int32_t MainDialogSession::ColumnWidth(int32_t column) const {
    return static_cast<int32_t>(SendMessageA(FileList(), LVM_GETCOLUMNWIDTH, column, 0));
}

std::string MainDialogSession::SummaryLine() const {
    char text[512] = {};
    GetDlgItemTextA(MainDialog.Window, ID_SUMMARY, text, sizeof text);
    return text;
}

std::vector<std::string> MainDialogSession::HistoryEntries() const {
    HWND combo = GetDlgItem(MainDialog.Window, ID_HISTORY);
    std::vector<std::string> entries;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; i++) {
        char text[512] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

int32_t MainDialogSession::HistorySelection() const {
    return static_cast<int32_t>(SendDlgItemMessageA(MainDialog.Window, ID_HISTORY, CB_GETCURSEL, 0, 0));
}

bool MainDialogSession::OptionChecked() const {
    return SendDlgItemMessageA(MainDialog.Window, ID_SUBDIRS, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainDialogSession::Scan(const std::string& directory, bool subdirectories) {
    SendDlgItemMessageA(MainDialog.Window, ID_SUBDIRS, BM_SETCHECK, subdirectories ? BST_CHECKED : BST_UNCHECKED, 0);
    AssignString(CurrentDirectory, directory.c_str());
    RefreshFileList();
}

static std::vector<MessageBoxAnswerer::Seen> SeenBoxes;

static BOOL CALLBACK AnswerOneBox(HWND window, LPARAM) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    // The box's own Static controls hold its text; the message text is the longest of them.
    MessageBoxAnswerer::Seen seen;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    seen.Caption = caption;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char childClass[32] = {};
        GetClassNameA(child, childClass, sizeof childClass);
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        if (lstrcmpiA(childClass, "Static") == 0 && strlen(text) > seen.Text.size()) seen.Text = text;
    }
    SeenBoxes.push_back(seen);
    // Hidden at once so that the next timer tick does not see the same box again.
    ShowWindow(window, SW_HIDE);
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

static void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerOneBox, 0);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    SeenBoxes.clear();
    timer_ = SetTimer(nullptr, 0, 20, AnswerBoxes);
}

MessageBoxAnswerer::~MessageBoxAnswerer() { KillTimer(nullptr, timer_); }

const std::vector<MessageBoxAnswerer::Seen>& MessageBoxAnswerer::Boxes() const { return SeenBoxes; }

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0) bytes.append(chunk, count);
    CloseHandle(file);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

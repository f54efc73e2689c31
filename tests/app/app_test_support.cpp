// Helpers for the application's tests (see app_test_support.h).
#include "app_test_support.h"

#include <stdio.h>

// Seeds the application's globals that DefineMainDialog and the scan read, with settingsFound
// stored as 1 or 0, and then shows the dialog modelessly without a parent so that tests can query
// its controls directly.
MainDialogSession::MainDialogSession(const std::string& settingsPath, bool settingsFound) {
    AssignString(NoDirectoryText, "No Directory selected");
    AssignString(SettingsPath, settingsPath.c_str());
    SettingsFileFound = settingsFound ? 1 : 0;
    AssignString(CurrentDirectory, "");
    AssignString(ChosenDirectory, "");
    // A value-initialised record keeps fields from an earlier session out of DefineMainDialog.
    MainDialog = DialogRecord{};
    DefineMainDialog();
    ShowDialogModeless(&MainDialog, nullptr);
}

MainDialogSession::~MainDialogSession() {
    // The dialog may already be gone, so IsWindow is checked first; the handle is then cleared
    // either way so that a later session starts from null.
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
    // The text, up to 1023 characters plus the terminator, lands in the zeroed buffer; a row the
    // list does not fill leaves it empty, giving "".
    SendMessageA(FileList(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool MainDialogSession::RowTicked(int32_t row) const {
    // A list view keeps the state image index in state bits 12 to 15, and 0x2000 is index 2, which
    // is the ticked box's image.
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
    // CB_GETCOUNT gives -1 on failure, so the loop then reads nothing.
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; i++) {
        char text[512] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

int32_t MainDialogSession::HistorySelection() const {
    // -1 (CB_ERR) means no history entry is selected.
    return static_cast<int32_t>(SendDlgItemMessageA(MainDialog.Window, ID_HISTORY, CB_GETCURSEL, 0, 0));
}

bool MainDialogSession::OptionChecked() const {
    return SendDlgItemMessageA(MainDialog.Window, ID_SUBDIRS, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainDialogSession::Scan(const std::string& directory, bool subdirectories) {
    // The option and the directory are both set first because RefreshFileList runs last, as the
    // refresh command's final step.
    SendDlgItemMessageA(MainDialog.Window, ID_SUBDIRS, BM_SETCHECK, subdirectories ? BST_CHECKED : BST_UNCHECKED, 0);
    AssignString(CurrentDirectory, directory.c_str());
    RefreshFileList();
}

// This is shared by the timer callback and Boxes(); each MessageBoxAnswerer clears it, so only one
// should live at a time.
static std::vector<MessageBoxAnswerer::Seen> SeenBoxes;

static BOOL CALLBACK AnswerOneBox(HWND window, LPARAM) {
    if (!HasClassName(window, SYSTEM_DIALOG_CLASS) || !IsWindowVisible(window)) return TRUE;
    // The box's own Static controls hold its text; the message text is the longest of them.
    MessageBoxAnswerer::Seen seen;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    seen.Caption = caption;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[512] = {};
        GetWindowTextA(child, text, sizeof text);
        if (HasClassName(child, WC_STATICA) && strlen(text) > seen.Text.size()) seen.Text = text;
    }
    SeenBoxes.push_back(seen);
    // Hidden at once so that the next timer tick does not see the same box again.
    ShowWindow(window, SW_HIDE);
    // The OK command is posted, not sent, so the box closes from its own message loop after the
    // enumeration returns.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

static void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerOneBox, 0);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    SeenBoxes.clear();
    // A timer without a window calls AnswerBoxes whenever this thread dispatches messages,
    // including inside a message box's modal loop, about every 20 ms.
    timer_ = SetTimer(nullptr, 0, 20, AnswerBoxes);
}

MessageBoxAnswerer::~MessageBoxAnswerer() { KillTimer(nullptr, timer_); }

const std::vector<MessageBoxAnswerer::Seen>& MessageBoxAnswerer::Boxes() const { return SeenBoxes; }

void ExpectFittedColumns(const MainDialogSession& session) {
    int32_t scanned[FILE_LIST_COLUMNS];
    int32_t fitted[FILE_LIST_COLUMNS];
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++) {
        scanned[column] = session.ColumnWidth(column);
        SendMessageA(session.FileList(), LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
        fitted[column] = session.ColumnWidth(column);
    }
    RECT rows = {};
    GetClientRect(session.FileList(), &rows);
    EXPECT_EQ(fitted[0], scanned[0]) << "File";
    EXPECT_EQ(fitted[2], scanned[2]) << "File Size";
    // GetClientRect's left is 0, so right is the rows' width. For example, fitted widths
    // 100+200+80 = 380 against a width of 300 take the else branch, so the scanned widths must sum
    // to 300 with Directory below 200.
    if (fitted[0] + fitted[1] + fitted[2] <= rows.right) {
        EXPECT_EQ(fitted[1], scanned[1]) << "Directory";
    } else {
        EXPECT_EQ(rows.right, scanned[0] + scanned[1] + scanned[2]) << "File Size ends at the rows' right edge";
        EXPECT_LT(scanned[1], fitted[1]) << "Directory";
    }
}

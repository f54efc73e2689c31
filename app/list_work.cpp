// Working with the file list: sorting by a column heading, the ticked rows' totals in the summary, the list's
// context menu and its keys (Space ticks the selected rows, Ctrl+A selects them all).
#include "vara_zurured.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string.h>

#include <algorithm>
#include <numeric>

namespace {

// The column the rows are sorted by (-1: the order found) and its direction
int32_t SortColumn = -1;
bool SortDescending = false;

// Whether the user has changed a tick since the list was made
bool UserChangedTicks = false;

HWND FileListWindow() { return GetDlgItem(MainDialog.Window, ID_FILELIST); }

// The system's sort key of a text (the user's locale, case ignored): comparing keys byte by byte gives the order
// CompareStringW gives, at a fraction of its cost on many rows.
std::string SortKey(const std::wstring& text) {
    int size = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.c_str(), -1, nullptr, 0);
    if (size <= 0) return std::string();
    std::string key(static_cast<size_t>(size), '\0');
    LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text.c_str(), -1,
                 reinterpret_cast<LPWSTR>(&key[0]), size);
    return key;
}

// Ranks every found file by one column: the size as a number, the name and directory by the text the list shows
// for them in the system's order (a folder's key made once for all its files); equal keys keep the order found.
// Returns each file's rank, by the file's number.
std::vector<int32_t> RankFoundFiles(int32_t column) {
    size_t fileCount = FoundFiles.size();
    std::vector<int32_t> order(fileCount);
    std::iota(order.begin(), order.end(), 0);
    if (column == 2) {
        std::stable_sort(order.begin(), order.end(),
                         [](int32_t a, int32_t b) { return FoundFiles[a].Size < FoundFiles[b].Size; });
    } else {
        std::vector<std::string> keys(fileCount);
        std::vector<std::string> folderKeys(column == 1 ? FoundFolders.size() : 0);
        for (size_t index = 0; index < fileCount; index++) {
            const ListedFile& file = FoundFiles[index];
            if (column == 0) {
                keys[index] = SortKey(file.Name);
            } else if (file.Folder < FoundFolders.size()) {
                std::string& folderKey = folderKeys[file.Folder];
                if (folderKey.empty()) folderKey = SortKey(FoundFolders[file.Folder].Text);
                keys[index] = folderKey;
            }
        }
        std::stable_sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    }
    std::vector<int32_t> ranks(fileCount, 0);
    for (size_t rank = 0; rank < fileCount; rank++) ranks[order[rank]] = static_cast<int32_t>(rank);
    return ranks;
}

// The rows with a state (selected, focused), in list order.
std::vector<int32_t> RowsWithState(HWND fileList, UINT which) {
    std::vector<int32_t> rows;
    for (int32_t row = -1; (row = static_cast<int32_t>(SendMessageW(fileList, LVM_GETNEXTITEM, row, which))) >= 0;)
        rows.push_back(row);
    return rows;
}

// Gives rows a list-view state (selected, focused) after they moved: from the rows that had it before to where those
// rows went (moved[old row] is its new row).
void MoveRowState(HWND fileList, UINT state, const std::vector<int32_t>& before, const std::vector<int32_t>& moved) {
    if (before.empty() || before.size() == moved.size()) return;
    LVITEMW item = {};
    item.stateMask = state;
    SendMessageW(fileList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = state;
    for (int32_t row : before) SendMessageW(fileList, LVM_SETITEMSTATE, moved[row], reinterpret_cast<LPARAM>(&item));
}

// Sorts the rows by their files' ranks, up or down; the selected and the focused rows stay with their files.
void SortRows(HWND fileList, const std::vector<int32_t>& ranks, bool descending) {
    int32_t rows = RecordedRowCount();
    std::vector<int32_t> order(static_cast<size_t>(rows));
    std::vector<int32_t> rowRanks(order.size());
    for (int32_t row = 0; row < rows; row++) {
        order[row] = row;
        const ListedFile* file = FileOfRow(row);
        rowRanks[row] = file != nullptr ? ranks[file - FoundFiles.data()] : -1;
    }
    std::sort(order.begin(), order.end(), [&rowRanks, descending](int32_t a, int32_t b) {
        return descending ? rowRanks[a] > rowRanks[b] : rowRanks[a] < rowRanks[b];
    });
    std::vector<int32_t> selected = RowsWithState(fileList, LVNI_SELECTED);
    std::vector<int32_t> focused = RowsWithState(fileList, LVNI_FOCUSED);
    ReorderRows(order);
    std::vector<int32_t> moved(order.size());
    for (size_t row = 0; row < order.size(); row++) moved[order[row]] = static_cast<int32_t>(row);
    MoveRowState(fileList, LVIS_SELECTED, selected, moved);
    MoveRowState(fileList, LVIS_FOCUSED, focused, moved);
    InvalidateRect(fileList, nullptr, FALSE);
}

// Shows the sort direction on the sorted column's heading and clears it from the others.
void ShowSortHeadings(HWND fileList) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(fileList, LVM_GETHEADER, 0, 0));
    if (header == nullptr) return;
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++) {
        HDITEMW heading = {};
        heading.mask = HDI_FORMAT;
        if (!SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&heading))) continue;
        heading.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == SortColumn) heading.fmt |= SortDescending ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&heading));
    }
}

// Sorts the rows by a column; a second click on the sorted column reverses the order. Every row keeps its file.
void SortByColumn(int32_t column) {
    if (column < 0 || column >= FILE_LIST_COLUMNS) return;
    SortDescending = column == SortColumn ? !SortDescending : false;
    SortColumn = column;
    HWND fileList = FileListWindow();
    HCURSOR before = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SortRows(fileList, RankFoundFiles(column), SortDescending);
    ShowSortHeadings(fileList);
    SetCursor(before);
}

// The summary with the ticked rows' totals once the user has changed a tick; as the scan leaves it before.
void ShowTickedTotals() {
    if (!UserChangedTicks) return;
    char* summary = TickedSummaryText(RowCount(), TotalBytes, TickedRowCount(), TickedRowBytes());
    SetControlText(&MainDialog, ID_SUMMARY, summary);
    MemFree(summary);
}

// The rows selected, in list order.
std::vector<int32_t> SelectedRows(HWND fileList) { return RowsWithState(fileList, LVNI_SELECTED); }

// Ticks (or unticks) every selected row.
void TickSelectedRows(HWND fileList, int32_t ticked) {
    for (int32_t row : SelectedRows(fileList)) SetRowTicked(fileList, row, ticked);
}

// The row that has the focus, or -1.
int32_t FocusedRow(HWND fileList) {
    return static_cast<int32_t>(SendMessageW(fileList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// Space: the selected rows take, as one, the opposite of the focused row's tick; a focused row that is not selected
// keeps its own. (The list view keeps no tick to flip for itself.)
void SpaceTicksSelectedRows(HWND fileList) {
    int32_t focused = FocusedRow(fileList);
    int32_t ticked = focused >= 0 && IsRowTicked(fileList, focused) ? 0 : 1;
    for (int32_t row : SelectedRows(fileList)) SetRowTicked(fileList, row, ticked);
}

// Selects every row.
void SelectAllRows(HWND fileList) {
    LVITEMW item = {};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    SendMessageW(fileList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

// The keys of the list: Space ticks the selected rows, Ctrl+A selects them all.
void ListKeyDown(const NMLVKEYDOWN& key) {
    HWND fileList = key.hdr.hwndFrom;
    if (key.wVKey == VK_SPACE) {
        SpaceTicksSelectedRows(fileList);
        UserTicksDone();
    } else if (key.wVKey == 'A' && GetKeyState(VK_CONTROL) < 0) {
        SelectAllRows(fileList);
    }
}

// Opens the focused row's folder in the system's file manager.
void OpenContainingFolder(HWND fileList) {
    std::wstring folder = FolderOfRow(FocusedRow(fileList));
    if (!folder.empty()) ShellExecuteW(MainDialog.Window, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// The summary with the ticked rows: " N Files found, using T Bytes; K ticked, holding B Bytes".
char* TickedSummaryText(int32_t fileCount, int64_t totalBytes, int32_t tickedRows, int64_t tickedBytes) {
    char* summary = SummaryText(fileCount, totalBytes);
    char* count = GroupedNumberText(tickedRows);
    char* bytes = GroupedNumberText(tickedBytes);
    char* line = ConcatStrings({summary, "; ", count, " ticked, holding ", bytes, " Bytes"});
    for (char* part : {bytes, count, summary}) MemFree(part);
    return line;
}

// The folder of a row's file in its plain form (no "\\?\" prefix), for the file manager; empty for no row.
std::wstring FolderOfRow(int32_t row) {
    const ListedFile* file = FileOfRow(row);
    if (file == nullptr || file->Folder >= FoundFolders.size()) return std::wstring();
    return PlainFormOf(FoundFolders[file->Folder].LiteralPath);
}

// A new list: no ticked totals in the summary until the user changes a tick.
void ForgetTickedTotals() { UserChangedTicks = false; }

// After the user changed ticks (a click, a menu command, Space): the summary shows the ticked totals from now on.
void UserTicksDone() {
    UserChangedTicks = true;
    ShowTickedTotals();
}

// A new scan: the rows come in the order found, the headings plain.
void ForgetSortOrder() {
    SortColumn = -1;
    SortDescending = false;
    HWND fileList = FileListWindow();
    if (fileList != nullptr) ShowSortHeadings(fileList);
}

// Whether the summary shows the ticked totals (the user has changed a tick since the list was made).
bool TickedTotalsShown() { return UserChangedTicks; }

// A notification of the file list: a heading click and the keys act only when no long work runs. (Tick changes
// never come as notifications: the list's subclass gives them to the row record.)
void FileListNotification(int32_t notifyCode, LPARAM details) {
    if (details == 0 || LongWorkRunning()) return;
    UINT code = static_cast<UINT>(notifyCode);
    if (code == LVN_COLUMNCLICK) SortByColumn(reinterpret_cast<const NMLISTVIEW*>(details)->iSubItem);
    if (code == LVN_KEYDOWN) ListKeyDown(*reinterpret_cast<const NMLVKEYDOWN*>(details));
}

namespace {

// Runs one command of the list's context menu on the list; false for an id that is not one of them.
bool RunTickCommand(HWND fileList, int32_t menuId) {
    switch (menuId) {
    case ID_MENU_TICK_ALL:
    case ID_MENU_UNTICK_ALL:
        SetRowTicked(fileList, -1, menuId == ID_MENU_TICK_ALL ? 1 : 0);
        break;
    case ID_MENU_INVERT_TICKS:
        InvertRowTicks(fileList);
        break;
    case ID_MENU_TICK_SELECTED:
    case ID_MENU_UNTICK_SELECTED:
        TickSelectedRows(fileList, menuId == ID_MENU_TICK_SELECTED ? 1 : 0);
        break;
    case ID_MENU_SELECT_ALL:
        SelectAllRows(fileList);
        return true;
    case ID_MENU_OPEN_FOLDER:
        OpenContainingFolder(fileList);
        return true;
    default:
        return false;
    }
    UserTicksDone();
    return true;
}

}  // namespace

// Runs a command of the list's context menu; false for an id that is not one of them.
bool RunFileListCommand(int32_t menuId) {
    HWND fileList = FileListWindow();
    if (fileList == nullptr) return false;
    // The list is painted once when the command ends, not once per row it changes.
    SendMessageW(fileList, WM_SETREDRAW, FALSE, 0);
    bool known = RunTickCommand(fileList, menuId);
    SendMessageW(fileList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(fileList, nullptr, TRUE);
    return known;
}

// Shows the list's context menu at a screen point (or below the focused row when opened from the keyboard); the
// pick comes back to the dialog as a menu command.
void ShowFileListMenu(int32_t screenX, int32_t screenY) {
    HWND fileList = FileListWindow();
    if (fileList == nullptr) return;
    POINT at = {screenX, screenY};
    if (screenX == -1 && screenY == -1) {
        RECT rowRect = {LVIR_BOUNDS, 0, 0, 0};
        int32_t focused = FocusedRow(fileList);
        if (focused < 0 || !SendMessageW(fileList, LVM_GETITEMRECT, focused, reinterpret_cast<LPARAM>(&rowRect)))
            rowRect = RECT{0, 0, 0, 0};
        at = POINT{rowRect.left, rowRect.bottom};
        ClientToScreen(fileList, &at);
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return;
    static const struct {
        int32_t Id;
        const wchar_t* Text;
    } ITEMS[] = {{ID_MENU_TICK_ALL, L"Tick All"},
                 {ID_MENU_UNTICK_ALL, L"Untick All"},
                 {ID_MENU_INVERT_TICKS, L"Invert Ticks"},
                 {ID_MENU_TICK_SELECTED, L"Tick Selected"},
                 {ID_MENU_UNTICK_SELECTED, L"Untick Selected"},
                 {ID_MENU_SELECT_ALL, L"Select All"}};
    for (const auto& item : ITEMS) AppendMenuW(menu, MF_STRING, item.Id, item.Text);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    UINT openFlags = MF_STRING | (FocusedRow(fileList) >= 0 ? 0 : MF_GRAYED);
    AppendMenuW(menu, openFlags, ID_MENU_OPEN_FOLDER, L"Open Containing Folder");
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, MainDialog.Window, nullptr);
    DestroyMenu(menu);
}

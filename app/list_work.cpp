// Working with the file list: sorting by a column heading, the ticked rows' totals in the summary, the list's
// context menu and its keys (Space ticks the selected rows, Ctrl+A selects them all).
#include "vara_zurured.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr UINT ROW_TICKED = INDEXTOSTATEIMAGEMASK(2);
// Posted to the dialog after Space: puts the ticks right after the list view's own toggle of the focused row
constexpr UINT SPACE_TICKS_SETTLE = WM_APP + 1;

// The column the rows are sorted by (-1: the order found) and its direction
int32_t SortColumn = -1;
bool SortDescending = false;

// The ticked rows, kept as each tick changes; whether the user has changed a tick since the list was made
int32_t TickedRows = 0;
int64_t TickedBytes = 0;
bool UserChangedTicks = false;

// What Space asked for: the ticks the selected rows take, and the focused row with the tick it had before
int32_t SpaceTicked = 0;
int32_t SpaceFocusedRow = -1;
int32_t SpaceFocusedTicked = 0;
// The rows selected when Space came (the list view may select the focused row by itself afterwards)
std::vector<int32_t> SpaceSelectedRows;

// Each found file's rank in the sort in hand (by the file's number), read by the comparison LVM_SORTITEMS calls
std::vector<int32_t> SortRanks;

HWND FileListWindow() { return GetDlgItem(MainDialog.Window, ID_FILELIST); }

// The found file a row refers to; null for a row the scan did not make.
const ListedFile* RowFile(LPARAM parameter) {
    if (parameter <= 0 || static_cast<size_t>(parameter) > FoundFiles.size()) return nullptr;
    return &FoundFiles[parameter - 1];
}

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
void RankFoundFiles(int32_t column) {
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
    SortRanks.assign(fileCount, 0);
    for (size_t rank = 0; rank < fileCount; rank++) SortRanks[order[rank]] = static_cast<int32_t>(rank);
}

// LVM_SORTITEMS's comparison of two rows by their files' ranks; the third value says whether the order is reversed.
int CALLBACK CompareRanks(LPARAM first, LPARAM second, LPARAM descending) {
    int32_t firstRank = RowFile(first) != nullptr ? SortRanks[first - 1] : -1;
    int32_t secondRank = RowFile(second) != nullptr ? SortRanks[second - 1] : -1;
    int result = firstRank < secondRank ? -1 : (firstRank > secondRank ? 1 : 0);
    return descending != 0 ? -result : result;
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
    RankFoundFiles(column);
    SendMessageW(fileList, LVM_SORTITEMS, SortDescending ? 1 : 0, reinterpret_cast<LPARAM>(CompareRanks));
    SortRanks.clear();
    SortRanks.shrink_to_fit();
    ShowSortHeadings(fileList);
    SetCursor(before);
}

// The summary with the ticked rows' totals once the user has changed a tick; as the scan leaves it before.
void ShowTickedTotals() {
    if (!UserChangedTicks) return;
    char* summary = TickedSummaryText(RowCount(), TotalBytes, TickedRows, TickedBytes);
    SetControlText(&MainDialog, ID_SUMMARY, summary);
    MemFree(summary);
}

// Counts the ticked rows and their bytes afresh (after a change the list reports for all rows at once).
void RecountTicks(HWND fileList) {
    TickedRows = 0;
    TickedBytes = 0;
    int32_t rows = static_cast<int32_t>(SendMessageW(fileList, LVM_GETITEMCOUNT, 0, 0));
    for (int32_t row = 0; row < rows; row++) {
        const ListedFile* file = nullptr;
        if (!IsRowTicked(fileList, row, &file)) continue;
        TickedRows++;
        if (file != nullptr) TickedBytes += file->Size;
    }
}

// Keeps the ticked totals as a row's tick changes; a change the user made shows them in the summary.
void NoteItemChanged(const NMLISTVIEW& change) {
    if ((change.uChanged & LVIF_STATE) == 0) return;
    if (((change.uOldState ^ change.uNewState) & LVIS_STATEIMAGEMASK) == 0) return;
    if (change.iItem < 0) {
        RecountTicks(change.hdr.hwndFrom);
    } else {
        bool wasTicked = (change.uOldState & LVIS_STATEIMAGEMASK) == ROW_TICKED;
        bool isTicked = (change.uNewState & LVIS_STATEIMAGEMASK) == ROW_TICKED;
        if (wasTicked == isTicked) return;
        const ListedFile* file = RowFile(change.lParam);
        int64_t size = file != nullptr ? file->Size : 0;
        TickedRows += isTicked ? 1 : -1;
        TickedBytes += isTicked ? size : -size;
    }
    if (ProgramSetsTicks()) return;
    UserChangedTicks = true;
    ShowTickedTotals();
}

// After the program itself ticked rows for the user (a menu command, Space): the totals show once.
void UserTicksDone() {
    UserChangedTicks = true;
    ShowTickedTotals();
}

// The rows selected, in list order.
std::vector<int32_t> SelectedRows(HWND fileList) {
    std::vector<int32_t> rows;
    for (int32_t row = -1;
         (row = static_cast<int32_t>(SendMessageW(fileList, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;)
        rows.push_back(row);
    return rows;
}

// Ticks (or unticks) every selected row.
void TickSelectedRows(HWND fileList, int32_t ticked) {
    for (int32_t row : SelectedRows(fileList)) SetRowTicked(fileList, row, ticked);
}

// Flips the tick of every row.
void InvertTicks(HWND fileList) {
    int32_t rows = static_cast<int32_t>(SendMessageW(fileList, LVM_GETITEMCOUNT, 0, 0));
    for (int32_t row = 0; row < rows; row++) SetRowTicked(fileList, row, IsRowTicked(fileList, row) ? 0 : 1);
}

// The row that has the focus, or -1.
int32_t FocusedRow(HWND fileList) {
    return static_cast<int32_t>(SendMessageW(fileList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// Space: the selected rows take, as one, the opposite of the focused row's tick. The list view then flips the
// focused row itself; SPACE_TICKS_SETTLE, posted here, settles every tick after that.
void SpaceTicksSelectedRows(HWND fileList) {
    SpaceFocusedRow = FocusedRow(fileList);
    SpaceFocusedTicked = SpaceFocusedRow >= 0 ? IsRowTicked(fileList, SpaceFocusedRow) : 0;
    SpaceTicked = SpaceFocusedTicked != 0 ? 0 : 1;
    SpaceSelectedRows = SelectedRows(fileList);
    for (int32_t row : SpaceSelectedRows) SetRowTicked(fileList, row, SpaceTicked);
    PostMessageW(MainDialog.Window, SPACE_TICKS_SETTLE, 0, 0);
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
    std::wstring folder = FolderOfRow(fileList, FocusedRow(fileList));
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
std::wstring FolderOfRow(HWND fileList, int32_t row) {
    if (row < 0) return std::wstring();
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(fileList, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return std::wstring();
    const ListedFile* file = RowFile(item.lParam);
    if (file == nullptr || file->Folder >= FoundFolders.size()) return std::wstring();
    return PlainFormOf(FoundFolders[file->Folder].LiteralPath);
}

// A new list: no ticked totals in the summary until the user changes a tick.
void ForgetTickedTotals() {
    TickedRows = 0;
    TickedBytes = 0;
    UserChangedTicks = false;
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

// A notification of the file list: tick changes are counted even while long work runs; a heading click and the
// keys act only when none runs.
void FileListNotification(int32_t notifyCode, LPARAM details) {
    if (details == 0) return;
    UINT code = static_cast<UINT>(notifyCode);
    if (code == LVN_ITEMCHANGED) {
        NoteItemChanged(*reinterpret_cast<const NMLISTVIEW*>(details));
        return;
    }
    if (LongWorkRunning()) return;
    if (code == LVN_COLUMNCLICK) SortByColumn(reinterpret_cast<const NMLISTVIEW*>(details)->iSubItem);
    if (code == LVN_KEYDOWN) ListKeyDown(*reinterpret_cast<const NMLVKEYDOWN*>(details));
}

// After Space: the rows selected when it came hold the tick Space gave them, and a focused row that was not
// selected keeps its own, whatever the list view did with the key.
void SettleSpaceTicks() {
    HWND fileList = FileListWindow();
    if (fileList == nullptr || LongWorkRunning()) return;
    for (int32_t row : SpaceSelectedRows) SetRowTicked(fileList, row, SpaceTicked);
    bool focusedSelected =
        std::find(SpaceSelectedRows.begin(), SpaceSelectedRows.end(), SpaceFocusedRow) != SpaceSelectedRows.end();
    if (SpaceFocusedRow >= 0 && !focusedSelected) SetRowTicked(fileList, SpaceFocusedRow, SpaceFocusedTicked);
    SpaceFocusedRow = -1;
    SpaceSelectedRows.clear();
    UserTicksDone();
}

// Whether a message is the one Space posts to settle the ticks.
bool IsSpaceSettleMessage(uint32_t message) { return message == SPACE_TICKS_SETTLE; }

namespace {

// Runs one command of the list's context menu on the list; false for an id that is not one of them.
bool RunTickCommand(HWND fileList, int32_t menuId) {
    switch (menuId) {
    case ID_MENU_TICK_ALL:
    case ID_MENU_UNTICK_ALL:
        SetRowTicked(fileList, -1, menuId == ID_MENU_TICK_ALL ? 1 : 0);
        break;
    case ID_MENU_INVERT_TICKS:
        InvertTicks(fileList);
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

// The file list's rows and ticks as the program keeps them. The list view is a virtual list: it holds only the
// number of rows and asks for whatever it shows. Each row refers to a found file by number and each found file
// keeps its tick here, with the ticked rows' totals. (A list view that holds a hundred thousand rows itself leaves
// well over a hundred megabytes behind in the heap as it grows under Wine; a virtual one holds next to nothing.)
//
// The list view's window is subclassed, so that every way a tick can change goes through the record here: the
// program's own SetRowTicked, a click on a check box, and LVM_SETITEMSTATE or LVM_SETITEM sent by this or another
// program; and every way a tick is read answers from it: LVM_GETITEMSTATE, LVM_GETITEM and the list's painting.
#include "vara_zurured.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// Check-box states of a row: state images 1 (empty box) and 2 (ticked box)
constexpr UINT ROW_UNTICKED = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT ROW_TICKED = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT_PTR FILE_LIST_SUBCLASS = 1;

// Each row's file, by its number in FoundFiles
std::vector<uint32_t> RowFiles;
// Each found file's tick, by the same number
std::vector<bool> FileTicks;
// The ticked rows and the bytes their files hold, kept as each tick changes
int32_t TickedCount = 0;
int64_t TickedByteCount = 0;

void SetFileTick(uint32_t file, bool ticked) {
    if (file >= FileTicks.size() || FileTicks[file] == ticked) return;
    FileTicks[file] = ticked;
    int64_t size = FoundFiles[file].Size;
    TickedCount += ticked ? 1 : -1;
    TickedByteCount += ticked ? size : -size;
}

bool RowExists(int32_t row) { return row >= 0 && static_cast<size_t>(row) < RowFiles.size(); }

bool RowTicked(int32_t row) { return RowExists(row) && FileTicks[RowFiles[row]]; }

// Sets one row's tick, or every row's for row -1, and repaints what changed; false for a row that does not exist.
bool SetTicks(HWND fileList, int32_t row, bool ticked) {
    if (row == -1) {
        for (uint32_t file : RowFiles) SetFileTick(file, ticked);
        InvalidateRect(fileList, nullptr, FALSE);
        return true;
    }
    if (!RowExists(row)) return false;
    SetFileTick(RowFiles[row], ticked);
    SendMessageW(fileList, LVM_REDRAWITEMS, row, row);
    return true;
}

// A tick changed by a message or a click, not by the program: set it and show the ticked totals.
void UserSetsTicks(HWND fileList, int32_t row, bool ticked) {
    if (SetTicks(fileList, row, ticked)) UserTicksDone();
}

// LVM_SETITEM (ANSI or Unicode: the fields read are the same): the tick goes to the record, the rest to the list.
LRESULT SetItem(HWND window, UINT message, WPARAM wParam, LVITEMW* item) {
    if (item == nullptr || (item->mask & LVIF_STATE) == 0 || (item->stateMask & LVIS_STATEIMAGEMASK) == 0 ||
        item->iSubItem != 0)
        return DefSubclassProc(window, message, wParam, reinterpret_cast<LPARAM>(item));
    if (!RowExists(item->iItem)) return FALSE;
    UserSetsTicks(window, item->iItem, (item->state & LVIS_STATEIMAGEMASK) == ROW_TICKED);
    LVITEMW rest = *item;
    rest.stateMask &= ~LVIS_STATEIMAGEMASK;
    if (rest.stateMask == 0) rest.mask &= ~LVIF_STATE;
    if (rest.mask == 0) return TRUE;
    return DefSubclassProc(window, message, wParam, reinterpret_cast<LPARAM>(&rest));
}

// LVM_SETITEMSTATE: as LVM_SETITEM, for one row or every row (-1).
LRESULT SetItemState(HWND window, WPARAM wParam, LVITEMW* item) {
    int32_t row = static_cast<int32_t>(wParam);
    if (item == nullptr || (item->stateMask & LVIS_STATEIMAGEMASK) == 0)
        return DefSubclassProc(window, LVM_SETITEMSTATE, wParam, reinterpret_cast<LPARAM>(item));
    if (row != -1 && !RowExists(row)) return FALSE;
    UserSetsTicks(window, row, (item->state & LVIS_STATEIMAGEMASK) == ROW_TICKED);
    if ((item->stateMask & ~LVIS_STATEIMAGEMASK) == 0) return TRUE;
    LVITEMW rest = *item;
    rest.stateMask &= ~LVIS_STATEIMAGEMASK;
    return DefSubclassProc(window, LVM_SETITEMSTATE, wParam, reinterpret_cast<LPARAM>(&rest));
}

LRESULT CALLBACK FileListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case LVM_SETITEMSTATE:
        return SetItemState(window, wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMA:
    case LVM_SETITEMW:
        return SetItem(window, message, wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMSTATE: {
        UINT state = static_cast<UINT>(DefSubclassProc(window, message, wParam, lParam));
        if ((lParam & LVIS_STATEIMAGEMASK) == 0 || !RowExists(static_cast<int32_t>(wParam))) return state;
        return WithRowTick(state, static_cast<int32_t>(wParam)) & static_cast<UINT>(lParam);
    }
    case LVM_GETITEMA:
    case LVM_GETITEMW: {
        LRESULT found = DefSubclassProc(window, message, wParam, lParam);
        LVITEMW* item = reinterpret_cast<LVITEMW*>(lParam);
        if (found && item != nullptr && (item->mask & LVIF_STATE) && (item->stateMask & LVIS_STATEIMAGEMASK) &&
            RowExists(item->iItem))
            item->state = WithRowTick(item->state, item->iItem);
        return found;
    }
    case WM_LBUTTONDOWN: {
        // A click on a check box flips it (the list view keeps no tick to flip itself).
        LVHITTESTINFO hit = {};
        hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int32_t row = static_cast<int32_t>(SendMessageW(window, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (RowExists(row) && (hit.flags & LVHT_ONITEMSTATEICON) && !LongWorkRunning())
            UserSetsTicks(window, row, !RowTicked(row));
        break;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, FileListProcedure, FILE_LIST_SUBCLASS);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

// Makes the file list keep its ticks in the program's record: subclasses its window and has it ask for each row's
// check box when it paints.
void KeepTicksOfFileList(HWND fileList) {
    if (fileList == nullptr) return;
    SetWindowSubclass(fileList, FileListProcedure, FILE_LIST_SUBCLASS, 0);
    SendMessageW(fileList, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
}

// Adds a row for the last found file, not ticked, at the end of the record; the list shows it with the next
// ShowRecordedRows.
void AppendRowOfLastFile() {
    RowFiles.push_back(static_cast<uint32_t>(FoundFiles.size() - 1));
    FileTicks.resize(FoundFiles.size(), false);
}

// Gives the list as many rows as the record holds. Called when the scan shows its progress and when it ends, not
// for every row: Wine's list view takes about a fifth of a millisecond to take a new count.
void ShowRecordedRows(HWND fileList) {
    LRESULT shown = fileList != nullptr ? SendMessageW(fileList, LVM_GETITEMCOUNT, 0, 0) : 0;
    if (fileList != nullptr && shown != static_cast<LRESULT>(RowFiles.size()))
        SendMessageW(fileList, LVM_SETITEMCOUNT, RowFiles.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// Forgets every row and tick (the list's own rows are emptied by the caller).
void ForgetRows() {
    RowFiles.clear();
    FileTicks.clear();
    TickedCount = 0;
    TickedByteCount = 0;
}

// The number of rows the record holds.
int32_t RecordedRowCount() { return static_cast<int32_t>(RowFiles.size()); }

// The found file a row refers to; null for a row that does not exist.
const ListedFile* FileOfRow(int32_t row) { return RowExists(row) ? &FoundFiles[RowFiles[row]] : nullptr; }

// Puts the rows in a new order: order[k] is the row that becomes row k. Every row keeps its file and tick.
void ReorderRows(const std::vector<int32_t>& order) {
    std::vector<uint32_t> files(order.size());
    for (size_t row = 0; row < order.size(); row++) files[row] = RowFiles[order[row]];
    RowFiles.swap(files);
}

// The ticked rows and the bytes their files hold.
int32_t TickedRowCount() { return TickedCount; }
int64_t TickedRowBytes() { return TickedByteCount; }

// Sets (ticked not 0) or clears the check box of a row of the file list's window, of every row for row -1; returns
// 0. The program's own ticks do not count as the user's. Without a list there is no row to tick.
int32_t SetRowTicked(HWND fileList, int32_t row, int32_t ticked) {
    if (fileList != nullptr) SetTicks(fileList, row, ticked != 0);
    return 0;
}

// Flips the tick of every row and repaints the list once.
void InvertRowTicks(HWND fileList) {
    if (fileList == nullptr) return;
    for (uint32_t file : RowFiles) SetFileTick(file, !FileTicks[file]);
    InvalidateRect(fileList, nullptr, FALSE);
}

// Returns 1 when the row's check box is ticked, else 0 (also for a missing row or list). With identity, the found
// file a ticked row refers to goes there (null for an unticked row).
int32_t IsRowTicked(HWND fileList, int32_t row, const ListedFile** identity) {
    if (identity != nullptr) *identity = nullptr;
    if (fileList == nullptr || !RowTicked(row)) return 0;
    if (identity != nullptr) *identity = FileOfRow(row);
    return 1;
}

// The state bits a row reports, with its check box from the record (also for the list's request when it paints).
UINT WithRowTick(UINT state, int32_t row) {
    return (state & ~LVIS_STATEIMAGEMASK) | (RowTicked(row) ? ROW_TICKED : ROW_UNTICKED);
}

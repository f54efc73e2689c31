// The file list: one ticked row per found file (name, directory, size), its check boxes, its columns and the
// texts of its size column and summary line.
#include "vara_zurured.h"

#include <commctrl.h>

namespace {

// Check-box states of a row: state images 1 (empty box) and 2 (ticked box)
constexpr UINT ROW_UNTICKED = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT ROW_TICKED = INDEXTOSTATEIMAGEMASK(2);
// Room for a size text ("###,###,###" and more digits for sizes beyond it)
constexpr int SIZE_TEXT_CAPACITY = 40;

// Writes the size column's text of a size, in wide characters.
void WriteSizeText(int64_t size, wchar_t (&text)[SIZE_TEXT_CAPACITY]) {
    char* sizeText = SizeText(size);
    MultiByteToWideChar(CP_ACP, 0, sizeText, -1, text, SIZE_TEXT_CAPACITY);
    text[SIZE_TEXT_CAPACITY - 1] = 0;
    MemFree(sizeText);
}

// Set while the program itself ticks rows, so that the changes the list reports are not taken for the user's
bool ProgramTicking = false;

// The text of one cell of the file list.
std::wstring CellText(HWND fileList, int32_t row, int32_t column) {
    wchar_t text[1024] = L"";
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = text;
    cell.cchTextMax = 1024;
    SendMessageW(fileList, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
    return text;
}

}  // namespace

// Returns the number of rows the scan has put in the file list.
int32_t RowCount() { return LastRowIndex + 1; }

// Gives every column of the file list the same width (LVSCW_AUTOSIZE fits each to its contents).
void SetFileListColumnWidths(int32_t width) {
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column), ArgInt(width));
}

// Sets (ticked not 0) or clears the check box of a row of the file list's window, of every row for row -1; returns
// 0. The caller looks the list up once, however many rows it works on.
int32_t SetRowTicked(HWND fileList, int32_t row, int32_t ticked) {
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.state = ticked != 0 ? ROW_TICKED : ROW_UNTICKED;
    item.stateMask = LVIS_STATEIMAGEMASK;
    ProgramTicking = true;
    if (fileList != nullptr) SendMessageA(fileList, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    ProgramTicking = false;
    return 0;
}

// Whether the program itself is ticking rows (SetRowTicked's message is running).
bool ProgramSetsTicks() { return ProgramTicking; }

// Returns 1 when the row's check box is ticked, else 0 (also for a missing row or list). With identity, the found
// file a ticked row refers to goes there (null for an unticked row or one the scan did not make): one message reads
// both, since the list view answers each message slowly when it holds thousands of rows.
int32_t IsRowTicked(HWND fileList, int32_t row, const ListedFile** identity) {
    if (identity != nullptr) *identity = nullptr;
    if (fileList == nullptr) return 0;
    LVITEMW item = {};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.iItem = row;
    if (!SendMessageW(fileList, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    if ((item.state & LVIS_STATEIMAGEMASK) != ROW_TICKED) return 0;
    bool known = item.lParam > 0 && static_cast<size_t>(item.lParam) <= FoundFiles.size();
    if (identity != nullptr && known) *identity = &FoundFiles[item.lParam - 1];
    return 1;
}

// The size column's text: the size under the picture "###,###,###" taken as a 64-bit integer.
char* SizeText(int64_t size) { return FormatPicture("%q###,###,###", size); }

// The summary line: " N Files found, using T Bytes" with the total grouped in thousands.
char* SummaryText(int32_t fileCount, int64_t totalBytes) {
    char* count = NumberToText(fileCount);
    char* total = GroupedNumberText(totalBytes);
    char* line = ConcatStrings({count, " Files found, using ", total, " Bytes"});
    for (char* part : {total, count}) MemFree(part);
    return line;
}

// The summary after a delete that left some ticked files: "N files deleted (T bytes); M left ticked: ..." with
// the left files counted by reason, in words a user understands.
char* DeleteReportText(int32_t deleted, int64_t deletedBytes, const int32_t (&outcomes)[DELETE_OUTCOMES]) {
    static const char* const REASONS[DELETE_OUTCOMES] = {"",
                                                         "changed since the search or reaching another file",
                                                         "in use by another program",
                                                         "read-only",
                                                         "access denied",
                                                         "already gone",
                                                         "named with characters Windows does not allow"};
    static_assert(DELETE_LEFT_UNNAMEABLE + 1 == DELETE_OUTCOMES, "a reason for every outcome");
    int32_t left = 0;
    for (int32_t outcome = DELETE_DONE + 1; outcome < DELETE_OUTCOMES; outcome++) left += outcomes[outcome];
    char* count = GroupedNumberText(deleted);
    char* bytes = GroupedNumberText(deletedBytes);
    char* leftCount = GroupedNumberText(left);
    char* text = ConcatStrings(
        {count, deleted == 1 ? " file deleted (" : " files deleted (", bytes, " bytes); ", leftCount, " left ticked:"});
    for (char* part : {leftCount, bytes, count}) MemFree(part);
    const char* separator = " ";
    for (int32_t outcome = DELETE_DONE + 1; outcome < DELETE_OUTCOMES; outcome++) {
        if (outcomes[outcome] == 0) continue;
        char* number = GroupedNumberText(outcomes[outcome]);
        char* longer = ConcatStrings({text, separator, number, " ", REASONS[outcome]});
        for (char* part : {number, text}) MemFree(part);
        text = longer;
        separator = ", ";
    }
    return text;
}

// Inserts the row of the last found file at the index; its texts are given when the list asks for them
// (AnswerCellText), kept once in the file's name and size and its folder's record: a copy in every row would hold
// most of a large list's memory. The row's parameter is the file's number, counted from 1.
void InsertRowOfLastFile(HWND fileList, int32_t index) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.lParam = static_cast<LPARAM>(FoundFiles.size());
    int row = static_cast<int>(SendMessageW(fileList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    LVITEMW cell = {};
    cell.pszText = LPSTR_TEXTCALLBACKW;
    for (cell.iSubItem = 1; cell.iSubItem < FILE_LIST_COLUMNS; cell.iSubItem++)
        SendMessageW(fileList, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
}

// Lists a row again for the file it referred to; the row is not counted again (the counters keep describing the
// scan).
void RelistRow(HWND fileList, ListedFile file) {
    FoundFiles.push_back(std::move(file));
    InsertRowOfLastFile(fileList, static_cast<int32_t>(FoundFiles.size()) - 1);
}

// Adds one found file to the list as a ticked row (name, directory, size) that refers to its exact identity;
// counts it. The size is the true 64-bit size the directory search delivered with the entry. The file itself is
// never opened, so the walk stays fast, a file another program holds open is measured too, and that program's
// opens never fail.
void AddCandidateFile(HWND fileList, const std::wstring& directoryText, ListedFile file) {
    int64_t size = file.Size;
    FoundFiles.push_back(std::move(file));
    const wchar_t* name = FoundFiles.back().Name.c_str();
    wchar_t wideSizeText[SIZE_TEXT_CAPACITY];
    WriteSizeText(size, wideSizeText);
    NoteRowTexts(name, directoryText, wideSizeText);
    TotalBytes += size;
    LastRowIndex++;
    // Rows go straight to the list's window, which asks for their texts in Unicode, so names outside the code page
    // are shown as they are and look-alikes stay apart.
    InsertRowOfLastFile(fileList, LastRowIndex);
}

// Answers the file list's request for the text of a cell the scan left to be asked for: the name and the size from
// the row's file, the directory's text from its folder's record.
void AnswerCellText(NMLVDISPINFOW* request) {
    LVITEMW& cell = request->item;
    if ((cell.mask & LVIF_TEXT) == 0 || cell.pszText == nullptr || cell.cchTextMax <= 0) return;
    cell.pszText[0] = 0;
    LVITEMW row = {};
    row.mask = LVIF_PARAM;
    row.iItem = cell.iItem;
    if (!SendMessageW(request->hdr.hwndFrom, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row))) return;
    if (row.lParam <= 0 || static_cast<size_t>(row.lParam) > FoundFiles.size()) return;
    const ListedFile& file = FoundFiles[row.lParam - 1];
    if (cell.iSubItem == 0) {
        lstrcpynW(cell.pszText, file.Name.c_str(), cell.cchTextMax);
    } else if (cell.iSubItem == 1 && file.Folder < FoundFolders.size()) {
        lstrcpynW(cell.pszText, FoundFolders[file.Folder].Text.c_str(), cell.cchTextMax);
    } else if (cell.iSubItem == 2) {
        wchar_t sizeText[SIZE_TEXT_CAPACITY];
        WriteSizeText(file.Size, sizeText);
        lstrcpynW(cell.pszText, sizeText, cell.cchTextMax);
    }
}

// Empties the file list's rows and forgets their files, keeping the folders and look-alikes they referred to for
// rows listed again.
void ClearRows() {
    SendControlMessage(ArgRecord(&MainDialog), LVM_DELETEALLITEMS, 0, ArgInt(0), ID_FILELIST);
    FoundFiles.clear();
    ForgetTickedTotals();
}

// Empties the file list and forgets the identities its rows referred to and the ticked totals.
void ClearFileList() {
    ClearRows();
    FoundFolders.clear();
    FoundLookAlikes.clear();
}

// Answers the list's request for a row's tip with the row's whole name and folder, which a narrow column cuts; 0.
int32_t FileInfoTip(NMLVGETINFOTIPW* tip) {
    if (tip == nullptr || tip->pszText == nullptr || tip->cchTextMax <= 0) return 0;
    std::wstring text =
        CellText(tip->hdr.hwndFrom, tip->iItem, 0) + L"\r\n" + CellText(tip->hdr.hwndFrom, tip->iItem, 1);
    lstrcpynW(tip->pszText, text.c_str(), tip->cchTextMax);
    return 0;
}

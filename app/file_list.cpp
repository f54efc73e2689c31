// The file list: one ticked row per found file (name, directory, size), its columns, the texts its cells show and
// the summary line.
#include "vara_zurured.h"

#include <commctrl.h>

namespace {

// Room for a size text ("###,###,###" and more digits for sizes beyond it)
constexpr int SIZE_TEXT_CAPACITY = 40;

// Writes the size column's text of a size, in wide characters.
void WriteSizeText(int64_t size, wchar_t (&text)[SIZE_TEXT_CAPACITY]) {
    char* sizeText = SizeText(size);
    MultiByteToWideChar(CP_ACP, 0, sizeText, -1, text, SIZE_TEXT_CAPACITY);
    text[SIZE_TEXT_CAPACITY - 1] = 0;
    MemFree(sizeText);
}

}  // namespace

// Returns the number of rows the scan has put in the file list.
int32_t RowCount() { return LastRowIndex + 1; }

// Gives every column of the file list the same width (LVSCW_AUTOSIZE fits each to its contents).
void SetFileListColumnWidths(int32_t width) {
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column), ArgInt(width));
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

// Lists a row again for the file it referred to; the row is not counted again (the counters keep describing the
// scan).
void RelistRow(ListedFile file) {
    FoundFiles.push_back(std::move(file));
    AppendRowOfLastFile();
}

// Adds one found file to the list as a ticked row (name, directory, size) that refers to its exact identity;
// counts it. The size is the true 64-bit size the directory search delivered with the entry. The file itself is
// never opened, so the walk stays fast, a file another program holds open is measured too, and that program's
// opens never fail.
void AddCandidateFile(const std::wstring& directoryText, ListedFile file) {
    int64_t size = file.Size;
    FoundFiles.push_back(std::move(file));
    const wchar_t* name = FoundFiles.back().Name.c_str();
    wchar_t wideSizeText[SIZE_TEXT_CAPACITY];
    WriteSizeText(size, wideSizeText);
    NoteRowTexts(name, directoryText, wideSizeText);
    TotalBytes += size;
    LastRowIndex++;
    // The list asks for a row's texts in Unicode when it shows them (AnswerCellText), so names outside the code
    // page are shown as they are and look-alikes stay apart; no copy of them is kept for the row.
    AppendRowOfLastFile();
}

// Answers the file list's request for what a cell shows: the name and the size from the row's file, the
// directory's text from its folder's record, and the row's check box from its tick.
void AnswerCellText(NMLVDISPINFOW* request) {
    LVITEMW& cell = request->item;
    if (cell.mask & LVIF_STATE) cell.state = WithRowTick(cell.state, cell.iItem);
    if ((cell.mask & LVIF_TEXT) == 0 || cell.pszText == nullptr || cell.cchTextMax <= 0) return;
    cell.pszText[0] = 0;
    const ListedFile* file = FileOfRow(cell.iItem);
    if (file == nullptr) return;
    if (cell.iSubItem == 0) {
        lstrcpynW(cell.pszText, file->Name.c_str(), cell.cchTextMax);
    } else if (cell.iSubItem == 1 && file->Folder < FoundFolders.size()) {
        lstrcpynW(cell.pszText, FoundFolders[file->Folder].Text.c_str(), cell.cchTextMax);
    } else if (cell.iSubItem == 2) {
        wchar_t sizeText[SIZE_TEXT_CAPACITY];
        WriteSizeText(file->Size, sizeText);
        lstrcpynW(cell.pszText, sizeText, cell.cchTextMax);
    }
}

// Answers the list's search for a row by its name (LVM_FINDITEM, and typing a name's first letters): the first row
// after the start row (from the first row for -1), wrapping round when asked, whose name equals the text or, for a
// partial search, begins with it, case ignored; -1 when none does.
int32_t FindRowByText(const NMLVFINDITEMW* request) {
    if (request == nullptr || (request->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || request->lvfi.psz == nullptr)
        return -1;
    int32_t rows = RecordedRowCount();
    bool wraps = (request->lvfi.flags & LVFI_WRAP) != 0;
    int32_t first = request->iStart < 0 ? 0 : request->iStart + 1;
    if (first >= rows) {
        if (!wraps) return -1;
        first = 0;
    }
    bool partial = (request->lvfi.flags & LVFI_PARTIAL) != 0;
    int length = lstrlenW(request->lvfi.psz);
    for (int32_t step = 0; step < (wraps ? rows : rows - first); step++) {
        int32_t row = (first + step) % rows;
        const std::wstring& name = FileOfRow(row)->Name;
        if (partial && name.size() < static_cast<size_t>(length)) continue;
        int compared = partial ? length : static_cast<int>(name.size());
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(), compared, request->lvfi.psz, length) ==
            CSTR_EQUAL)
            return row;
    }
    return -1;
}

// Empties the file list's rows and forgets their files, keeping the folders and look-alikes they referred to for
// rows listed again.
void ClearRows() {
    SendControlMessage(ArgRecord(&MainDialog), LVM_DELETEALLITEMS, 0, ArgInt(0), ID_FILELIST);
    ForgetRows();
    FoundFiles.clear();
    ForgetTickedTotals();
}

// Empties the file list and forgets the identities its rows referred to and the ticked totals.
void ClearFileList() {
    ClearRows();
    FoundFolders.clear();
    FoundLookAlikes.clear();
}

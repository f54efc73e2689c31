// The candidate-file scan: walks a directory (tree), lists every .A, .O and .AOUT file as a ticked row.
#include "vara_zurured.h"

#include <commctrl.h>
#include <string.h>

// Narrows the text from first to end to the part without blanks and tabs at either end.
template <typename Character> static void TrimBlanksAndTabs(const Character*& first, const Character*& end) {
    while (first < end && (*first == ' ' || *first == '\t')) first++;
    while (end > first && (end[-1] == ' ' || end[-1] == '\t')) end--;
}

// The last dot of the name part (after the last backslash) of the text from first to end; null when it has none.
template <typename Character> static const Character* ExtensionStart(const Character* first, const Character* end) {
    for (const Character* c = end; c > first && c[-1] != '\\'; c--)
        if (c[-1] == '.') return c - 1;
    return nullptr;
}

// Check-box states of a row: state images 1 (empty box) and 2 (ticked box)
static const UINT ROW_UNTICKED = INDEXTOSTATEIMAGEMASK(1);
static const UINT ROW_TICKED = INDEXTOSTATEIMAGEMASK(2);

// Returns the upper-case extension of a name, dot included, or the empty text; a new runtime string.
char* FileExtension(const char* name) {
    const char* first = name;
    const char* end = name + strlen(name);
    TrimBlanksAndTabs(first, end);
    // The name part is taken whole, never cut to a variable's length.
    const char* dot = ExtensionStart(first, end);
    if (dot == nullptr) return static_cast<char*>(MemAlloc(1));
    uint32_t length = static_cast<uint32_t>(end - dot);
    char* extension = static_cast<char*>(MemAlloc(length + 1));
    memcpy(extension, dot, length);
    extension[length] = 0;
    CharUpperA(extension);
    return extension;
}

// Splits a path at its last backslash into a name and a directory that keeps the backslash; returns 0.
int32_t SplitPath(const char* path, char* nameOut, char* directoryOut) {
    const char* first = path;
    const char* end = path + strlen(path);
    TrimBlanksAndTabs(first, end);
    const char* lastBackslash = nullptr;
    for (const char* c = end; c > first; c--) {
        if (c[-1] == '\\') {
            lastBackslash = c - 1;
            break;
        }
    }
    const char* nameStart = lastBackslash ? lastBackslash + 1 : first;
    int directoryLength = lastBackslash ? static_cast<int>(nameStart - first) : 0;
    int nameLength = static_cast<int>(end - nameStart);
    if (directoryLength > STRING_VARIABLE_LIMIT - 1) directoryLength = STRING_VARIABLE_LIMIT - 1;
    if (nameLength > STRING_VARIABLE_LIMIT - 1) nameLength = STRING_VARIABLE_LIMIT - 1;
    memcpy(directoryOut, first, directoryLength);
    directoryOut[directoryLength] = 0;
    memcpy(nameOut, nameStart, nameLength);
    nameOut[nameLength] = 0;
    return 0;
}

// Gives every column of the file list the same width (LVSCW_AUTOSIZE fits each to its contents).
void SetFileListColumnWidths(int32_t width) {
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(column), ArgInt(width),
                             ArgNone(), ArgNone());
}

// Sets or clears the check box of one row of a list-view window.
static void TickListRow(HWND listView, int32_t row, bool ticked) {
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.state = ticked ? ROW_TICKED : ROW_UNTICKED;
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageA(listView, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// The list view a dialog's control id names, as SendControlMessage finds it (id 0: the dialog's own window).
static HWND ListViewOf(DialogRecord* dialog, int32_t controlId) {
    if (dialog == nullptr || dialog->Window == nullptr) return nullptr;
    return controlId != 0 ? GetDlgItem(dialog->Window, controlId) : dialog->Window;
}

// Sets (ticked not 0) or clears the check box of one list-view row; returns 0.
int32_t SetRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row, int32_t ticked) {
    HWND listView = ListViewOf(dialog, controlId);
    if (listView != nullptr) TickListRow(listView, row, ticked != 0);
    return 0;
}

// Returns 1 when the check box of one list-view row is ticked, else 0.
int32_t IsRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row) {
    HWND listView = ListViewOf(dialog, controlId);
    if (listView == nullptr) return 0;
    LRESULT state = SendMessageA(listView, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    return (state & LVIS_STATEIMAGEMASK) == ROW_TICKED ? 1 : 0;
}

// The size column's text: the size under the picture "###,###,###" taken as a 64-bit integer.
char* SizeText(int64_t size) { return FormatPicture("%q###,###,###", size); }

// The summary line: " N Files found, using T Bytes" with the total grouped in thousands.
char* SummaryText(int32_t fileCount, int64_t totalBytes) {
    char* total = FormatPicture("%q###,###,###,###", totalBytes);
    char* totalText = TrimLeft(total);
    char* count = NumberToText(fileCount);
    char* line = ConcatStrings({count, " Files found, using ", totalText, " Bytes"});
    MemFree(count);
    MemFree(totalText);
    MemFree(total);
    return line;
}

// Tells whether a directory entry's name can be one part of a Windows path. A Linux name may hold a backslash
// ("a\\b.o"), and a path built from it names a different file ("a" then "b.o"): such an entry is reached by no path,
// so it is never listed, entered or acted on.
bool IsPathComponent(const wchar_t* name) {
    return name[0] != 0 && wcschr(name, L'\\') == nullptr && wcschr(name, L'/') == nullptr;
}

// Tells whether a file name (wide, as the directory holds it) ends in .A, .O or .AOUT in any letter case: the
// same rule as FileExtension, blanks and tabs at both ends ignored, only the part from the last dot counting. A
// name that cannot be one part of a path is never a candidate.
bool IsCandidateName(const wchar_t* name) {
    if (!IsPathComponent(name)) return false;
    const wchar_t* first = name;
    const wchar_t* end = name + wcslen(name);
    TrimBlanksAndTabs(first, end);
    const wchar_t* dot = ExtensionStart(first, end);
    if (dot == nullptr || end - dot > 5) return false;
    wchar_t extension[6] = {};
    memcpy(extension, dot, (end - dot) * sizeof(wchar_t));
    CharUpperW(extension);
    return lstrcmpW(extension, L".A") == 0 || lstrcmpW(extension, L".O") == 0 || lstrcmpW(extension, L".AOUT") == 0;
}

// The file list while a scan runs; looked up once per refresh rather than once per row.
static HWND ScanFileList = nullptr;

// Adds one found file as a ticked row (name, directory, size) that refers to its exact identity; counts it.
// The size is the true 64-bit size the directory search delivered with the entry. The file itself is never opened,
// so the walk stays fast, a file another program holds open is measured too, and that program's opens never fail.
static void AddCandidateFile(const std::wstring& directoryText, const wchar_t* name, int64_t size, FoundFile identity) {
    FoundFiles.push_back(std::move(identity));
    char* sizeText = SizeText(size);
    wchar_t wideSizeText[40];
    MultiByteToWideChar(CP_ACP, 0, sizeText, -1, wideSizeText, 40);
    wideSizeText[39] = 0;
    MemFree(sizeText);
    TotalBytes += size;
    LastRowIndex++;
    // Rows go straight to the list's window in its own Unicode text, so names outside the code page are shown as
    // they are and look-alikes stay apart; the row's parameter is its identity's number, counted from 1.
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = LastRowIndex;
    item.pszText = const_cast<wchar_t*>(name);
    item.lParam = static_cast<LPARAM>(FoundFiles.size());
    SendMessageW(ScanFileList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    LVITEMW cell = {};
    cell.iSubItem = 1;
    cell.pszText = const_cast<wchar_t*>(directoryText.c_str());
    SendMessageW(ScanFileList, LVM_SETITEMTEXTW, LastRowIndex, reinterpret_cast<LPARAM>(&cell));
    cell.iSubItem = 2;
    cell.pszText = wideSizeText;
    SendMessageW(ScanFileList, LVM_SETITEMTEXTW, LastRowIndex, reinterpret_cast<LPARAM>(&cell));
    // Wine 8 ignores a state image given with the insert, so the tick is set on its own.
    TickListRow(ScanFileList, LastRowIndex, true);
}

namespace {

// One directory being searched: its open search, the entry it will give next, and where its paths end.
struct SearchLevel {
    HANDLE Search;
    WIN32_FIND_DATAW Pending;
    bool HasPending;
    size_t LiteralLength;
    size_t TextLength;
    bool ObjectNameKnown;
    std::wstring ObjectName;
    std::vector<size_t> FoundIndices;      // the files listed from this directory
    std::vector<std::wstring> LossyNames;  // its names ending in a blank or a dot
};

// Opens the search of one directory (its literal path ends in a backslash); false when it cannot be searched.
bool OpenLevel(std::vector<SearchLevel>& levels, const std::wstring& literal, size_t textLength) {
    SearchLevel level = {};
    level.Search = FindFirstFileW((literal + L"*").c_str(), &level.Pending);
    if (level.Search == INVALID_HANDLE_VALUE) return false;
    level.HasPending = true;
    level.LiteralLength = literal.size();
    level.TextLength = textLength;
    levels.push_back(std::move(level));
    return true;
}

}  // namespace

// Walks a directory (and its tree when the option is on) depth-first with the wide calls, so every name is
// searched and listed as it is. A sub-directory is entered as soon as it is met, before the next entry of its
// parent; links and junctions are never entered, so the walk stays inside the chosen tree and always ends. The
// open searches are kept on the heap, so however deep the tree, the stack does not grow with it.
static void SearchTree(const std::wstring& rootText) {
    std::wstring literal = LiteralDirectoryPath(rootText);
    std::wstring text = rootText;
    std::vector<SearchLevel> levels;
    if (literal.empty() || !OpenLevel(levels, literal, text.size())) return;
    while (!levels.empty()) {
        SearchLevel& level = levels.back();
        if (!level.HasPending) {
            FindClose(level.Search);
            NoteLookAlikes(level.FoundIndices, level.LossyNames);
            levels.pop_back();
            if (!levels.empty()) {
                literal.resize(levels.back().LiteralLength);
                text.resize(levels.back().TextLength);
            }
            continue;
        }
        WIN32_FIND_DATAW entry = level.Pending;
        level.HasPending = FindNextFileW(level.Search, &level.Pending) != FALSE;
        const wchar_t* name = entry.cFileName;
        bool isDirectory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDirectory && (lstrcmpW(name, L".") == 0 || lstrcmpW(name, L"..") == 0)) continue;
        // A name holding a backslash would lead a path built from it into another directory, or to another file.
        if (!IsPathComponent(name)) continue;
        if (EndsInDotOrBlank(name)) level.LossyNames.push_back(name);
        if (isDirectory) {
            if (SearchSubdirectories == 0 || IsLinkEntry(entry.dwFileAttributes, entry.dwReserved0)) continue;
            literal.append(name).push_back(L'\\');
            text.append(name).push_back(L'\\');
            if (!OpenLevel(levels, literal, text.size())) {
                literal.resize(levels.back().LiteralLength);
                text.resize(levels.back().TextLength);
            }
            continue;
        }
        if (!IsCandidateName(name)) continue;
        if (!level.ObjectNameKnown) {
            level.ObjectName = DirectoryObjectName(literal);
            level.ObjectNameKnown = true;
        }
        FoundFile identity;
        identity.LiteralPath = literal + name;
        identity.NameLength = wcslen(name);
        if (!level.ObjectName.empty()) identity.ExpectedName = level.ObjectName + name;
        level.FoundIndices.push_back(FoundFiles.size());
        int64_t size = static_cast<int64_t>((static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow);
        AddCandidateFile(text, name, size, std::move(identity));
    }
}

// Writes the summary line; an empty list gets columns 100 pixels wide.
static void WriteSummary() {
    char* line = SummaryText(LastRowIndex + 1, TotalBytes);
    SetControlText(&MainDialog, ID_SUMMARY, line);
    MemFree(line);
    if (LastRowIndex + 1 == 0) SetFileListColumnWidths(EMPTY_COLUMN_WIDTH);
}

// Searches one directory (and its tree when the option is on), adds its candidates and writes the summary.
int32_t ScanDirectory(const char* directory) {
    if (directory[0] == 0 || lstrcmpA(directory, NoDirectoryText) == 0) {
        ShowMessageBox(&MainDialog, "No Directory selected", "Error", MB_OK | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        return 0;
    }
    ScanFileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
    // Nothing is painted until the scan returns, so the list need not track its look row by row.
    if (ScanFileList) SendMessageA(ScanFileList, WM_SETREDRAW, FALSE, 0);
    // The option is read as the scan starts; nothing can change it before the scan returns.
    SearchSubdirectories = GetButtonCheck(&MainDialog, ID_SUBDIRS);
    SearchTree(ScanRootText(directory));
    // The dialog neither repaints nor answers other programs until the scan returns, so running totals per
    // directory could never be seen: the summary is written once, with the final line.
    WriteSummary();
    // Fitting the columns once at the end gives the widths that fitting after every row would leave.
    if (LastRowIndex + 1 > 0) SetFileListColumnWidths(LVSCW_AUTOSIZE);
    if (ScanFileList) {
        SendMessageA(ScanFileList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(ScanFileList, nullptr, TRUE);
    }
    return 0;
}

// Empties the file list and forgets the identities its rows referred to.
void ClearFileList() {
    SendControlMessage(ArgRecord(&MainDialog), LVM_DELETEALLITEMS, 0, ArgInt(0), ID_FILELIST);
    FoundFiles.clear();
}

// Empties the file list, resets the counters and scans the current directory; returns 0.
int32_t RefreshFileList() {
    ClearFileList();
    LastRowIndex = -1;
    TotalBytes = 0;
    ScanDirectory(CurrentDirectory);
    return 0;
}

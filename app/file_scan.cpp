// The candidate-file scan: walks a directory (tree), lists every .A, .O and .AOUT file as a ticked row.
#include "vara_zurured.h"

#include <commctrl.h>
#include <string.h>

// How many ScanDirectory calls are running; the outermost one fits the columns when it ends.
static int32_t ScanNestingDepth = 0;

static bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

static TypedArgument FileListWindow() { return ArgRecord(&MainDialog); }

// Returns the upper-case extension of a name, dot included, or the empty text; a new runtime string.
char* FileExtension(const char* name) {
    const char* first = name;
    const char* end = name + strlen(name);
    while (first < end && IsBlankOrTab(*first)) first++;
    while (end > first && IsBlankOrTab(end[-1])) end--;
    // The name part follows the last backslash; it is taken whole, never cut to a variable's length.
    const char* namePart = first;
    for (const char* c = first; c < end; c++)
        if (*c == '\\') namePart = c + 1;
    const char* dot = nullptr;
    for (const char* c = end; c > namePart; c--) {
        if (c[-1] == '.') {
            dot = c - 1;
            break;
        }
    }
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
    while (first < end && IsBlankOrTab(*first)) first++;
    while (end > first && IsBlankOrTab(end[-1])) end--;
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

// Sets (ticked not 0) or clears the check box of one list-view row; returns 0.
int32_t SetRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row, int32_t ticked) {
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.state = ticked != 0 ? 0x2000 : 0x1000;
    item.stateMask = LVIS_STATEIMAGEMASK;
    SendControlMessage(ArgRecord(dialog), LVM_SETITEMSTATE, row, ArgRecord(&item), controlId);
    return 0;
}

// Returns 1 when the check box of one list-view row is ticked, else 0.
int32_t IsRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row) {
    int32_t state = SendControlMessage(ArgRecord(dialog), LVM_GETITEMSTATE, row, ArgInt(LVIS_STATEIMAGEMASK),
                                       controlId);
    return state / 0x1000 == 2 ? 1 : 0;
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

static bool IsCandidateExtension(const char* extension) {
    return lstrcmpA(extension, ".A") == 0 || lstrcmpA(extension, ".O") == 0 || lstrcmpA(extension, ".AOUT") == 0;
}

// The file list while a scan runs; looked up once per refresh rather than once per row.
static HWND ScanFileList = nullptr;

// Adds one found file as a ticked row: name, directory, size; counts it.
// The size is the true 64-bit size the directory search delivered with the entry. The file itself is never
// opened: an exclusive open of every candidate cost four to six times the whole walk, made a file held open by
// another program unmeasurable, and could make that program (a build writing the object file) fail its own open.
static void AddCandidateFile(const char* directory, const char* name, int64_t size) {
    char* sizeText = SizeText(size);
    TotalBytes += size;
    LastRowIndex++;
    // Rows go straight to the list's window: the same messages as the numbered commands, without looking the
    // control up and checking its class again for every row.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = LastRowIndex;
    item.pszText = const_cast<char*>(name);
    SendMessageA(ScanFileList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    LVITEMA cell = {};
    cell.iSubItem = 1;
    cell.pszText = const_cast<char*>(directory);
    SendMessageA(ScanFileList, LVM_SETITEMTEXTA, LastRowIndex, reinterpret_cast<LPARAM>(&cell));
    cell.iSubItem = 2;
    cell.pszText = sizeText;
    SendMessageA(ScanFileList, LVM_SETITEMTEXTA, LastRowIndex, reinterpret_cast<LPARAM>(&cell));
    // Wine 8 ignores a state image given with the insert, so the tick is set on its own.
    LVITEMA tick = {};
    tick.mask = LVIF_STATE;
    tick.state = 0x2000;
    tick.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageA(ScanFileList, LVM_SETITEMSTATE, LastRowIndex, reinterpret_cast<LPARAM>(&tick));
    MemFree(sizeText);
}

// Walks the entries of one directory, listing candidates and descending into sub-directories when asked.
static void SearchEntries(const char* directory) {
    char* pattern = ConcatStrings({directory, "*.*"});
    FindRecord* search = FindOpen(pattern);
    MemFree(pattern);
    if (search == nullptr) return;
    size_t directoryLength = strlen(directory);
    char name[MAX_PATH + 1];
    for (;;) {
        uint32_t attributes = 0;
        char* entry = FindNext(search, &attributes);
        lstrcpynA(name, entry, sizeof name);
        MemFree(entry);
        if (name[0] == 0) break;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (lstrcmpA(name, ".") == 0 || lstrcmpA(name, "..") == 0) continue;
            if (SearchSubdirectories == 0) continue;
            // A sub-directory whose text (with its backslash) would be cut is not entered.
            if (directoryLength + strlen(name) + 1 > STRING_VARIABLE_LIMIT - 1) continue;
            char subdirectory[STRING_VARIABLE_SIZE];
            memcpy(subdirectory, directory, directoryLength);
            lstrcpyA(subdirectory + directoryLength, name);
            lstrcatA(subdirectory, "\\");
            ScanDirectory(subdirectory);
            continue;
        }
        char* extension = FileExtension(name);
        bool candidate = IsCandidateExtension(extension);
        MemFree(extension);
        if (candidate) AddCandidateFile(directory, name, FindEntrySize(search));
    }
    FindEnd(search);
}

// Writes the summary line; an empty list gets columns 100 pixels wide.
static void WriteSummary() {
    char* line = SummaryText(LastRowIndex + 1, TotalBytes);
    SetControlText(&MainDialog, ID_SUMMARY, line);
    MemFree(line);
    if (LastRowIndex + 1 == 0) {
        for (int32_t column = 0; column < 3; column++)
            CommonControlCommand(&MainDialog, ID_FILELIST, 10, ArgInt(column), ArgInt(100), ArgNone(), ArgNone());
    }
}

// Searches one directory (and below it when the option is on), adds its candidates and writes the summary.
int32_t ScanDirectory(const char* directory) {
    if (directory[0] == 0 || lstrcmpA(directory, NoDirectoryText) == 0) {
        ShowMessageBox(&MainDialog, "No Directory selected", "Error", 0x130);
        return 0;
    }
    bool outermost = ScanNestingDepth == 0;
    if (outermost) {
        ScanFileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
        // Nothing is painted until the outermost scan returns, so the list need not track its look row by row.
        if (ScanFileList) SendMessageA(ScanFileList, WM_SETREDRAW, FALSE, 0);
        // The option is read as the scan starts; nothing can change it before the scan returns, so the
        // directories below see the same value without asking the button again.
        SearchSubdirectories = GetButtonCheck(&MainDialog, ID_SUBDIRS);
    }
    ScanNestingDepth++;
    SearchEntries(directory);
    ScanNestingDepth--;
    // Every directory's call would rewrite the summary with the running totals, but the dialog neither repaints
    // nor answers other programs until the outermost call returns: only its line, the final one, can be seen.
    if (outermost) {
        WriteSummary();
        // Fitting the columns once at the end gives the widths that fitting after every row would leave.
        if (LastRowIndex + 1 > 0) {
            for (int32_t column = 0; column < 3; column++)
                CommonControlCommand(&MainDialog, ID_FILELIST, 10, ArgInt(column), ArgInt(LVSCW_AUTOSIZE), ArgNone(),
                                     ArgNone());
        }
        if (ScanFileList) {
            SendMessageA(ScanFileList, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(ScanFileList, nullptr, TRUE);
        }
    }
    return 0;
}

// Empties the file list, resets the counters and scans the current directory; returns 0.
int32_t RefreshFileList() {
    SendControlMessage(FileListWindow(), LVM_DELETEALLITEMS, 0, ArgInt(0), ID_FILELIST);
    LastRowIndex = -1;
    TotalBytes = 0;
    ScanDirectory(CurrentDirectory);
    return 0;
}

// The walk: searches a directory (and its tree when the option is on) and lists every .A, .O and .AOUT file it
// meets as a ticked row.
#include "vara_zurured.h"

#include <commctrl.h>

namespace {

// One directory being searched: its open search, the entry it will give next, and where its paths end.
struct SearchLevel {
    HANDLE Search;
    WIN32_FIND_DATAW Pending;
    bool HasPending;
    size_t LiteralLength;
    size_t TextLength;
    std::wstring ObjectName;               // the name its files are expected under when deleted; empty when unknown
    uint32_t Folder;                       // its record in FoundFolders, counted from 1; 0 until a file is listed
    std::vector<size_t> FoundIndices;      // the files listed from this directory
    std::vector<std::wstring> LossyNames;  // its names ending in a blank or a dot
};

// Opens the search of one directory (its literal path ends in a backslash); false when it cannot be searched.
bool OpenLevel(std::vector<SearchLevel>& levels, const std::wstring& literal, size_t textLength,
               std::wstring objectName) {
    SearchLevel level = {};
    level.ObjectName = std::move(objectName);
    level.Search = FindFirstFileW((literal + L"*").c_str(), &level.Pending);
    if (level.Search == INVALID_HANDLE_VALUE) return false;
    level.HasPending = true;
    level.LiteralLength = literal.size();
    level.TextLength = textLength;
    levels.push_back(std::move(level));
    return true;
}

// The object name of a sub-directory the walk enters (never a link): its parent's followed by its name, as the
// system names it. A name ending in a blank or a dot is named otherwise by the system's path rules, so the system
// is asked; asking costs more than the rest of the walk, so it is not done for every directory.
std::wstring SubdirectoryObjectName(const std::wstring& parentObjectName, const std::wstring& literal,
                                    const wchar_t* name) {
    if (parentObjectName.empty()) return std::wstring();
    if (EndsInDotOrBlank(name)) return DirectoryObjectName(literal);
    return parentObjectName + name + L'\\';
}

// Closes the search of a directory, first reading the rest of its names (if the walk stopped inside it) for those
// that end in a blank or a dot, so that every listed file of it knows its look-alikes.
void CloseLevel(SearchLevel& level) {
    while (level.HasPending) {
        if (EndsInDotOrBlank(level.Pending.cFileName) && IsPathComponent(level.Pending.cFileName))
            level.LossyNames.push_back(level.Pending.cFileName);
        level.HasPending = FindNextFileW(level.Search, &level.Pending) != FALSE;
    }
    FindClose(level.Search);
    NoteLookAlikes(level.FoundIndices, level.LossyNames);
}

// The running count and bytes while a scan runs.
void ShowScanProgress() {
    char* line = SummaryText(RowCount(), TotalBytes);
    SetControlText(&MainDialog, ID_SUMMARY, line);
    MemFree(line);
    UpdateWindow(GetDlgItem(MainDialog.Window, ID_SUMMARY));
    ShowRecordedRows(GetDlgItem(MainDialog.Window, ID_FILELIST));
}

// Walks a directory (and its tree when the option is on) depth-first with the wide calls, so every name is
// searched and listed as it is; every candidate becomes a row of the file list. A sub-directory is entered as soon
// as it is met, before the next entry of its parent; links and junctions are never entered, so the walk stays
// inside the chosen tree and always ends. The open searches are kept on the heap, so however deep the tree, the
// stack does not grow with it.
void SearchTree(const std::wstring& rootText) {
    std::wstring literal = LiteralDirectoryPath(rootText);
    std::wstring text = rootText;
    std::vector<SearchLevel> levels;
    if (literal.empty() || !OpenLevel(levels, literal, text.size(), DirectoryObjectName(literal))) return;
    while (!levels.empty()) {
        if (!LongWorkGoesOn(ShowScanProgress)) {
            // Stopped: the rows found so far stay; every open search is closed.
            while (!levels.empty()) {
                CloseLevel(levels.back());
                levels.pop_back();
            }
            break;
        }
        SearchLevel& level = levels.back();
        if (!level.HasPending) {
            CloseLevel(level);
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
        if (isDirectory && (wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0)) continue;
        // A name holding a backslash would lead a path built from it into another directory, or to another file.
        if (!IsPathComponent(name)) continue;
        if (EndsInDotOrBlank(name)) level.LossyNames.push_back(name);
        if (isDirectory) {
            if (SearchSubdirectories == 0 || IsLinkEntry(entry.dwFileAttributes, entry.dwReserved0)) continue;
            literal.append(name).push_back(L'\\');
            text.append(name).push_back(L'\\');
            if (!OpenLevel(levels, literal, text.size(), SubdirectoryObjectName(level.ObjectName, literal, name))) {
                literal.resize(levels.back().LiteralLength);
                text.resize(levels.back().TextLength);
            }
            continue;
        }
        if (!IsCandidateName(name)) continue;
        // The rows of one directory share its paths; each keeps only its name.
        if (level.Folder == 0) {
            FoundFolders.push_back(FoundFolder{literal, level.ObjectName, text});
            level.Folder = static_cast<uint32_t>(FoundFolders.size());
        }
        ListedFile file;
        file.Name = name;
        file.Folder = level.Folder - 1;
        file.Size = JoinedHighLow(entry.nFileSizeHigh, entry.nFileSizeLow);
        file.LastWriteTime = JoinedHighLow(entry.ftLastWriteTime.dwHighDateTime, entry.ftLastWriteTime.dwLowDateTime);
        level.FoundIndices.push_back(FoundFiles.size());
        AddCandidateFile(text, std::move(file));
    }
}

// Writes the summary line; an empty list gets columns 100 pixels wide.
void WriteSummary() {
    ShowScanProgress();
    if (RowCount() == 0) SetFileListColumnWidths(EMPTY_COLUMN_WIDTH);
}

}  // namespace

// Searches one directory (and its tree when the option is on), adds its candidates and writes the summary.
int32_t ScanDirectory(const char* directory) {
    if (directory[0] == 0 || lstrcmpA(directory, NoDirectoryText) == 0) {
        ShowMessageBox(&MainDialog, "No Directory selected", "Error", MB_OK | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        return 0;
    }
    // Looked up once per scan rather than once per row.
    HWND fileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
    // The list is painted once, when the scan ends, so it need not track its look row by row.
    if (fileList) SendMessageA(fileList, WM_SETREDRAW, FALSE, 0);
    // The option is read as the scan starts; the user's commands are refused until the scan returns.
    SearchSubdirectories = GetButtonCheck(&MainDialog, ID_SUBDIRS);
    BeginLongWork(true);
    BeginColumnFit(fileList);
    SearchTree(ScanRootText(directory));
    // Every row ticked with one message (Wine 8 ignores a state image given with the insert, and one tick per row
    // costs a message and its notifications for each).
    SetRowTicked(fileList, -1, 1);
    EndLongWork();
    WriteSummary();
    // Fitting the columns once at the end gives the widths that fitting after every row would leave.
    if (RowCount() > 0) {
        FitFileListColumns(fileList);
    } else {
        EndColumnFit();
    }
    if (fileList) {
        SendMessageA(fileList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(fileList, nullptr, TRUE);
    }
    return 0;
}

// Empties the file list, resets the counters and the sort order and scans the current directory; returns 0.
int32_t RefreshFileList() {
    ClearFileList();
    ForgetSortOrder();
    LastRowIndex = -1;
    TotalBytes = 0;
    ScanDirectory(CurrentDirectory);
    return 0;
}

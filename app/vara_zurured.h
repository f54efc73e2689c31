// The cleanup application: its state, control ids and operations.
#pragma once

#include "control_ids.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

constexpr int32_t DIRECTORY_HISTORY_LIMIT = 5;
constexpr int32_t FILE_LIST_COLUMNS = 3;
constexpr int32_t EMPTY_COLUMN_WIDTH = 100;
constexpr COLORREF DIALOG_BACKGROUND_COLOR = 0xDE9679;
constexpr COLORREF FILE_LIST_BACKGROUND_COLOR = 0xF7DFD6;

// Application state, alive for the whole run
extern DialogRecord MainDialog;
extern StringVariable NoDirectoryText;
extern StringVariable SettingsPath;
extern int32_t SettingsFileFound;
extern FileVariable SettingsFile;
extern StringVariable CurrentDirectory;
extern StringVariable ChosenDirectory;
extern int32_t SearchSubdirectories;
extern int32_t LastRowIndex;
extern int64_t TotalBytes;

// A 64-bit size or time from the two halves the platform gives it in
inline int64_t JoinedHighLow(DWORD high, DWORD low) {
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// A file's whole identity as the checked delete takes it: the literal path it was found by ("\\?\" form) and the
// name the system must give the file reached by that path (its directory's object name and the file's name).
struct FoundFile {
    std::wstring LiteralPath;
    std::wstring ExpectedName;
    std::vector<std::wstring> LookAlikes;  // names beside it that differ only in blanks and dots at the end
    // The length of the name as its directory entry gave it: the last NameLength characters of LiteralPath. A path
    // cannot say where its directory ends (a backslash may belong to a Linux name), so the entry's name is kept.
    size_t NameLength = 0;
    int64_t Size = 0;           // the size the directory entry gave
    int64_t LastWriteTime = 0;  // the time of the last write the directory entry gave, in FILETIME units
};
// A directory the scan listed files from, shared by their rows: its literal path and the object name its files are
// expected under (empty when the system could not say), both ending in a backslash, and its text as the list shows it.
struct FoundFolder {
    std::wstring LiteralPath;
    std::wstring ObjectName;
    std::wstring Text;
};
// A file the scan listed, as a row keeps it; a row refers to one by number. Its identity is its folder's paths
// followed by its name exactly as its directory entry gave it (see IdentityOf).
struct ListedFile {
    std::wstring Name;
    int64_t Size = 0;           // the size the directory entry gave
    int64_t LastWriteTime = 0;  // the time of the last write the directory entry gave, in FILETIME units
    uint32_t Folder = 0;        // its folder's number in FoundFolders
    uint32_t LookAlikes = 0;    // its look-alikes' number in FoundLookAlikes, counted from 1; 0 when it has none
};
extern std::vector<FoundFolder> FoundFolders;
extern std::vector<ListedFile> FoundFiles;
extern std::vector<std::vector<std::wstring>> FoundLookAlikes;
FoundFile IdentityOf(const ListedFile& file);

// Start-up: state, settings path, dialog definition
void PrepareApplication();
void DefineMainDialog();
int32_t BuildSettingsPath(const char* startPath, char* pathOut);

// Candidate-file scan: the walk
int32_t RefreshFileList();
int32_t ScanDirectory(const char* directory);

// Candidate-file scan: the name rules
bool IsPathComponent(const wchar_t* name);
std::wstring FileExtension(const wchar_t* name);
bool IsCandidateName(const wchar_t* name);

// Candidate-file scan: the file list, its rows, ticks, columns and summary
int32_t RowCount();
void AddCandidateFile(const std::wstring& directoryText, ListedFile file);
void ClearFileList();
void ClearRows();
void AnswerCellText(NMLVDISPINFOW* request);
char* SummaryText(int32_t fileCount, int64_t totalBytes);
void RelistRow(ListedFile file);
char* SizeText(int64_t size);
void SetFileListColumnWidths(int32_t width);
int32_t FindRowByText(const NMLVFINDITEMW* request);

// The rows as the program keeps them (the list view is a virtual list): each row's file and each file's tick
void KeepTicksOfFileList(HWND fileList);
void AppendRowOfLastFile();
void ShowRecordedRows(HWND fileList);
void ForgetRows();
int32_t RecordedRowCount();
const ListedFile* FileOfRow(int32_t row);
void ReorderRows(const std::vector<int32_t>& order);
int32_t TickedRowCount();
int64_t TickedRowBytes();
int32_t SetRowTicked(HWND fileList, int32_t row, int32_t ticked);
int32_t IsRowTicked(HWND fileList, int32_t row, const ListedFile** identity = nullptr);
void InvertRowTicks(HWND fileList);
UINT WithRowTick(UINT state, int32_t row);

// A row's whole name and folder in a tip where the pointer rests
void ShowRowTips(HWND fileList);
std::wstring RowTipText(int32_t row);

// Working with the list: sorting by a heading, the ticked totals, the context menu and the keys
char* TickedSummaryText(int32_t fileCount, int64_t totalBytes, int32_t tickedRows, int64_t tickedBytes);
std::wstring FolderOfRow(int32_t row);
void ForgetTickedTotals();
void UserTicksDone();
void ForgetSortOrder();
bool TickedTotalsShown();
void FileListNotification(int32_t notifyCode, LPARAM details);
bool RunFileListCommand(int32_t menuId);
void ShowFileListMenu(int32_t screenX, int32_t screenY);

// Column fitting from the texts the scan measured as it listed them
void BeginColumnFit(HWND fileList);
void NoteRowTexts(const wchar_t* name, const std::wstring& directoryText, const wchar_t* sizeText);
void FitFileListColumns(HWND fileList);
void EndColumnFit();

// Exact file identity: literal paths, links, confirmed deletion
std::wstring ScanRootText(const char* directory);
std::wstring LiteralDirectoryPath(const std::wstring& directory);
std::wstring PlainFormOf(const std::wstring& literalPath);
std::wstring DirectoryObjectName(const std::wstring& literalDirectory);
bool IsLinkEntry(uint32_t attributes, uint32_t reparseTag);
bool EndsInDotOrBlank(const wchar_t* name);
void NoteLookAlikes(const std::vector<size_t>& foundIndices, const std::vector<std::wstring>& lossyNames);
// What a delete made of one ticked file: deleted, or left for one of the reasons a user is told
enum DeleteOutcome : int32_t {
    DELETE_DONE,
    DELETE_LEFT_CHANGED,     // changed since the search, or its name reaches another file (a link)
    DELETE_LEFT_IN_USE,      // another program holds it open
    DELETE_LEFT_READ_ONLY,   // marked read-only
    DELETE_LEFT_DENIED,      // the system refused access
    DELETE_LEFT_GONE,        // no longer there
    DELETE_LEFT_UNNAMEABLE,  // its name holds characters Windows does not allow
    DELETE_OUTCOMES
};
DeleteOutcome RemoveFoundFile(const FoundFile& file);
char* DeleteReportText(int32_t deleted, int64_t deletedBytes, const int32_t (&outcomes)[DELETE_OUTCOMES]);

// Long work that keeps the window answering and can be stopped
void BeginLongWork(bool escapeStops);
void EndLongWork();
bool LongWorkRunning();
void StopLongWork();
bool LongWorkGoesOn(void (*showProgress)());
int32_t AnswerCursorDuringLongWork();

// Settings file and directory history
void LoadSettings();
void SaveSettings();
void AddToHistory(const char* directory);

// Main dialog command handling
int32_t MainDialogHandler();
int32_t BrowseForDirectory(HWND owner, const char* title, char* resultOut, const char* initialDirectory,
                           uint32_t flags);
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);
bool AnsiPathOfItem(const ITEMIDLIST* item, char* path, int capacity);
void DeleteTickedFiles();

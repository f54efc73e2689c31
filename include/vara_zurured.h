// The cleanup application: its state, control ids and operations.
#pragma once

#include "runtime_core.h"
#include "runtime_dialogs.h"

// Control ids of the main dialog
enum : int32_t {
    ID_FILELIST = 1,
    ID_BROWSE = 2,
    ID_DELETE = 3,
    ID_SUMMARY = 4,
    ID_SUBDIRS = 5,
    ID_HISTORY = 6,
};

constexpr int32_t HISTORY_LIMIT = 5;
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

// Start-up: state, settings path, dialog definition
void PrepareApplication();
void DefineMainDialog();
int32_t BuildSettingsPath(const char* startPath, char* pathOut);

// Candidate-file scan
int32_t RefreshFileList();
int32_t ScanDirectory(const char* directory);
char* FileExtension(const char* name);
int32_t SplitPath(const char* path, char* nameOut, char* directoryOut);
int32_t SetRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row, int32_t ticked);
int32_t IsRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row);
char* SummaryText(int32_t fileCount, int64_t totalBytes);
char* SizeText(int64_t size);

// Settings file and directory history
void LoadSettings();
void SaveSettings();
void AddToHistory(const char* directory);

// Main dialog command handling
int32_t MainDialogHandler();
int32_t BrowseForDirectory(HWND owner, const char* title, char* resultOut, const char* initialDirectory,
                           uint32_t flags);
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);
void DeleteTickedFiles();

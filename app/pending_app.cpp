// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "vara_zurured.h"

// The application state that the header declares extern is defined here at namespace scope. Static
// storage starts it all zeroed: the strings are empty, SettingsFileFound is 0 and the counters are
// 0 until start-up code sets them.
DialogRecord MainDialog;
StringVariable NoDirectoryText;
StringVariable SettingsPath;
int32_t SettingsFileFound;
FileVariable SettingsFile;
StringVariable CurrentDirectory;
StringVariable ChosenDirectory;
int32_t SearchSubdirectories;
// RefreshFileList resets LastRowIndex to -1 and TotalBytes to 0 before each scan.
int32_t LastRowIndex;
int64_t TotalBytes;

// Each body here does nothing. Those with a result return a value-initialized one, so the int32_t
// functions give 0 and the char* functions give a null pointer.
void PrepareApplication() {}
void DefineMainDialog() {}
int32_t RefreshFileList() { return {}; }
int32_t ScanDirectory(const char* directory) { return {}; }
char* FileExtension(const char* name) { return {}; }
int32_t SplitPath(const char* path, char* nameOut, char* directoryOut) { return {}; }
int32_t SetRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row, int32_t ticked) { return {}; }
int32_t IsRowTicked(DialogRecord* dialog, int32_t controlId, int32_t row) { return {}; }
char* SummaryText(int32_t fileCount, int64_t totalBytes) { return {}; }
char* SizeText(int64_t size) { return {}; }
void LoadSettings() {}
void SaveSettings() {}
void AddToHistory(const char* directory) {}
int32_t MainDialogHandler() { return {}; }
int32_t BrowseForDirectory(HWND owner, const char* title, char* resultOut, const char* initialDirectory, uint32_t flags) { return {}; }
// A callback for the folder browser; as written it answers 0 to every message.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data) { return {}; }
void DeleteTickedFiles() {}

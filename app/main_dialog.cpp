// The main dialog's handler: start-up, background, close handling and the user's commands.
#include "vara_zurured.h"

#include <commctrl.h>
#include <shlobj.h>
#include <string.h>

// The dialog background brush: made at the first request, kept while the dialog lives, deleted with it.
static HBRUSH DialogBackgroundBrush = nullptr;

// Prepares fonts, colours, the list's columns and styles, and loads the settings.
static void StartMainDialog() {
    for (int32_t id = 1; id <= 12; id++) SetControlFont(&MainDialog, "Verdana", 12, 700, 0, id);
    CenterWindow(&MainDialog);
    SetControlFont(&MainDialog, "Verdana", 10, 400, 0, ID_FILELIST);
    SetControlFont(&MainDialog, "Verdana", 8, 700, 0, ID_SUBDIRS);
    SetControlColor(&MainDialog, ID_SUBDIRS, 0x000000, DIALOG_BACKGROUND_COLOR);
    SetButtonCheck(&MainDialog, ID_SUBDIRS, 0);
    SearchSubdirectories = 0;
    TypedArgument dialog = ArgRecord(&MainDialog);
    SendControlMessage(dialog, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                       ArgInt(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT), ID_FILELIST);
    const char* headings[3] = {"File", "Directory", "File Size"};
    for (int32_t column = 0; column < 3; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, 4, ArgInt(column), ArgText(headings[column]), ArgNone(),
                             ArgNone());
    for (int32_t column = 0; column < 3; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, 10, ArgInt(column), ArgInt(100), ArgNone(), ArgNone());
    SendControlMessage(dialog, LVM_SETBKCOLOR, 0, ArgInt(FILE_LIST_BACKGROUND_COLOR), ID_FILELIST);
    SendControlMessage(dialog, LVM_SETTEXTCOLOR, 0, ArgInt(0x000000), ID_FILELIST);
    SendControlMessage(dialog, LVM_SETTEXTBKCOLOR, 0, ArgInt(FILE_LIST_BACKGROUND_COLOR), ID_FILELIST);
    LoadSettings();
    LastRowIndex = -1;
    TotalBytes = 0;
}

// The folder browser's callback: selects the start directory, drops the help button, shows the path.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data) {
    switch (message) {
    case BFFM_INITIALIZED: {
        SendMessageA(window, BFFM_SETSELECTIONA, 1, data);
        LONG extendedStyle = GetWindowLongA(window, GWL_EXSTYLE);
        if (extendedStyle & WS_EX_CONTEXTHELP) SetWindowLongA(window, GWL_EXSTYLE, extendedStyle & ~WS_EX_CONTEXTHELP);
        return 0;
    }
    case BFFM_SELCHANGED: {
        char path[260] = {};
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
        SetWindowTextA(window, path);
        return 0;
    }
    case BFFM_VALIDATEFAILEDA:
        return 1;
    default:
        return 0;
    }
}

// Runs the folder browser; 1 and the chosen path with a final backslash in resultOut, else 0.
int32_t BrowseForDirectory(HWND owner, const char* title, char* resultOut, const char* initialDirectory,
                           uint32_t flags) {
    BROWSEINFOA browseInfo = {};
    browseInfo.hwndOwner = owner;
    browseInfo.lpszTitle = title;
    browseInfo.ulFlags = flags != 0 ? flags : 0x4B;
    browseInfo.lpfn = BrowseCallback;
    browseInfo.lParam = reinterpret_cast<LPARAM>(initialDirectory);
    // The new dialog style needs COM on this thread (documented for SHBrowseForFolder); balanced below.
    HRESULT comStarted = CoInitialize(nullptr);
    LPITEMIDLIST itemList = SHBrowseForFolderA(&browseInfo);
    if (itemList == nullptr) {
        if (SUCCEEDED(comStarted)) CoUninitialize();
        return 0;
    }
    int32_t result = 0;
    char path[264] = {};
    // A path that cannot keep its final backslash within a text variable would be scanned cut: refuse it.
    if (SHGetPathFromIDListA(itemList, path) && strlen(path) + 1 <= STRING_VARIABLE_LIMIT - 1) {
        lstrcpyA(resultOut, path);
        lstrcatA(resultOut, "\\");
        result = 1;
    }
    CoTaskMemFree(itemList);
    if (SUCCEEDED(comStarted)) CoUninitialize();
    return result;
}

// Lets the user choose a directory, puts it on top of the history and scans it.
static void BrowseCommand() {
    StringVariable result;
    char* startPath = GetStartPath();
    int32_t chosen = BrowseForDirectory(nullptr, "Select Directory...", result, startPath, 0x441);
    MemFree(startPath);
    if (chosen == 0) return;
    AssignString(ChosenDirectory, result);
    AddToHistory(ChosenDirectory);
    AssignString(CurrentDirectory, ChosenDirectory);
    RefreshFileList();
}

// Reads one cell of the file list whole into a buffer of the given capacity.
static void ReadCell(HWND fileList, int32_t row, int32_t column, char* buffer, int32_t capacity) {
    buffer[0] = 0;
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = buffer;
    cell.cchTextMax = capacity;
    SendMessageA(fileList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
}

// Deletes the file of every ticked row, then empties the list; counters and summary stay.
void DeleteTickedFiles() {
    // Cells are read whole: a name can be longer than a text variable, and a cut one would name another file.
    char name[MAX_PATH + STRING_VARIABLE_SIZE];
    char directory[MAX_PATH + STRING_VARIABLE_SIZE];
    char path[STRING_VARIABLE_SIZE];
    HWND fileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
    int32_t rowCount = CommonControlCommand(&MainDialog, ID_FILELIST, 16, ArgNone(), ArgNone(), ArgNone(), ArgNone());
    for (int32_t row = 0; row < rowCount; row++) {
        // The same question IsRowTicked asks, sent straight to the list found once above.
        int32_t state = static_cast<int32_t>(SendMessageA(fileList, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
        if (state / 0x1000 != 2) continue;
        ReadCell(fileList, row, 0, name, sizeof name);
        ReadCell(fileList, row, 1, directory, sizeof directory);
        // A path that does not fit a text variable would name another file once cut: such a file is skipped.
        if (strlen(directory) + 1 + strlen(name) > STRING_VARIABLE_LIMIT - 1) continue;
        lstrcpyA(path, directory);
        lstrcatA(path, "\\");
        lstrcatA(path, name);
        RemoveFile(path);
    }
    SendControlMessage(ArgRecord(&MainDialog), LVM_DELETEALLITEMS, 0, ArgInt(0), ID_FILELIST);
}

// Flips the sub-directory option and scans again.
static void ToggleSubdirectories() {
    if (SearchSubdirectories != 0) {
        SetButtonCheck(&MainDialog, ID_SUBDIRS, 0);
        SearchSubdirectories = 0;
    } else {
        SetButtonCheck(&MainDialog, ID_SUBDIRS, 1);
        SearchSubdirectories = 1;
    }
    RefreshFileList();
}

// Makes the selected history entry the current directory and scans it.
static void SelectHistoryEntry() {
    int32_t count = GetListCount(&MainDialog, ID_HISTORY);
    for (int32_t index = 0; index < count; index++) {
        if (IsListItemSelected(&MainDialog, ID_HISTORY, index)) {
            AssignResult(CurrentDirectory, GetListString(&MainDialog, ID_HISTORY, index));
            break;
        }
    }
    RefreshFileList();
}

static void RunCommand(int32_t controlId, int32_t notifyCode) {
    switch (controlId) {
    case ID_BROWSE:
        BrowseCommand();
        break;
    case ID_DELETE:
        DeleteTickedFiles();
        break;
    case ID_SUBDIRS:
        ToggleSubdirectories();
        break;
    case ID_HISTORY:
        if (notifyCode == CBN_SELCHANGE) SelectHistoryEntry();
        break;
    default:
        break;
    }
}

// The main dialog's handler: dispatches on the message of the handler context.
int32_t MainDialogHandler() {
    switch (HandlerContext.Message) {
    case WM_INITDIALOG:
        StartMainDialog();
        return 0;
    case WM_CTLCOLORDLG:
        if (DialogBackgroundBrush == nullptr) DialogBackgroundBrush = CreateSolidBrush(DIALOG_BACKGROUND_COLOR);
        return reinterpret_cast<int32_t>(DialogBackgroundBrush);
    case RTM_CLOSEWINDOW:
        SaveSettings();
        return 0;
    case WM_DESTROY:
        SaveSettings();
        if (DialogBackgroundBrush != nullptr) {
            DeleteObject(DialogBackgroundBrush);
            DialogBackgroundBrush = nullptr;
        }
        return 0;
    case RTM_CONTROL:
        RunCommand(HandlerContext.ControlId, HandlerContext.NotifyCode);
        return 0;
    default:
        return 0;
    }
}

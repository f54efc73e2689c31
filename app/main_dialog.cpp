// The main dialog's handler: start-up, background, close handling and the user's commands.
#include "vara_zurured.h"

#include <commctrl.h>
#include <shlobj.h>
#include <string.h>
#include <windowsx.h>

namespace {

// The dialog background brush: made at the first request, kept while the dialog lives, deleted with it.
HBRUSH DialogBackgroundBrush = nullptr;

constexpr char FONT_FACE[] = "Verdana";
// The bold font goes to every id up to this one; SetControlFont passes over the ids that have no control.
constexpr int32_t LAST_FONT_ID = 12;

// Prepares fonts, colours, the list's columns and styles, and loads the settings.
void StartMainDialog() {
    for (int32_t id = 1; id <= LAST_FONT_ID; id++) SetControlFont(&MainDialog, FONT_FACE, 12, FW_BOLD, 0, id);
    CenterWindow(&MainDialog);
    SetControlFont(&MainDialog, FONT_FACE, 10, FW_NORMAL, 0, ID_FILELIST);
    SetControlFont(&MainDialog, FONT_FACE, 8, FW_BOLD, 0, ID_SUBDIRS);
    SetControlColor(&MainDialog, ID_SUBDIRS, RGB(0, 0, 0), DIALOG_BACKGROUND_COLOR);
    SetButtonCheck(&MainDialog, ID_SUBDIRS, 0);
    SearchSubdirectories = 0;
    TypedArgument dialog = ArgRecord(&MainDialog);
    // Many rows may be selected at once, for Space and the menu's commands on the selected rows.
    HWND fileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
    if (fileList != nullptr) SetWindowLongA(fileList, GWL_STYLE, GetWindowLongA(fileList, GWL_STYLE) & ~LVS_SINGLESEL);
    KeepTicksOfFileList(fileList);
    SendControlMessage(dialog, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                       ArgInt(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT), ID_FILELIST);
    // A tip shows a row's whole name and folder where its cells are cut.
    ShowRowTips(fileList);
    const char* headings[FILE_LIST_COLUMNS] = {"File", "Directory", "File Size"};
    for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++)
        CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_INSERT_COLUMN, ArgInt(column),
                             ArgText(headings[column]));
    // Sizes stand right-aligned, digits under digits.
    LVCOLUMNW sizeFormat = {};
    sizeFormat.mask = LVCF_FMT;
    sizeFormat.fmt = LVCFMT_RIGHT;
    SendMessageW(fileList, LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&sizeFormat));
    SetFileListColumnWidths(EMPTY_COLUMN_WIDTH);
    SendControlMessage(dialog, LVM_SETBKCOLOR, 0, ArgInt(FILE_LIST_BACKGROUND_COLOR), ID_FILELIST);
    SendControlMessage(dialog, LVM_SETTEXTCOLOR, 0, ArgInt(RGB(0, 0, 0)), ID_FILELIST);
    SendControlMessage(dialog, LVM_SETTEXTBKCOLOR, 0, ArgInt(FILE_LIST_BACKGROUND_COLOR), ID_FILELIST);
    // The list asks its parent again which notifications it sends (it asked before the dialog had its handler).
    SendMessageW(fileList, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(MainDialog.Window), NF_REQUERY);
    LoadSettings();
    LastRowIndex = -1;
    TotalBytes = 0;
}

// Answers the file list's question which notifications it sends: Unicode ones, so that the texts it asks for keep
// every character of a name; other windows get the default answer.
int32_t AnswerNotifyFormat() {
    if (HandlerContext.WParam != reinterpret_cast<uint32_t>(GetDlgItem(MainDialog.Window, ID_FILELIST))) return 0;
    SetWindowLongPtrA(MainDialog.Window, DWLP_MSGRESULT, NFR_UNICODE);
    return 1;
}

// Tells whether a path leads back to the very shell item it was made from. A Linux folder whose name holds a
// backslash ("p\\q") is shown by the browser, but its path names another folder (q in p).
bool PathNamesItem(const wchar_t* path, LPCITEMIDLIST item) {
    PIDLIST_ABSOLUTE parsed = nullptr;
    if (FAILED(SHParseDisplayName(path, nullptr, &parsed, 0, nullptr)) || parsed == nullptr) return false;
    bool same = ILIsEqual(item, parsed) != FALSE;
    CoTaskMemFree(parsed);
    return same;
}

// Lets the user choose a directory, puts it on top of the history and scans it.
void BrowseCommand() {
    StringVariable result;
    char* startPath = GetStartPath();
    int32_t chosen = BrowseForDirectory(nullptr, "Select Directory...", result, startPath,
                                        BIF_NOTRANSLATETARGETS | BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS);
    MemFree(startPath);
    if (chosen == 0) return;
    AssignString(ChosenDirectory, result);
    AddToHistory(ChosenDirectory);
    AssignString(CurrentDirectory, ChosenDirectory);
    RefreshFileList();
}

// Flips the sub-directory option and scans again.
void ToggleSubdirectories() {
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
void SelectHistoryEntry() {
    int32_t count = GetListCount(&MainDialog, ID_HISTORY);
    for (int32_t index = 0; index < count; index++) {
        if (IsListItemSelected(&MainDialog, ID_HISTORY, index)) {
            AssignResult(CurrentDirectory, GetListString(&MainDialog, ID_HISTORY, index));
            break;
        }
    }
    RefreshFileList();
}

// A command that arrives while a scan or a delete runs is not run inside it: the option and the history show again
// what the running work uses.
void RefuseCommand(int32_t controlId) {
    if (controlId == ID_SUBDIRS) SetButtonCheck(&MainDialog, ID_SUBDIRS, SearchSubdirectories != 0 ? 1 : 0);
    if (controlId != ID_HISTORY) return;
    int32_t count = GetListCount(&MainDialog, ID_HISTORY);
    for (int32_t index = 0; index < count; index++) {
        char* entry = GetListString(&MainDialog, ID_HISTORY, index);
        bool current = lstrcmpA(entry, CurrentDirectory) == 0;
        MemFree(entry);
        if (current) {
            SetListSelection(&MainDialog, ID_HISTORY, index);
            return;
        }
    }
}

void RunCommand(int32_t controlId, int32_t notifyCode) {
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

}  // namespace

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
        char path[MAX_PATH] = {};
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

// The file-system path of a shell item in the program's code page; false when it has none, when the code page
// cannot spell it exactly, or when the path would name another folder.
bool AnsiPathOfItem(LPCITEMIDLIST item, char* path, int capacity) {
    wchar_t widePath[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(item, widePath) || !PathNamesItem(widePath, item)) return false;
    BOOL inexact = FALSE;
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, widePath, -1, path, capacity, nullptr, &inexact);
    return length > 0 && !inexact;
}

// Runs the folder browser; 1 and the chosen path with a final backslash in resultOut, else 0.
int32_t BrowseForDirectory(HWND owner, const char* title, char* resultOut, const char* initialDirectory,
                           uint32_t flags) {
    BROWSEINFOA browseInfo = {};
    browseInfo.hwndOwner = owner;
    browseInfo.lpszTitle = title;
    browseInfo.ulFlags =
        flags != 0 ? flags : BIF_NEWDIALOGSTYLE | BIF_RETURNFSANCESTORS | BIF_DONTGOBELOWDOMAIN | BIF_RETURNONLYFSDIRS;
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
    // A path that cannot keep its final backslash within a text variable would be scanned cut, and one whose
    // name the code page cannot hold exactly ("\u0101" shown as "a") names another folder: refuse both.
    if (AnsiPathOfItem(itemList, path, sizeof path) && strlen(path) + 1 <= STRING_VARIABLE_CHARACTERS) {
        lstrcpyA(resultOut, path);
        lstrcatA(resultOut, "\\");
        result = 1;
    }
    CoTaskMemFree(itemList);
    if (SUCCEEDED(comStarted)) CoUninitialize();
    return result;
}

namespace {

// How far a delete has come, for the summary line while it runs
int32_t TickedFilesDone = 0;
int32_t TickedFileCount = 0;

void ShowDeleteProgress() {
    char* done = GroupedNumberText(TickedFilesDone);
    char* all = GroupedNumberText(TickedFileCount);
    char* line = ConcatStrings({"Deleting: ", done, " of ", all, " ticked files done"});
    SetControlText(&MainDialog, ID_SUMMARY, line);
    UpdateWindow(GetDlgItem(MainDialog.Window, ID_SUMMARY));
    for (char* text : {line, all, done}) MemFree(text);
}

// The summary a delete that left files wrote last; a later delete that leaves none puts the scan's back
std::string LastDeleteReport;

// After a delete that left some ticked files: only their rows stay, ticked, and the summary says what was deleted
// and why the others were left.
void ShowWhatWasLeft(HWND fileList, std::vector<ListedFile>& left, int32_t deleted, int64_t deletedBytes,
                     const int32_t (&outcomes)[DELETE_OUTCOMES]) {
    ClearRows();
    for (ListedFile& file : left) RelistRow(std::move(file));
    ShowRecordedRows(fileList);
    SetRowTicked(fileList, -1, 1);
    char* report = DeleteReportText(deleted, deletedBytes, outcomes);
    SetControlText(&MainDialog, ID_SUMMARY, report);
    LastDeleteReport = report;
    MemFree(report);
}

}  // namespace

// Deletes the file of every ticked row. When every one was deleted, the list empties and the summary stays as the
// scan left it; when some were left, their rows alone stay, still ticked, and the summary says how many files were
// deleted with their bytes and how many were left, by reason (a second delete tries them again).
// Each row's file is the exact one the scan found (see RemoveFoundFile): the name and directory texts shown are
// never turned back into a path, since the file system would read them as another file's name. While it runs, the
// summary says how many ticked files are done; asked to stop (the window is closing), it stops after the file in
// hand and deletes nothing more.
void DeleteTickedFiles() {
    HWND fileList = GetDlgItem(MainDialog.Window, ID_FILELIST);
    int32_t rowCount = CommonControlCommand(&MainDialog, ID_FILELIST, LIST_VIEW_GET_ITEM_COUNT);
    char summary[STRING_VARIABLE_SIZE] = "";
    GetDlgItemTextA(MainDialog.Window, ID_SUMMARY, summary, sizeof summary);
    TickedFileCount = 0;
    TickedFilesDone = 0;
    BeginLongWork(false);
    // The ticked rows are counted first (the count grows in the summary), then their files are deleted.
    std::vector<const ListedFile*> ticked;
    bool goesOn = true;
    for (int32_t row = 0; row < rowCount && (goesOn = LongWorkGoesOn(ShowDeleteProgress)); row++) {
        const ListedFile* identity = nullptr;
        if (!IsRowTicked(fileList, row, &identity) || identity == nullptr) continue;
        ticked.push_back(identity);
        TickedFileCount++;
    }
    int32_t outcomes[DELETE_OUTCOMES] = {};
    int64_t deletedBytes = 0;
    std::vector<ListedFile> left;
    for (size_t file = 0; goesOn && file < ticked.size() && LongWorkGoesOn(ShowDeleteProgress); file++) {
        DeleteOutcome outcome = RemoveFoundFile(IdentityOf(*ticked[file]));
        outcomes[outcome]++;
        TickedFilesDone++;
        if (outcome == DELETE_DONE) {
            deletedBytes += ticked[file]->Size;
            continue;
        }
        left.push_back(*ticked[file]);
    }
    EndLongWork();
    // Stopped because the window closes: what was not tried needs no row any more.
    if (left.empty() || !goesOn) {
        if ((!LastDeleteReport.empty() && LastDeleteReport == summary) || TickedTotalsShown()) {
            char* scanSummary = SummaryText(RowCount(), TotalBytes);
            AssignResult(summary, scanSummary);
        }
        LastDeleteReport.clear();
        SetControlText(&MainDialog, ID_SUMMARY, summary);
        ClearFileList();
        return;
    }
    ShowWhatWasLeft(fileList, left, outcomes[DELETE_DONE], deletedBytes, outcomes);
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
        // Closing during a scan or a delete stops it after the step in hand; the window closes when it returns.
        StopLongWork();
        SaveSettings();
        return 0;
    case WM_SETCURSOR:
        return LongWorkRunning() ? AnswerCursorDuringLongWork() : 0;
    case WM_DESTROY:
        SaveSettings();
        if (DialogBackgroundBrush != nullptr) {
            DeleteObject(DialogBackgroundBrush);
            DialogBackgroundBrush = nullptr;
        }
        return 0;
    case WM_NOTIFYFORMAT:
        return AnswerNotifyFormat();
    case RTM_CONTROL:
        // The list's request for a cell's text is answered at any time, also while a scan or a delete runs.
        if (HandlerContext.ControlId == ID_FILELIST &&
            static_cast<UINT>(HandlerContext.NotifyCode) == LVN_GETDISPINFOW) {
            AnswerCellText(reinterpret_cast<NMLVDISPINFOW*>(HandlerContext.LParam));
            return 0;
        }
        if (HandlerContext.ControlId == ID_FILELIST &&
            static_cast<UINT>(HandlerContext.NotifyCode) == LVN_ODFINDITEMW) {
            const NMLVFINDITEMW* request = reinterpret_cast<const NMLVFINDITEMW*>(HandlerContext.LParam);
            SetWindowLongPtrA(MainDialog.Window, DWLP_MSGRESULT, FindRowByText(request));
            return 1;
        }
        if (HandlerContext.ControlId == ID_FILELIST) {
            FileListNotification(HandlerContext.NotifyCode, static_cast<LPARAM>(HandlerContext.LParam));
        } else if (LongWorkRunning()) {
            RefuseCommand(HandlerContext.ControlId);
        } else {
            RunCommand(HandlerContext.ControlId, HandlerContext.NotifyCode);
        }
        return 0;
    case WM_CONTEXTMENU:
        if (!LongWorkRunning() &&
            reinterpret_cast<HWND>(HandlerContext.WParam) == GetDlgItem(MainDialog.Window, ID_FILELIST))
            ShowFileListMenu(GET_X_LPARAM(HandlerContext.LParam), GET_Y_LPARAM(HandlerContext.LParam));
        return 0;
    case RTM_MENUPICK:
        if (!LongWorkRunning()) RunFileListCommand(HandlerContext.MenuId);
        return 0;
    default:
        return 0;
    }
}

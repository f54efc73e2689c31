// The program's main sequence: application state, settings-file location and the main dialog's definition.
#include "vara_zurured.h"

#include <commctrl.h>
#include <string.h>

namespace {

constexpr char SETTINGS_FILE_NAME[] = "Vara Zurured.ini";

}  // namespace

// Builds the settings file's path from the program directory; leaves it empty (-1) when it would not fit.
int32_t BuildSettingsPath(const char* startPath, char* pathOut) {
    pathOut[0] = 0;
    size_t length = strlen(startPath) + strlen(SETTINGS_FILE_NAME);
    // A cut name would be a different file beside the program: rather have no settings file at all.
    if (length > STRING_VARIABLE_CHARACTERS) return -1;
    lstrcpynA(pathOut, startPath, STRING_VARIABLE_LIMIT);
    lstrcatA(pathOut, SETTINGS_FILE_NAME);
    return 0;
}

// Prepares the placeholder text, the settings path and whether the settings file exists.
void PrepareApplication() {
    AssignString(NoDirectoryText, "No Directory selected");
    char* startPath = GetStartPath();
    BuildSettingsPath(startPath, SettingsPath);
    MemFree(startPath);
    SettingsFileFound = 0;
    if (SettingsPath[0] == 0) return;
    HANDLE file = CreateFileA(SettingsPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        SettingsFileFound = 1;
        CloseHandle(file);
    }
}

// Describes the main dialog and its six controls to the runtime.
void DefineMainDialog() {
    DefineDialog(&MainDialog, 0, 0, 800, 600, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, nullptr,
                 "Vara Zurured", MainDialogHandler);
    constexpr uint32_t CHILD = WS_CHILD | WS_VISIBLE;
    // A virtual list (LVS_OWNERDATA): the program keeps the rows (see list_rows.cpp), the list only their number.
    AddControl(&MainDialog, KIND_LISTVIEW, "", 2, 2, 794, 428,
               CHILD | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
               ID_FILELIST);
    AddControl(&MainDialog, KIND_COMBOBOX, "", 100, 448, 600, 100,
               CHILD | WS_BORDER | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_HASSTRINGS | CBS_DROPDOWNLIST, ID_HISTORY);
    AddControl(&MainDialog, KIND_RADIOBUTTON, "Search Sub-directories", 100, 484, 200, 22, CHILD | BS_AUTORADIOBUTTON,
               ID_SUBDIRS);
    AddControl(&MainDialog, KIND_PUSHBUTTON, "Browse for Files", 100, 520, 150, 22, CHILD, ID_BROWSE);
    AddControl(&MainDialog, KIND_PUSHBUTTON, "Delete Ticked Files", 550, 520, 150, 22, CHILD, ID_DELETE);
    AddControl(&MainDialog, KIND_EDIT, "Give me Files !", 100, 560, 600, 22, CHILD | WS_BORDER | ES_READONLY,
               ID_SUMMARY);
}

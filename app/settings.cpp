// The settings file beside the program and the directory history of the combo box.
#include "vara_zurured.h"

static const uint32_t STRING_BY_REFERENCE = TAG_STRING | TAG_BYREF;

static void ShowIniProblem(const char* text) { ShowMessageBox(&MainDialog, text, "Ini Problem", 0); }

// Opens the settings file in the given mode; 0 on success. An empty path (too long to hold) never opens.
static int32_t OpenSettingsFile(const char* mode) {
    if (SettingsPath[0] == 0) return 1;
    return FileOpen(&SettingsFile, TEXT_FILE_ARGUMENT, SettingsPath, mode);
}

static void WriteSettingsLine(const char* text) {
    FileWrite(&SettingsFile, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>(text), STRING_BY_REFERENCE,
              StringLength(text));
}

// Creates the settings file of a first run: the flag 1 and the placeholder as the only history entry.
static void CreateFirstSettings() {
    if (OpenSettingsFile("W") != 0) {
        ShowIniProblem("Unable to write to Ini file");
        return;
    }
    InsertListString(&MainDialog, ID_HISTORY, 0, NoDirectoryText);
    WriteSettingsLine("1");
    WriteSettingsLine(NoDirectoryText);
    FileClose(&SettingsFile, TEXT_FILE_ARGUMENT);
}

// Reads the flag line and the history lines (oldest first); only the five most recent lines are kept.
static void ReadSettings() {
    if (OpenSettingsFile("R") != 0) {
        ShowIniProblem("Unable to read from Ini file");
        return;
    }
    StringVariable line;
    bool firstLine = true;
    while (FileRead(&SettingsFile, TEXT_FILE_ARGUMENT, line, STRING_BY_REFERENCE, STRING_VARIABLE_LIMIT) == 0) {
        if (firstLine) {
            SearchSubdirectories = RoundToInt32(TextToNumber(line));
            firstLine = false;
            continue;
        }
        InsertListString(&MainDialog, ID_HISTORY, 0, line);
        // Each line goes on top, so a surplus entry is always the oldest one at the bottom.
        if (GetListCount(&MainDialog, ID_HISTORY) > HISTORY_LIMIT)
            DeleteListString(&MainDialog, ID_HISTORY, HISTORY_LIMIT);
    }
    FileClose(&SettingsFile, TEXT_FILE_ARGUMENT);
    SetButtonCheck(&MainDialog, ID_SUBDIRS, SearchSubdirectories != 0 ? 1 : 0);
}

// Fills the history and the option from the settings file (creating it on a first run); selects the top entry.
void LoadSettings() {
    if (SettingsFileFound == 0)
        CreateFirstSettings();
    else
        ReadSettings();
    SetListSelection(&MainDialog, ID_HISTORY, 0);
    AssignResult(CurrentDirectory, GetListString(&MainDialog, ID_HISTORY, 0));
}

// Writes the option flag and the history (bottom entry first) to the settings file.
void SaveSettings() {
    if (OpenSettingsFile("W") != 0) {
        ShowIniProblem("Unable to write to Ini file");
        return;
    }
    char* number = NumberToText(SearchSubdirectories);
    char* flag = TrimLeft(number);
    WriteSettingsLine(flag);
    MemFree(flag);
    MemFree(number);
    StringVariable entry;
    for (int32_t index = GetListCount(&MainDialog, ID_HISTORY) - 1; index >= 0; index--) {
        AssignResult(entry, GetListString(&MainDialog, ID_HISTORY, index));
        WriteSettingsLine(entry);
    }
    FileClose(&SettingsFile, TEXT_FILE_ARGUMENT);
}

// Puts a directory on top of the history (removing its older copy and the placeholder) and selects it.
void AddToHistory(const char* directory) {
    StringVariable entry;
    AssignResult(entry, GetListString(&MainDialog, ID_HISTORY, 0));
    if (lstrcmpA(entry, NoDirectoryText) == 0) DeleteListString(&MainDialog, ID_HISTORY, 0);
    for (int32_t index = GetListCount(&MainDialog, ID_HISTORY) - 1; index >= 0; index--) {
        AssignResult(entry, GetListString(&MainDialog, ID_HISTORY, index));
        if (lstrcmpA(entry, directory) == 0) DeleteListString(&MainDialog, ID_HISTORY, index);
    }
    while (GetListCount(&MainDialog, ID_HISTORY) >= HISTORY_LIMIT)
        DeleteListString(&MainDialog, ID_HISTORY, GetListCount(&MainDialog, ID_HISTORY) - 1);
    InsertListString(&MainDialog, ID_HISTORY, 0, directory);
    SetListSelection(&MainDialog, ID_HISTORY, 0);
}

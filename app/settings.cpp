// The settings file beside the program and the directory history of the combo box.
#include "vara_zurured.h"

namespace {

constexpr uint32_t STRING_BY_REFERENCE = TAG_STRING | TAG_BYREF;

void ShowIniProblem(const char* text) { ShowMessageBox(&MainDialog, text, "Ini Problem", MB_OK); }

// Opens the settings file in the given mode; 0 on success. An empty path (too long to hold) never opens.
int32_t OpenSettingsFile(const char* mode) {
    if (SettingsPath[0] == 0) return 1;
    return FileOpen(&SettingsFile, TEXT_FILE_ARGUMENT, SettingsPath, mode);
}

void WriteSettingsLine(const char* text) {
    FileWrite(&SettingsFile, TEXT_FILE_ARGUMENT, reinterpret_cast<uint32_t>(text), STRING_BY_REFERENCE,
              StringLength(text));
}

// Creates the settings file of a first run: the flag 1 and the placeholder as the only history entry.
void CreateFirstSettings() {
    if (OpenSettingsFile("W") != 0) {
        ShowIniProblem("Unable to write to Ini file");
        return;
    }
    InsertListString(&MainDialog, ID_HISTORY, 0, NoDirectoryText);
    WriteSettingsLine("1");
    WriteSettingsLine(NoDirectoryText);
    FileClose(&SettingsFile, TEXT_FILE_ARGUMENT);
}

// The directory history as the settings file holds it: its last lines, kept in a ring of the history's size.
struct DirectoryHistory {
    StringVariable Entries[DIRECTORY_HISTORY_LIMIT];
    int32_t Count;
    int32_t Next;
};

// Keeps a line as the newest entry; once the ring is full it takes the place of the oldest.
void AddHistoryLine(DirectoryHistory* history, const char* line) {
    lstrcpynA(history->Entries[history->Next], line, STRING_VARIABLE_LIMIT);
    history->Next = (history->Next + 1) % DIRECTORY_HISTORY_LIMIT;
    if (history->Count < DIRECTORY_HISTORY_LIMIT) history->Count++;
}

// The history entry that is index places after the oldest one kept.
const char* HistoryLine(const DirectoryHistory& history, int32_t index) {
    int32_t oldest = (history.Next - history.Count + DIRECTORY_HISTORY_LIMIT) % DIRECTORY_HISTORY_LIMIT;
    return history.Entries[(oldest + index) % DIRECTORY_HISTORY_LIMIT];
}

// The lines of the settings file that count: the flag line and the last five history lines, oldest first.
struct SettingsContent {
    bool HasFlagLine;
    StringVariable FlagLine;
    DirectoryHistory History;
};

// Splits bytes into lines as FileRead does: CR LF, CR or LF ends a line, a line keeps at most 254 characters,
// and a last line without its end still counts.
class SettingsLineReader {
public:
    explicit SettingsLineReader(SettingsContent* content) : content_(content) {}

    void Take(const char* bytes, DWORD count) {
        for (DWORD index = 0; index < count; index++) {
            char c = bytes[index];
            if (afterCarriageReturn_) {
                afterCarriageReturn_ = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                afterCarriageReturn_ = c == '\r';
                EndLine();
                continue;
            }
            if (stored_ < STRING_VARIABLE_CHARACTERS) line_[stored_++] = c;
            lineStarted_ = true;
        }
    }

    void Finish() {
        if (lineStarted_) EndLine();
    }

private:
    void EndLine() {
        line_[stored_] = 0;
        if (!content_->HasFlagLine) {
            lstrcpynA(content_->FlagLine, line_, STRING_VARIABLE_LIMIT);
            content_->HasFlagLine = true;
        } else {
            AddHistoryLine(&content_->History, line_);
        }
        stored_ = 0;
        lineStarted_ = false;
    }

    SettingsContent* content_;
    StringVariable line_;
    int32_t stored_ = 0;
    bool lineStarted_ = false;
    bool afterCarriageReturn_ = false;
};

// Reads the flag line and the history lines (oldest first); only the five most recent lines are kept.
// The file is read in large blocks and only the lines that count are kept, so that a settings file of any size
// (ten million empty lines, say) opens the dialog at once; line for line the result is what FileRead gives.
void ReadSettings() {
    if (OpenSettingsFile("R") != 0) {
        ShowIniProblem("Unable to read from Ini file");
        return;
    }
    static SettingsContent content;
    content = SettingsContent();
    SettingsLineReader reader(&content);
    static char block[64 * 1024];
    DWORD read = 0;
    while (ReadFile(SettingsFile, block, sizeof block, &read, nullptr) && read > 0) reader.Take(block, read);
    reader.Finish();
    FileClose(&SettingsFile, TEXT_FILE_ARGUMENT);
    if (content.HasFlagLine) SearchSubdirectories = RoundToInt32(TextToNumber(content.FlagLine));
    // Each line goes on top, oldest first, so the last line of the file ends as the top entry.
    for (int32_t index = 0; index < content.History.Count; index++)
        InsertListString(&MainDialog, ID_HISTORY, 0, HistoryLine(content.History, index));
    SetButtonCheck(&MainDialog, ID_SUBDIRS, SearchSubdirectories != 0 ? 1 : 0);
}

}  // namespace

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
    while (GetListCount(&MainDialog, ID_HISTORY) >= DIRECTORY_HISTORY_LIMIT)
        DeleteListString(&MainDialog, ID_HISTORY, GetListCount(&MainDialog, ID_HISTORY) - 1);
    InsertListString(&MainDialog, ID_HISTORY, 0, directory);
    SetListSelection(&MainDialog, ID_HISTORY, 0);
}

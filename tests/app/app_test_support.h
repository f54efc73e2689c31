// Helpers for the application's tests: scratch directory trees, the real main dialog, message-box answering.
#pragma once

#include <gtest/gtest.h>

#include "vara_zurured.h"

#include <commctrl.h>

#include <string>
#include <vector>

// A scratch directory under %TEMP% that is removed with everything in it at the end of the test.
class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();
    // The root directory, ending in a backslash.
    const std::string& Root() const { return root_; }
    // Creates a directory (relative to the root or absolute) and returns its path with a final backslash.
    std::string MakeDirectory(const std::string& path);
    // Creates a file of the given size (sparse beyond the first bytes) and returns its full path.
    std::string MakeFile(const std::string& path, int64_t size = 0);

private:
    std::string root_;
};

// Turns a plain path into its "\\?\" form, which lifts the platform's path limit (setup and cleanup only).
std::wstring LongPathForm(const std::string& path);
bool PathExists(const std::string& path);

// The real main dialog, opened modelessly with the settings file in a scratch directory.
class MainDialogSession {
public:
    // Opens the dialog; settingsPath empty means no settings file can be used.
    explicit MainDialogSession(const std::string& settingsPath, bool settingsFound);
    ~MainDialogSession();
    HWND FileList() const;
    int32_t RowCount() const;
    std::string CellText(int32_t row, int32_t column) const;
    bool RowTicked(int32_t row) const;
    int32_t ColumnWidth(int32_t column) const;
    std::string SummaryLine() const;
    std::vector<std::string> HistoryEntries() const;
    int32_t HistorySelection() const;
    bool OptionChecked() const;
    // Scans a directory with the option on or off, as the refresh command does.
    void Scan(const std::string& directory, bool subdirectories);
};

// Answers every message box of this thread that appears while it lives, and records what they said.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    struct Seen {
        std::string Caption;
        std::string Text;
    };
    const std::vector<Seen>& Boxes() const;

private:
    UINT_PTR timer_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

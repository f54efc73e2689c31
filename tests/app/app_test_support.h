// Helpers for the application's tests: the real main dialog and message-box answering.
#pragma once

#include <gtest/gtest.h>

#include "dialogs_internal.h"
#include "scratch_files.h"
#include "vara_zurured.h"

#include <commctrl.h>

#include <string>
#include <vector>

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

// Checks the widths a scan left against the list's own fitting of its contents: File and File Size as fitted,
// and Directory as fitted too when all three fit the list's rows, else narrowed so that the three end exactly at
// the rows' right edge (File Size in view). Refits the list as it checks.
void ExpectFittedColumns(const MainDialogSession& session);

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

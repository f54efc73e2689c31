// The controls of the cleaner's dialog, clicked and read from outside its process: the buttons, the history box,
// the option, the summary line and the file list.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cleaner_driver.h"

// One row of the program's file list
struct FileListRow {
    std::string Name;
    std::string Directory;
    std::string SizeText;
    bool Ticked = false;
};

// One row of the program's file list in the list's Unicode text
struct WideFileListRow {
    std::wstring Name;
    std::wstring Directory;
    std::wstring SizeText;
    bool Ticked = false;
};

// Clicks and selections, each waited for until the program has handled it
bool ClickButton(RunningProgram& program, int id, std::vector<SeenMessageBox>& boxes);
bool SelectHistoryEntry(RunningProgram& program, int index, std::vector<SeenMessageBox>& boxes);

// Reads of the controls
std::vector<std::string> HistoryEntries(const RunningProgram& program);
int SelectedHistoryIndex(const RunningProgram& program);
bool OptionChecked(const RunningProgram& program);
std::string SummaryText(const RunningProgram& program);
int ColumnWidth(const RunningProgram& program, int column);
std::string ColumnTitle(const RunningProgram& program, int column);
std::vector<FileListRow> ReadFileList(const RunningProgram& program);
FileListRow ReadFileListRow(const RunningProgram& program, int row);
std::vector<WideFileListRow> ReadWideFileList(const RunningProgram& program);

// Changes of the file list's rows, as clicks on them make
bool SetRowStateFromOutside(const RunningProgram& program, int row, UINT state, UINT stateMask);
bool SetRowTickedFromOutside(const RunningProgram& program, int row, bool ticked);

// Comparison and printing, for readable test failures
bool operator==(const FileListRow& left, const FileListRow& right);
void PrintTo(const FileListRow& row, std::ostream* out);

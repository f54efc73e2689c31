// Steps the end-to-end tests take again and again with the cleaner, checked as they go: starting the program,
// scanning its top history entry, closing it, and reading the settings file it leaves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner_controls.h"
#include "cleaner_driver.h"
#include "prepared_files.h"

// Starts the program in the folder and waits for its dialog; the message boxes shown on the way are added to boxes.
::testing::AssertionResult StartAndWaitForDialog(RunningProgram& program, const ScratchTree& folder,
                                                 std::vector<SeenMessageBox>& boxes);
// Starts the program in the folder and waits for its dialog; no message box is expected.
::testing::AssertionResult StartQuietly(RunningProgram& program, const ScratchTree& folder);
// Starts the program in the folder, waits for its dialog and picks the top history entry, which scans it; the
// message boxes shown on the way are added to boxes.
::testing::AssertionResult StartAndScanTopEntry(RunningProgram& program, const ScratchTree& folder,
                                                std::vector<SeenMessageBox>& boxes);
// Closes the program with WM_CLOSE: it ends with exit code 0, and boxes is still empty after it.
void CloseQuietly(RunningProgram& program, std::vector<SeenMessageBox>& boxes);
// Checks that the settings file in the folder holds exactly the content.
void ExpectSettingsFile(const ScratchTree& folder, const std::string& content, const char* why = "");
// After a delete: the rows left are exactly the rows ticked when it began whose files are still there, each
// still ticked (a file the delete left stays listed for another try; every other row goes).
::testing::AssertionResult RowsLeftAreTheTickedFilesThatRemain(const std::vector<WideFileListRow>& atDelete,
                                                               const std::vector<WideFileListRow>& after);

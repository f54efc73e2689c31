// The system's folder browser the cleaner shows, driven from outside: found, read and walked down to a folder.
#pragma once

#include <windows.h>

#include <string>

#include "cleaner_driver.h"

// Waits for the program's folder browser: a dialog of the process that holds a folder tree; null when none came.
HWND WaitForFolderBrowser(DWORD processId, DWORD timeoutMilliseconds);
// Reads the text of the folder browser's selected tree item.
std::string SelectedFolderItemText(const RunningProgram& program, HWND browser);
// Walks the folder tree from the desktop down a path ("C:\dir\sub") and selects the folder, as a user would.
bool SelectFolderPath(const RunningProgram& program, HWND browser, const std::string& path);

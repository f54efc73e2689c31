// The trees and settings files prepared for the end-to-end tests, and the file list expected from a tree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cleaner_controls.h"
#include "scratch_files.h"

// One entry of a prepared tree: a file with its size, or a directory (its path ends in a backslash)
struct TreeEntry {
    std::string RelativePath;
    int64_t Size;
    bool Listed;
    std::string SizeText;
};

// Creates the entries below the root (which ends in a backslash).
bool BuildTree(const std::string& root, const std::vector<TreeEntry>& entries);
// The rows a scan of the root must show: the tree is walked with the system's own directory search (so the order
// is the file system's), every file must be one of the entries, and the entries say which files are listed.
// Directories whose text is longer than the limit are left out.
std::vector<FileListRow> ExpectedRows(const std::string& root, const std::vector<TreeEntry>& entries, bool recursive,
                                      std::vector<std::string>& unknownFiles,
                                      size_t longestDirectory = std::string::npos);
// The decimal digits of a number (not negative) with a comma between groups of three
std::string GroupedDigits(int64_t number);
// The size column's text for a size: the digits right-aligned in nine places, then a comma between groups of three
// (blanks are not grouped).
std::string ExpectedSizeText(int64_t size);

// The settings file of the program copy started from the folder
std::string SettingsPath(const ScratchTree& folder);
// The settings file content for these lines, each ending in CR LF
std::string SettingsLines(const std::vector<std::string>& lines);
// The settings file content for the option and a history of directories, the first one on top
std::string SettingsContent(bool option, const std::vector<std::string>& topFirst);
// Writes a settings file whose history holds the directories, the first one on top.
bool WriteHistory(const ScratchTree& folder, bool option, const std::vector<std::string>& topFirst);

// Whether a list holds an item
template <typename Item> bool Contains(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The trees and settings files prepared for the end-to-end tests, and the file list expected from a tree.
#include "prepared_files.h"

#include <windows.h>

namespace {

// Walks one directory depth-first in the order the directory search returns its entries.
void CollectRows(const std::string& root, const std::string& directory, const std::vector<TreeEntry>& entries,
                 bool recursive, size_t longestDirectory, std::vector<FileListRow>& rows,
                 std::vector<std::string>& unknownFiles) {
    if (directory.size() > longestDirectory) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recursive && name != "." && name != "..")
                CollectRows(root, directory + name + "\\", entries, recursive, longestDirectory, rows, unknownFiles);
            continue;
        }
        std::string relativePath = directory.substr(root.size()) + name;
        const TreeEntry* entry = nullptr;
        for (const TreeEntry& candidate : entries) {
            if (candidate.RelativePath == relativePath) entry = &candidate;
        }
        if (entry == nullptr) {
            unknownFiles.push_back(relativePath);
        } else if (entry->Listed) {
            rows.push_back(FileListRow{name, directory, entry->SizeText, true});
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

// Creates the root if needed, then the entries of a tree in their order, directories before what they hold.
bool BuildTree(const std::string& root, const std::vector<TreeEntry>& entries) {
    if (!PathExists(root) && !MakeDirectory(root)) return false;
    for (const TreeEntry& entry : entries) {
        std::string path = root + entry.RelativePath;
        bool made = (!entry.RelativePath.empty() && entry.RelativePath.back() == '\\')
                        ? MakeDirectory(path)
                        : WriteFileOfSize(path, entry.Size);
        if (!made) return false;
    }
    return true;
}

// Computes the expected rows of a scan from the tree on disk.
std::vector<FileListRow> ExpectedRows(const std::string& root, const std::vector<TreeEntry>& entries, bool recursive,
                                      std::vector<std::string>& unknownFiles, size_t longestDirectory) {
    std::vector<FileListRow> rows;
    CollectRows(root, root, entries, recursive, longestDirectory, rows, unknownFiles);
    return rows;
}

std::string GroupedDigits(int64_t number) {
    std::string digits = std::to_string(number);
    std::string grouped;
    for (size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % 3 == 0) grouped += ',';
        grouped += digits[index];
    }
    return grouped;
}

std::string ExpectedSizeText(int64_t size) {
    size_t digits = std::to_string(size).size();
    return std::string(digits < 9 ? 9 - digits : 0, ' ') + GroupedDigits(size);
}

std::string SettingsPath(const ScratchTree& folder) { return folder.File("Vara Zurured.ini"); }

// Joins settings lines, each ending in CR LF.
std::string SettingsLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    return content;
}

// The settings file holds the option flag, then the history bottom entry first.
std::string SettingsContent(bool option, const std::vector<std::string>& topFirst) {
    std::vector<std::string> lines{option ? "1" : "0"};
    lines.insert(lines.end(), topFirst.rbegin(), topFirst.rend());
    return SettingsLines(lines);
}

bool WriteHistory(const ScratchTree& folder, bool option, const std::vector<std::string>& topFirst) {
    return WriteWholeFile(SettingsPath(folder), SettingsContent(option, topFirst));
}

// Folders and files prepared for the end-to-end tests, and the file list expected from a folder tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "program_driver.h"

// A fresh folder under the temporary directory, removed with everything in it at the end of the test
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    // The folder's path, ending in a backslash
    const std::string& Path() const { return path_; }
    std::string SettingsPath() const { return path_ + "Vara Zurured.ini"; }

private:
    std::string path_;
};

// One entry of a prepared tree: a file with its size, or a directory (its path ends in a backslash)
struct TreeEntry {
    std::string RelativePath;
    int64_t Size;
    bool Listed;
    std::string SizeText;
};

bool MakeDirectory(const std::string& path);
bool WriteFileOfSize(const std::string& path, int64_t size);
bool WriteTextFile(const std::string& path, const std::string& content);
bool ReadTextFile(const std::string& path, std::string& content);
bool FileExists(const std::string& path);
bool RemoveTree(const std::string& path);
// Creates the entries below the root (which ends in a backslash).
bool BuildTree(const std::string& root, const std::vector<TreeEntry>& entries);
// The rows a scan of the root must show: the tree is walked with the system's own directory search (so the order
// is the file system's), every file must be one of the entries, and the entries say which files are listed.
// Directories whose text is longer than the limit are left out.
std::vector<FileListRow> ExpectedRows(const std::string& root, const std::vector<TreeEntry>& entries, bool recursive,
                                      std::vector<std::string>& unknownFiles,
                                      size_t longestDirectory = std::string::npos);
// The settings file content for these lines, each ending in CR LF
std::string SettingsLines(const std::vector<std::string>& lines);

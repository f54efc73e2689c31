// Folders and files prepared for the end-to-end tests, and the file list expected from a folder tree.
#pragma once

#include <cstdint>
#include <map>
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

// Hostile trees: names exactly as the file system holds them (trailing blanks and dots, any Unicode, names that
// differ only in letter case), and links made on the Linux side. Paths are plain wide paths without "\\?\".
std::wstring WidePath(const std::string& path);
bool MakeDirectoryExact(const std::wstring& path);
bool WriteFileExact(const std::wstring& path, int64_t size);
// The size of a file, -1 when it does not exist.
int64_t FileSizeExact(const std::wstring& path);
// Every file below a directory (ending in a backslash) by relative path, with its size; links are not entered.
std::map<std::wstring, int64_t> FilesBelow(const std::wstring& root);
// Whether this test runs under Wine with the Linux tools at hand (links and case-only name variants need them).
bool LinuxToolsAvailable();
// The Linux path of a Windows path (its last part need not exist yet); empty when there is none.
std::string LinuxPathOf(const std::wstring& path);
// Creates a file of the given size on the Linux side, where names differing only in letter case are distinct.
bool MakeLinuxFile(const std::wstring& directory, const std::wstring& name, int64_t size);
// Creates a Linux symbolic link at the given path pointing to the target text (relative or a Linux path).
bool MakeLinuxLink(const std::string& target, const std::wstring& link);
// Removes a Linux symbolic link itself, never what it points to.
bool RemoveLinuxLink(const std::wstring& link);

// An entry of a tree as Linux itself lists it, links not followed: 'f' a file, 'd' a directory, 'l' a link, with
// the size Linux gives it (a link's own size).
struct LinuxEntry {
    char Type;
    int64_t Size;
};
// The UTF-8 form of a wide text, as Wine writes names on the Linux side.
std::string Utf8Text(const std::wstring& text);
// Runs a shell script on the Linux side and gives what it wrote to its standard output; false when it did not end.
bool RunLinuxScript(const std::string& script, std::string& output);
// A text quoted for the Linux shell.
std::string ShellQuoted(const std::string& text);
// Every entry below a directory (a Windows path) as Linux lists it, by relative Linux path ('/' between names).
// Linux sees what the Windows calls cannot reach: names holding a backslash, and what lies below them.
bool LinuxEntriesBelow(const std::wstring& root, std::map<std::string, LinuxEntry>& entries);

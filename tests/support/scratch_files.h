// Scratch folders and the files in them, made, read and removed by paths of any length, shared by the test
// programs.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <map>
#include <string>

// A fresh folder under the temporary directory, named for no other test of any process, removed with everything
// in it at the end of the test. Links in it are never followed, so what they point to stays.
class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;
    // The root directory, ending in a backslash.
    const std::string& Root() const { return root_; }
    // The full path of a name in the root directory.
    std::string File(const std::string& name) const { return root_ + name; }
    // Creates a directory (relative to the root or absolute) and returns its path with a final backslash.
    std::string MakeDirectory(const std::string& path);
    // Creates a file of the given size (sparse) and returns its full path.
    std::string MakeFile(const std::string& path, int64_t size = 0);

private:
    std::string root_;
};

// Paths in the code page, of any length
bool MakeDirectory(const std::string& path);
bool WriteFileOfSize(const std::string& path, int64_t size);
bool PathExists(const std::string& path);

// Whole files
bool ReadWholeFile(const std::string& path, std::string& content);
// The whole content, "<missing>" when the file cannot be opened.
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// Exact names: wide paths without "\\?\", every name kept as the file system holds it (trailing blanks and dots,
// any Unicode), any length
std::wstring LongPathForm(const std::wstring& path);
bool MakeDirectoryExact(const std::wstring& path);
// Creates a new file of the given size (sparse); false when the name is taken.
bool WriteFileExact(const std::wstring& path, int64_t size);
bool PathExistsExact(const std::wstring& path);
// The size of a file, -1 when it does not exist.
int64_t FileSizeExact(const std::wstring& path);
// Every file below a directory (ending in a backslash) by relative path, with its size; links are not entered.
std::map<std::wstring, int64_t> FilesBelow(const std::wstring& root);

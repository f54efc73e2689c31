// Scratch directory trees and whole-file I/O shared by the test programs.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>

// A scratch directory under %TEMP% that is removed with everything in it at the end of the test.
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
    // Creates a file of the given size (sparse beyond the first bytes) and returns its full path.
    std::string MakeFile(const std::string& path, int64_t size = 0);

private:
    std::string root_;
};

// Turns a plain path into its "\\?\" form, which lifts the platform's path limit (setup and cleanup only).
std::wstring LongPathForm(const std::string& path);
bool PathExists(const std::string& path);

// Gives a file's whole content ("<missing>" when it cannot be opened).
std::string ReadWholeFile(const std::string& path);
// Replaces a file's content with bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Helpers shared by the runtime core tests: owned string results, scratch directories, whole-file I/O.
#pragma once

#include "runtime_core.h"

#include <string>

// Copies a runtime string result and frees the block.
inline std::string Take(char* result) {
    std::string text = result ? result : "<null>";
    MemFree(result);
    return text;
}

// A fresh directory under %TEMP%, removed with its files (one level of sub-directories) at the end.
class ScratchDirectory {
public:
    ScratchDirectory() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int sequence;
        for (;;) {
            path_ = std::string(temp) + "vzcore" + std::to_string(GetCurrentProcessId()) + "_" +
                    std::to_string(++sequence) + "\\";
            if (CreateDirectoryA(path_.c_str(), nullptr)) {
                break;
            }
        }
    }
    ~ScratchDirectory() { RemoveTree(path_); }
    // The directory with its final backslash
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    static void RemoveTree(const std::string& directory) {
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA((directory + "*").c_str(), &data);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if (name == "." || name == "..") {
                    continue;
                }
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(directory + name + "\\");
                } else {
                    DeleteFileA((directory + name).c_str());
                }
            } while (FindNextFileA(search, &data));
            FindClose(search);
        }
        RemoveDirectoryA(directory.c_str());
    }
    std::string path_;
};

// Replaces a file's content with bytes.
inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Gives a file's whole content ("<missing>" when it cannot be opened).
inline std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<missing>";
    }
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    CloseHandle(file);
    return bytes;
}

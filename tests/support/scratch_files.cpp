// Scratch folders and the files in them, made, read and removed by paths of any length (see scratch_files.h).
#include "scratch_files.h"

#include "wide_text.h"

#include <gtest/gtest.h>

namespace {

// The "\\?\" form of a path in the code page, which the file system takes unchanged: any length, names ending in a
// dot or blank kept.
std::wstring LongPathOf(const std::string& path) { return LongPathForm(Widen(path)); }

// Creates a file of the given size at a "\\?\" path without writing its bytes (the file system keeps it sparse).
bool WriteFileOfSizeLiterally(const std::wstring& literalPath, int64_t size, DWORD disposition) {
    HANDLE file =
        CreateFileW(literalPath.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER distance;
    distance.QuadPart = size;
    bool sized = SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return sized;
}

// Removes a directory given by its "\\?\" path (ending in a backslash) with everything below it, read-only files
// included. A link is never followed: what it points to is not part of the tree.
bool RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring child = directory + name;
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child + L"\\");
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return RemoveDirectoryW(directory.c_str()) != 0;
}

// The temporary directory in its long form, ending in a backslash.
std::string TemporaryDirectory() {
    char temporary[MAX_PATH] = "";
    GetTempPathA(sizeof(temporary), temporary);
    char longPath[MAX_PATH] = "";
    if (GetLongPathNameA(temporary, longPath, sizeof(longPath)) == 0) lstrcpynA(longPath, temporary, sizeof(longPath));
    std::string directory = longPath;
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    return directory;
}

std::string Absolute(const std::string& root, const std::string& path) {
    if (path.size() > 1 && path[1] == ':') return path;
    return root + path;
}

void CollectFiles(const std::wstring& root, const std::wstring& relative, std::map<std::wstring, int64_t>& files) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(LongPathForm(root + relative + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                CollectFiles(root, relative + name + L"\\", files);
            continue;
        }
        files[relative + name] = (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

// Creates a folder whose name no other test of any process uses: a name left by an earlier run is passed over.
ScratchTree::ScratchTree() {
    static LONG counter = 0;
    const std::string temporary = TemporaryDirectory();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = temporary + "vztest" + std::to_string(GetCurrentProcessId()) + "_" +
                                std::to_string(InterlockedIncrement(&counter));
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            root_ = candidate + "\\";
            return;
        }
    }
    ADD_FAILURE() << "no scratch folder could be made in " << temporary;
}

ScratchTree::~ScratchTree() {
    if (!root_.empty()) RemoveTree(LongPathOf(root_));
}

std::string ScratchTree::MakeDirectory(const std::string& path) {
    std::string full = Absolute(root_, path);
    if (full.back() != '\\') full += '\\';
    ::MakeDirectory(full);
    return full;
}

std::string ScratchTree::MakeFile(const std::string& path, int64_t size) {
    std::string full = Absolute(root_, path);
    EXPECT_TRUE(WriteFileOfSize(full, size)) << full;
    return full;
}

// Creates one directory, whatever the length of its path.
bool MakeDirectory(const std::string& path) { return CreateDirectoryW(LongPathOf(path).c_str(), nullptr) != 0; }

// Creates a file of the given size without writing its bytes (the file system keeps it sparse).
bool WriteFileOfSize(const std::string& path, int64_t size) {
    return WriteFileOfSizeLiterally(LongPathOf(path), size, CREATE_ALWAYS);
}

// Tells whether a file or directory exists, whatever the length of its path.
bool PathExists(const std::string& path) {
    return GetFileAttributesW(LongPathOf(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return true;
}

std::string ReadWholeFile(const std::string& path) {
    std::string content;
    return ReadWholeFile(path, content) ? content : "<missing>";
}

// Replaces a file's content with exactly the given bytes; false when not all of them were written.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool complete =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return complete;
}

// The "\\?\" form of a wide path: the file calls take it unchanged, whatever its length.
std::wstring LongPathForm(const std::wstring& path) { return L"\\\\?\\" + path; }

bool MakeDirectoryExact(const std::wstring& path) { return CreateDirectoryW(LongPathForm(path).c_str(), nullptr) != 0; }

bool WriteFileExact(const std::wstring& path, int64_t size) {
    return WriteFileOfSizeLiterally(LongPathForm(path), size, CREATE_NEW);
}

bool PathExistsExact(const std::wstring& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int64_t FileSizeExact(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(LongPathForm(path).c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::map<std::wstring, int64_t> FilesBelow(const std::wstring& root) {
    std::map<std::wstring, int64_t> files;
    CollectFiles(root, L"", files);
    return files;
}

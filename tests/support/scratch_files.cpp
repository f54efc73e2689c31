// Scratch directory trees and whole-file I/O shared by the test programs (see scratch_files.h).
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <stdio.h>

static int ScratchCounter = 0;

std::wstring LongPathForm(const std::string& path) {
    std::wstring wide(path.size(), L'\0');
    for (size_t i = 0; i < path.size(); i++) wide[i] = static_cast<unsigned char>(path[i]);
    return L"\\\\?\\" + wide;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

static void RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = directory + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(directory.c_str());
}

ScratchTree::ScratchTree() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    sprintf(name, "vztest%lu_%d\\", GetCurrentProcessId(), ++ScratchCounter);
    root_ = std::string(temp) + name;
    RemoveTree(LongPathForm(root_));
    CreateDirectoryA(root_.c_str(), nullptr);
}

ScratchTree::~ScratchTree() { RemoveTree(LongPathForm(root_)); }

static std::string Absolute(const std::string& root, const std::string& path) {
    if (path.size() > 1 && path[1] == ':') return path;
    return root + path;
}

std::string ScratchTree::MakeDirectory(const std::string& path) {
    std::string full = Absolute(root_, path);
    if (full.back() != '\\') full += '\\';
    CreateDirectoryW(LongPathForm(full).c_str(), nullptr);
    return full;
}

std::string ScratchTree::MakeFile(const std::string& path, int64_t size) {
    std::string full = Absolute(root_, path);
    HANDLE file = CreateFileW(LongPathForm(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << full;
    if (size > 0) {
        LARGE_INTEGER end;
        end.QuadPart = size;
        SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
    }
    CloseHandle(file);
    return full;
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0) bytes.append(chunk, count);
    CloseHandle(file);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// File-system services: directory search one entry per call, file deletion, the program's directory.
#include "core_internal.h"

namespace {

// Holds the program file's full name while it is cut to its directory
char StartPathBuffer[STRING_VARIABLE_SIZE];

}  // namespace

// Starts a directory search; null when the pattern matches nothing or cannot be searched.
FindRecord* FindOpen(const char* pattern) {
    auto* search = static_cast<FindRecord*>(MemAlloc(sizeof(FindRecord)));
    if (!search) return nullptr;
    search->NameToReturn[0] = '\0';
    search->SearchHandle = FindFirstFileA(pattern ? pattern : "", &search->FindData);
    if (search->SearchHandle == INVALID_HANDLE_VALUE) {
        MemFree(search);
        return nullptr;
    }
    return search;
}

// Returns the pending entry's name (and its attributes) and fetches the next; an empty string when exhausted.
char* FindNext(FindRecord* search, uint32_t* attributes) {
    if (!search) return DuplicateString("");
    if (search->FindData.cFileName[0]) {
        lstrcpynA(search->NameToReturn, search->FindData.cFileName, MAX_PATH);
        search->ReturnedSizeLow = search->FindData.nFileSizeLow;
        search->ReturnedSizeHigh = search->FindData.nFileSizeHigh;
        if (attributes) *attributes = search->FindData.dwFileAttributes;
        if (!FindNextFileA(search->SearchHandle, &search->FindData)) search->FindData.cFileName[0] = '\0';
    } else {
        search->NameToReturn[0] = '\0';
        search->ReturnedSizeLow = 0;
        search->ReturnedSizeHigh = 0;
    }
    return DuplicateString(search->NameToReturn);
}

// The size in bytes the directory gave for the entry the latest FindNext returned; 0 when it returned none.
int64_t FindEntrySize(const FindRecord* search) {
    if (!search) return 0;
    return static_cast<int64_t>((static_cast<uint64_t>(search->ReturnedSizeHigh) << 32) | search->ReturnedSizeLow);
}

// Closes a search and frees its record; returns 0.
int32_t FindEnd(FindRecord* search) {
    if (search) {
        FindClose(search->SearchHandle);
        MemFree(search);
    }
    return 0;
}

// Deletes a file: nonzero when it was deleted, 0 when not.
int32_t RemoveFile(const char* name) { return name ? DeleteFileA(name) : 0; }

// Returns a new string: path up to and including its last backslash (the whole path when it has none).
char* DirectoryOfPath(const char* path) {
    uint32_t length = 0;
    uint32_t kept = StringLength(path);
    for (const char* p = path; p && *p; ++p, ++length) {
        if (*p == '\\') kept = length + 1;
    }
    return LeftPart(path, static_cast<int32_t>(kept));
}

// Returns a new string: the directory of the program file, ending in a backslash.
char* GetStartPath() {
    StartPathBuffer[0] = '\0';
    GetModuleFileNameA(nullptr, StartPathBuffer, STRING_VARIABLE_LIMIT);
    // Windows XP leaves a cut name unterminated.
    StartPathBuffer[STRING_VARIABLE_LIMIT] = '\0';
    return DirectoryOfPath(StartPathBuffer);
}

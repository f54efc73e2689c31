// Folders and files prepared for the end-to-end tests, and the file list expected from a folder tree.
#include "test_files.h"

#include <windows.h>

#include <functional>

namespace {

// The path as the file system takes it unchanged: any length, names ending in a dot kept.
std::wstring FileSystemPath(const std::string& path) {
    // The ANSI code page never yields more UTF-16 units than input bytes, so the buffer is large
    // enough; a failed conversion leaves an empty path behind the prefix.
    std::wstring wide(path.size(), L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0],
                                     static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    // The "\\?\" prefix turns off path parsing, which lifts the usual length limit and keeps
    // trailing dots, but the path must be absolute.
    return L"\\\\?\\" + wide;
}

// Creates a file of the given size at a "\\\\?\\" path without writing its bytes (the file system keeps it sparse).
bool WriteFileOfSizeLiterally(const std::wstring& literalPath, int64_t size, DWORD disposition) {
    // disposition decides what happens to an existing file: CREATE_ALWAYS replaces it, CREATE_NEW
    // fails.
    HANDLE file =
        CreateFileW(literalPath.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = size;
    // Moving the pointer to size and setting the end there extends the file without writing data;
    // either call failing gives false, and the handle is closed either way.
    bool sized = SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return sized;
}

// Walks one directory depth-first in the order the directory search returns its entries.
void CollectRows(const std::string& root, const std::string& directory, const std::vector<TreeEntry>& entries,
                 bool recursive, size_t longestDirectory, std::vector<FileListRow>& rows,
                 std::vector<std::string>& unknownFiles) {
    // Directories whose path is longer than longestDirectory are skipped with everything below
    // them, and their files are not reported as unknown.
    if (directory.size() > longestDirectory) {
        return;
    }
    WIN32_FIND_DATAA found;
    // On Windows "*.*" also matches names without a dot, so every entry is returned.
    HANDLE search = FindFirstFileA((directory + "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        std::string name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // "." and ".." are skipped only for recursion; a directory never becomes a row itself.
            if (recursive && name != "." && name != "..") {
                CollectRows(root, directory + name + "\\", entries, recursive, longestDirectory, rows, unknownFiles);
            }
            continue;
        }
        // For root "C:\t\", directory "C:\t\sub\" and name "a.txt" this gives "sub\a.txt"; the
        // directory always begins with root because recursion only appends to it.
        std::string relativePath = directory.substr(root.size()) + name;
        const TreeEntry* entry = nullptr;
        // The comparison is exact and case-sensitive; if several entries share a path, the last
        // one wins.
        for (const TreeEntry& candidate : entries) {
            if (candidate.RelativePath == relativePath) {
                entry = &candidate;
            }
        }
        // Files on disk with no entry are collected for the caller, while entries marked not
        // Listed are found but give no row.
        if (entry == nullptr) {
            unknownFiles.push_back(relativePath);
        } else if (entry->Listed) {
            rows.push_back(FileListRow{name, directory, entry->SizeText, true});
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

// Creates a folder whose name no other test of any process uses.
TestFolder::TestFolder() {
    // The process id separates processes, and the counter shared by every TestFolder of this
    // process separates folders within it; the tick count adds variety between attempts.
    static LONG counter = 0;
    char temporary[MAX_PATH] = "";
    GetTempPathA(sizeof(temporary), temporary);
    char longPath[MAX_PATH] = "";
    // Expands short 8.3 components of the temporary path; if that fails, the path is used as
    // GetTempPathA returned it.
    if (GetLongPathNameA(temporary, longPath, sizeof(longPath)) == 0) {
        lstrcpynA(longPath, temporary, sizeof(longPath));
    }
    std::string base = longPath;
    if (base.empty() || base.back() != '\\') {
        base += '\\';
    }
    // After 100 failed attempts path_ stays empty, and the destructor then removes nothing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = base + "vz-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(InterlockedIncrement(&counter)) + "-" + std::to_string(GetTickCount());
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            // The trailing backslash is the form RemoveTree and the path joins expect.
            path_ = candidate + "\\";
            return;
        }
    }
}

TestFolder::~TestFolder() {
    if (!path_.empty()) {
        RemoveTree(path_);
    }
}

// Creates one directory, whatever the length of its path.
bool MakeDirectory(const std::string& path) { return CreateDirectoryW(FileSystemPath(path).c_str(), nullptr) != 0; }

// Creates a file of the given size without writing its bytes (the file system keeps it sparse).
bool WriteFileOfSize(const std::string& path, int64_t size) {
    return WriteFileOfSizeLiterally(FileSystemPath(path), size, CREATE_ALWAYS);
}

// Writes a file with exactly the given bytes.
bool WriteTextFile(const std::string& path, const std::string& content) {
    // The plain ANSI path is used with no "\\?\" prefix, so the normal path rules apply here,
    // unlike MakeDirectory; a short write also returns false.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool complete = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size();
    CloseHandle(file);
    return complete;
}

// Reads a whole file.
bool ReadTextFile(const std::string& path, std::string& content) {
    // Cleared first, so a file that cannot be opened leaves an empty string.
    content.clear();
    // Sharing read and write lets this read a file another process still holds open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    char buffer[4096];
    DWORD read = 0;
    // The loop stops at end of file, where a read returns 0 bytes, or when a read fails.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    CloseHandle(file);
    return true;
}

// Tells whether a file or directory exists, whatever the length of its path.
bool FileExists(const std::string& path) {
    return GetFileAttributesW(FileSystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

bool RemoveTreeWide(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    // The directory must end in a backslash, because names are appended to it directly.
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            std::wstring child = directory + name;
            // Attributes are cleared before deleting, so read-only files and directories can be
            // removed.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A link is never followed: what it points to is not part of the tree.
                continue;
            }
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTreeWide(child + L"\\");
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Only the result of removing the top directory is returned; failures below show up as that
    // removal failing on a directory that is not empty.
    return RemoveDirectoryW(directory.c_str()) != 0;
}

}  // namespace

// Removes a directory (ending in a backslash) with everything below it, read-only files and long paths included.
bool RemoveTree(const std::string& path) { return RemoveTreeWide(FileSystemPath(path)); }

// Creates the root if needed, then the entries of a tree in their order, directories before what they hold.
bool BuildTree(const std::string& root, const std::vector<TreeEntry>& entries) {
    // The root is created only when missing; MakeDirectory makes one level, so entries must list a
    // parent directory before anything inside it.
    if (!FileExists(root) && !MakeDirectory(root)) {
        return false;
    }
    for (const TreeEntry& entry : entries) {
        std::string path = root + entry.RelativePath;
        // An entry ending in a backslash is a directory, any other is a file of entry.Size; the
        // first failure stops the build and leaves the tree partly made.
        bool made = (!entry.RelativePath.empty() && entry.RelativePath.back() == '\\')
                        ? MakeDirectory(path)
                        : WriteFileOfSize(path, entry.Size);
        if (!made) {
            return false;
        }
    }
    return true;
}

// Computes the expected rows of a scan from the tree on disk.
std::vector<FileListRow> ExpectedRows(const std::string& root, const std::vector<TreeEntry>& entries, bool recursive,
                                      std::vector<std::string>& unknownFiles, size_t longestDirectory) {
    std::vector<FileListRow> rows;
    // The walk starts at root itself; unknownFiles is appended to and not cleared.
    CollectRows(root, root, entries, recursive, longestDirectory, rows, unknownFiles);
    return rows;
}

// Joins settings lines, each ending in CR LF.
std::string SettingsLines(const std::vector<std::string>& lines) {
    // For example {"1", "C:\a\"} gives "1\r\nC:\a\\r\n"; an empty list gives an empty string.
    std::string content;
    for (const std::string& line : lines) {
        content += line + "\r\n";
    }
    return content;
}

namespace {

std::wstring Literal(const std::wstring& path) { return L"\\\\?\\" + path; }

std::string Utf8(const std::wstring& text) {
    // The first call only measures the result, and the second converts into a buffer of that size;
    // an empty input gives an empty string.
    int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(const std::string& bytes) {
    int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(length > 0 ? length : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], length);
    return text;
}

// Quotes one argument of a command line for the platform's usual splitting.
std::wstring Quoted(const std::string& argument) { return L"\"" + FromUtf8(argument) + L"\""; }

// Waits until a condition holds, at most ten seconds.
bool Eventually(const std::function<bool()>& condition) {
    // Polls every 20 ms; unsigned tick subtraction keeps the ten-second limit correct across a
    // tick counter wrap, and one last check runs after the limit.
    for (DWORD started = GetTickCount(); GetTickCount() - started < 10000; Sleep(20)) {
        if (condition()) {
            return true;
        }
    }
    return condition();
}

// Starts a Linux program (Wine starts those too). Wine 8 gives no exit code and a handle that cannot be waited
// on, so callers wait for the program's effect.
bool RunLinuxProgram(const std::wstring& commandLine) {
    // CreateProcessW may write into its command line buffer, so a modifiable copy is passed.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // The wait result is ignored: the function returns true once the process has started.
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Wine's export that turns a DOS path into a Unix path; the returned string is allocated on the
// process heap and the caller frees it with HeapFree.
typedef char*(__cdecl* UnixFileNameProc)(LPCWSTR dosName);

UnixFileNameProc UnixFileName() {
    // GetProcAddress gives null when kernel32 has no such export, so null means the tests are not
    // running under Wine.
    return reinterpret_cast<UnixFileNameProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

void CollectFiles(const std::wstring& root, const std::wstring& relative, std::map<std::wstring, int64_t>& files) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Literal(root + relative + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Directory links are not followed, so files reached only through a link are not
            // listed.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                CollectFiles(root, relative + name + L"\\", files);
            }
            continue;
        }
        // The two 32-bit halves make the size; for example high 1 and low 0 give 4294967296.
        files[relative + name] = (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

// Removes the four-character "\\?\" prefix that FileSystemPath adds.
std::wstring WidePath(const std::string& path) { return FileSystemPath(path).substr(4); }

bool MakeDirectoryExact(const std::wstring& path) { return CreateDirectoryW(Literal(path).c_str(), nullptr) != 0; }

bool WriteFileExact(const std::wstring& path, int64_t size) {
    // CREATE_NEW fails if the file already exists, so nothing is replaced.
    return WriteFileOfSizeLiterally(Literal(path), size, CREATE_NEW);
}

// Gives -1 when the attributes cannot be read, as for a missing file.
int64_t FileSizeExact(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Literal(path).c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::map<std::wstring, int64_t> FilesBelow(const std::wstring& root) {
    std::map<std::wstring, int64_t> files;
    CollectFiles(root, L"", files);
    return files;
}

bool LinuxToolsAvailable() {
    // Both Wine's path export and ln reached through the Z: drive must exist.
    return UnixFileName() != nullptr && GetFileAttributesW(L"Z:\\usr\\bin\\ln") != INVALID_FILE_ATTRIBUTES;
}

std::string LinuxPathOf(const std::wstring& path) {
    UnixFileNameProc unixFileName = UnixFileName();
    if (unixFileName == nullptr) {
        return std::string();
    }
    char* name = unixFileName(Literal(path).c_str());
    if (name == nullptr) {
        return std::string();
    }
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// truncate -s creates the file at the given size from the Unix side, with the name encoded as
// UTF-8; success then waits until Windows reports that exact size.
bool MakeLinuxFile(const std::wstring& directory, const std::wstring& name, int64_t size) {
    std::string linuxDirectory = LinuxPathOf(directory);
    if (linuxDirectory.empty()) {
        return false;
    }
    if (linuxDirectory.back() != '/') {
        linuxDirectory += '/';
    }
    return RunLinuxProgram(L"Z:\\usr\\bin\\truncate -s " + std::to_wstring(size) + L" " +
                           Quoted(linuxDirectory + Utf8(name))) &&
           Eventually([&] { return FileSizeExact(directory + name) == size; });
}

bool MakeLinuxLink(const std::string& target, const std::wstring& link) {
    std::string linuxLink = LinuxPathOf(link);
    if (linuxLink.empty()) {
        return false;
    }
    // Trailing slashes are removed, keeping a lone root slash, so the link is made under its own
    // name.
    while (linuxLink.size() > 1 && linuxLink.back() == '/') {
        linuxLink.pop_back();
    }
    return RunLinuxProgram(L"Z:\\usr\\bin\\ln -s " + Quoted(target) + L" " + Quoted(linuxLink)) &&
           Eventually([&] { return GetFileAttributesW(Literal(link).c_str()) != INVALID_FILE_ATTRIBUTES; });
}

std::string Utf8Text(const std::wstring& text) { return Utf8(text); }

// Each single quote becomes '\'' (close, escaped quote, reopen); for example it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

bool RunLinuxScript(const std::string& script, std::string& output) {
    wchar_t temporary[MAX_PATH];
    wchar_t scriptPath[MAX_PATH];
    // GetTempFileNameW creates a unique empty file, which then holds the script; the output file
    // sits beside it with ".out" added.
    if (!GetTempPathW(MAX_PATH, temporary) || !GetTempFileNameW(temporary, L"vzs", 0, scriptPath)) {
        return false;
    }
    const std::wstring outputPath = std::wstring(scriptPath) + L".out";
    const std::string linuxScript = LinuxPathOf(scriptPath);
    const std::string linuxOutput = LinuxPathOf(outputPath);
    // The output appears under its final name only when the script has ended, so a partial read is impossible.
    const std::string wrapped = "{\n" + script + "\n} >" + ShellQuoted(linuxOutput + ".part") + " 2>/dev/null\nmv " +
                                ShellQuoted(linuxOutput + ".part") + " " + ShellQuoted(linuxOutput) + "\n";
    HANDLE file = CreateFileW(scriptPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    bool saved = file != INVALID_HANDLE_VALUE &&
                 WriteFile(file, wrapped.data(), static_cast<DWORD>(wrapped.size()), &written, nullptr) &&
                 written == wrapped.size();
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    // Success needs the saved script, both Unix paths and a start of sh, then the output file
    // appearing within the wait; otherwise false is returned with output left empty.
    bool ended = saved && !linuxScript.empty() && !linuxOutput.empty() &&
                 RunLinuxProgram(L"Z:\\bin\\sh " + Quoted(linuxScript)) &&
                 Eventually([&] { return GetFileAttributesW(outputPath.c_str()) != INVALID_FILE_ATTRIBUTES; });
    output.clear();
    if (ended) {
        HANDLE result =
            CreateFileW(outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char buffer[65536];
        DWORD read = 0;
        while (result != INVALID_HANDLE_VALUE && ReadFile(result, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            output.append(buffer, read);
        }
        if (result != INVALID_HANDLE_VALUE) {
            CloseHandle(result);
        }
        DeleteFileW(outputPath.c_str());
    }
    // The script file is deleted whether or not the run succeeded.
    DeleteFileW(scriptPath);
    return ended;
}

bool LinuxEntriesBelow(const std::wstring& root, std::map<std::string, LinuxEntry>& entries) {
    std::string linuxRoot = LinuxPathOf(root);
    std::string listing;
    // Type, relative path and size of every entry, each field ending in a NUL: names may hold any other byte.
    if (linuxRoot.empty() ||
        !RunLinuxScript("find " + ShellQuoted(linuxRoot) + " -mindepth 1 -printf '%y\\0%P\\0%s\\0'", listing)) {
        return false;
    }
    entries.clear();
    size_t position = 0;
    while (position < listing.size()) {
        size_t typeEnd = listing.find('\0', position);
        size_t pathEnd = typeEnd == std::string::npos ? typeEnd : listing.find('\0', typeEnd + 1);
        size_t sizeEnd = pathEnd == std::string::npos ? pathEnd : listing.find('\0', pathEnd + 1);
        // Each record is three NUL-ended fields, and the type field must be one character; a cut
        // or malformed record makes the parse return false.
        if (sizeEnd == std::string::npos || typeEnd != position + 1) {
            return false;
        }
        // For example "f\0a.txt\012\0" stores the type letter 'f' and the size 12 under "a.txt"; a
        // repeated path keeps its last record.
        entries[listing.substr(typeEnd + 1, pathEnd - typeEnd - 1)] = {
            listing[position], std::stoll(listing.substr(pathEnd + 1, sizeEnd - pathEnd - 1))};
        position = sizeEnd + 1;
    }
    return true;
}

bool RemoveLinuxLink(const std::wstring& link) {
    std::string linuxLink = LinuxPathOf(link);
    while (linuxLink.size() > 1 && linuxLink.back() == '/') {
        linuxLink.pop_back();
    }
    // rm -f also succeeds when nothing is there; the result then waits until Windows no longer
    // sees the path.
    return !linuxLink.empty() && RunLinuxProgram(L"Z:\\usr\\bin\\rm -f " + Quoted(linuxLink)) &&
           Eventually([&] { return GetFileAttributesW(Literal(link).c_str()) == INVALID_FILE_ATTRIBUTES; });
}

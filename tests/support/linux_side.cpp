// The Linux side of Wine (see linux_side.h).
#include "linux_side.h"

#include <windows.h>

#include <functional>

#include "scratch_files.h"

// Converts a wide text to UTF-8.
std::string Utf8Text(const std::wstring& text) {
    int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

namespace {

std::wstring FromUtf8(const std::string& bytes) {
    int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(length > 0 ? length : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], length);
    return text;
}

// Quotes one argument of a command line for the platform's usual splitting.
std::wstring Quoted(const std::string& argument) { return L"\"" + FromUtf8(argument) + L"\""; }

// Waits until a condition holds; the limit only ends the wait for a Linux program that never finishes (a busy
// machine may take seconds to run one that makes or removes thousands of entries).
bool Eventually(const std::function<bool()>& condition) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < 60000; Sleep(20)) {
        if (condition()) return true;
    }
    return condition();
}

// Starts a Linux program (Wine starts those too). Wine 8 gives no exit code and a handle that cannot be waited
// on, so callers wait for the program's effect.
bool RunLinuxProgram(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

typedef char*(__cdecl* UnixFileNameProc)(LPCWSTR dosName);

UnixFileNameProc UnixFileName() {
    return reinterpret_cast<UnixFileNameProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

}  // namespace

bool LinuxToolsAvailable() {
    return UnixFileName() != nullptr && GetFileAttributesW(L"Z:\\usr\\bin\\ln") != INVALID_FILE_ATTRIBUTES;
}

std::string LinuxPathOf(const std::wstring& path) {
    UnixFileNameProc unixFileName = UnixFileName();
    if (unixFileName == nullptr) return std::string();
    char* name = unixFileName(LongPathForm(path).c_str());
    if (name == nullptr) return std::string();
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

bool MakeLinuxFile(const std::wstring& directory, const std::wstring& name, int64_t size) {
    std::string linuxDirectory = LinuxPathOf(directory);
    if (linuxDirectory.empty()) return false;
    if (linuxDirectory.back() != '/') linuxDirectory += '/';
    return RunLinuxProgram(L"Z:\\usr\\bin\\truncate -s " + std::to_wstring(size) + L" " +
                           Quoted(linuxDirectory + Utf8Text(name))) &&
           Eventually([&] { return FileSizeExact(directory + name) == size; });
}

bool MakeLinuxLink(const std::string& target, const std::wstring& link) {
    std::string linuxLink = LinuxPathOf(link);
    if (linuxLink.empty()) return false;
    while (linuxLink.size() > 1 && linuxLink.back() == '/') linuxLink.pop_back();
    return RunLinuxProgram(L"Z:\\usr\\bin\\ln -s " + Quoted(target) + L" " + Quoted(linuxLink)) &&
           Eventually([&] { return PathExistsExact(link); });
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool RunLinuxScript(const std::string& script, std::string& output) {
    wchar_t temporary[MAX_PATH];
    wchar_t scriptPath[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temporary) || !GetTempFileNameW(temporary, L"vzs", 0, scriptPath)) return false;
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
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    bool ended = saved && !linuxScript.empty() && !linuxOutput.empty() &&
                 RunLinuxProgram(L"Z:\\bin\\sh " + Quoted(linuxScript)) &&
                 Eventually([&] { return GetFileAttributesW(outputPath.c_str()) != INVALID_FILE_ATTRIBUTES; });
    output.clear();
    if (ended) {
        HANDLE result =
            CreateFileW(outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char buffer[65536];
        DWORD read = 0;
        while (result != INVALID_HANDLE_VALUE && ReadFile(result, buffer, sizeof buffer, &read, nullptr) && read > 0)
            output.append(buffer, read);
        if (result != INVALID_HANDLE_VALUE) CloseHandle(result);
        DeleteFileW(outputPath.c_str());
    }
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
        if (sizeEnd == std::string::npos || typeEnd != position + 1) return false;
        entries[listing.substr(typeEnd + 1, pathEnd - typeEnd - 1)] = {
            listing[position], std::stoll(listing.substr(pathEnd + 1, sizeEnd - pathEnd - 1))};
        position = sizeEnd + 1;
    }
    return true;
}

bool RemoveLinuxLink(const std::wstring& link) {
    std::string linuxLink = LinuxPathOf(link);
    while (linuxLink.size() > 1 && linuxLink.back() == '/') linuxLink.pop_back();
    return !linuxLink.empty() && RunLinuxProgram(L"Z:\\usr\\bin\\rm -f " + Quoted(linuxLink)) &&
           Eventually([&] { return !PathExistsExact(link); });
}

// Notes the Linux path of the folder to remove; nothing is removed when there is none (not under Wine).
LinuxRemoval::LinuxRemoval(const std::wstring& folder) : folder_(LinuxPathOf(folder)) {}

// Removes the folder with everything in it.
LinuxRemoval::~LinuxRemoval() {
    std::string output;
    if (!folder_.empty()) {
        RunLinuxScript("rm -rf -- " + ShellQuoted(folder_), output);
    }
}

// The Linux side of Wine: files, folders and links made where names differing only in letter case, or holding a
// backslash, can be spelled, and trees listed as Linux itself sees them. Paths are plain wide paths without "\\?\".
#pragma once

#include <cstdint>
#include <map>
#include <string>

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

// Removes a folder and everything in it from the Linux side when it goes out of scope: every name can be spelled
// there, rm never follows a link, and a large tree goes in a moment where the Windows calls take a while per entry.
class LinuxRemoval {
public:
    explicit LinuxRemoval(const std::wstring& folder);
    ~LinuxRemoval();
    LinuxRemoval(const LinuxRemoval&) = delete;
    LinuxRemoval& operator=(const LinuxRemoval&) = delete;

private:
    std::string folder_;
};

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

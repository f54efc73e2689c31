// What the scan found, kept exactly: the literal path of every listed file and the file it must still be when it
// is deleted. Deletion acts on this identity, never on a path rebuilt from the texts the list shows.
#include "vara_zurured.h"

#include <winternl.h>

std::vector<FoundFolder> FoundFolders;
std::vector<ListedFile> FoundFiles;
std::vector<std::vector<std::wstring>> FoundLookAlikes;

namespace {

// The system's answers that a delete tells the user about (the platform's NTSTATUS values)
constexpr uint32_t STATUS_SHARING_VIOLATION = 0xC0000043;
constexpr uint32_t STATUS_CANNOT_DELETE = 0xC0000121;
constexpr uint32_t STATUS_OBJECT_NAME_NOT_FOUND = 0xC0000034;
constexpr uint32_t STATUS_OBJECT_PATH_NOT_FOUND = 0xC000003A;
constexpr uint32_t STATUS_DELETE_PENDING = 0xC0000056;
constexpr uint32_t STATUS_FILE_IS_A_DIRECTORY = 0xC00000BA;
constexpr uint32_t STATUS_NAME_TOO_LONG = 0xC0000106;
constexpr uint32_t STATUS_OBJECT_NAME_INVALID = 0xC0000033;

// The name the object manager gives an open file or directory, as in "\\??\\Z:\\dir\\name"; empty on failure.
// It is the file actually reached: a link that was followed shows as its target.
std::wstring ObjectNameOfHandle(HANDLE handle) {
    std::vector<char> buffer(sizeof(OBJECT_NAME_INFORMATION) + 1024 * sizeof(wchar_t));
    for (int attempt = 0; attempt < 2; attempt++) {
        ULONG needed = 0;
        NTSTATUS status =
            NtQueryObject(handle, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status >= 0) {
            const auto* name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
            return std::wstring(name->Name.Buffer, name->Name.Length / sizeof(wchar_t));
        }
        if (needed <= buffer.size()) needed = 70000;  // room for the longest path there is
        buffer.resize(needed);
    }
    return std::wstring();
}

// A name without the blanks and dots at its end.
std::wstring WithoutTrailingDotsAndBlanks(std::wstring name) {
    while (EndsInDotOrBlank(name.c_str())) name.pop_back();
    return name;
}

// Where the listed name starts in the file's literal path; the path's length when the name is not known.
size_t NameStart(const FoundFile& file) {
    return file.NameLength <= file.LiteralPath.size() ? file.LiteralPath.size() - file.NameLength
                                                      : file.LiteralPath.size();
}

// Tells whether the file's listed name is one part of its literal path and of its expected name, directly below
// its directory in both: the only files a row may act on.
bool NameIsFinalPart(const FoundFile& file) {
    size_t start = NameStart(file);
    size_t length = file.NameLength;
    const std::wstring& expected = file.ExpectedName;
    return length > 0 && start > 0 && file.LiteralPath[start - 1] == L'\\' &&
           IsPathComponent(file.LiteralPath.c_str() + start) && expected.size() > length &&
           expected[expected.size() - length - 1] == L'\\' &&
           expected.compare(expected.size() - length, length, file.LiteralPath, start, length) == 0;
}

bool SameFile(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION one, other;
    return GetFileInformationByHandle(first, &one) && GetFileInformationByHandle(second, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}

HANDLE OpenForCheck(const std::wstring& literalPath, DWORD access) {
    return CreateFileW(literalPath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The path made absolute by the platform's path rules; empty when it has no full form.
std::wstring FullPath(const std::wstring& path) {
    DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return std::wstring();
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(path.c_str(), length, &full[0], nullptr);
    if (length == 0 || length >= full.size()) return std::wstring();
    full.resize(length);
    return full;
}

// The "\\?\" form of a full path, taken literally by the wide file calls; empty for no path or a device path.
std::wstring LiteralFormOf(const std::wstring& full) {
    if (full.empty()) return full;
    if (full.compare(0, 4, L"\\\\.\\") == 0) return std::wstring();  // devices are no directories to clean
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The literal path in the object manager's "\\??\\" form.
std::wstring LiteralObjectName(const std::wstring& literalPath) { return L"\\??\\" + literalPath.substr(4); }

// Opens a file by its literal path for deletion, without following a link where the system allows it, and only
// when it is no directory; null when it cannot be opened, with the system's answer in *opened. The native open says "no
// directory" in the same call, where CreateFile would need a query after it (under Wine 8, the open and the query cost
// twice the open alone).
HANDLE OpenFileForDelete(const std::wstring& literalPath, NTSTATUS* opened) {
    std::wstring objectName = LiteralObjectName(literalPath);
    *opened = static_cast<NTSTATUS>(STATUS_NAME_TOO_LONG);
    if (objectName.size() * sizeof(wchar_t) > 0xFFFE) return nullptr;  // beyond what a counted name can hold
    UNICODE_STRING name;
    name.Buffer = &objectName[0];
    name.Length = static_cast<USHORT>(objectName.size() * sizeof(wchar_t));
    name.MaximumLength = name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    HANDLE handle = nullptr;
    IO_STATUS_BLOCK status = {};
    *opened = NtOpenFile(&handle, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes, &status,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT);
    return *opened >= 0 ? handle : nullptr;
}

// Tells whether the file at the listed path still has the size and the time of its last write that its directory
// entry gave when the scan listed it. A file written since, or another file moved onto the listed name, is not the
// file the user ticked, and the name an open handle reached does not show it. The path is asked, not the open
// handle: Wine 8 hands a handle's file to the asking process before it can answer for it, which costs half as much
// again as the rest of the delete, while asking by path costs a few microseconds. The open follows right after.
// False when the system cannot say.
bool UnchangedSinceListing(const FoundFile& file) {
    WIN32_FILE_ATTRIBUTE_DATA facts = {};
    if (!GetFileAttributesExW(file.LiteralPath.c_str(), GetFileExInfoStandard, &facts)) return false;
    int64_t size = JoinedHighLow(facts.nFileSizeHigh, facts.nFileSizeLow);
    int64_t written = JoinedHighLow(facts.ftLastWriteTime.dwHighDateTime, facts.ftLastWriteTime.dwLowDateTime);
    return size == file.Size && written == file.LastWriteTime;
}

// The file's path as the platform's path rules rewrite it (blanks and dots ending a part removed where those rules
// remove them), in the object manager's "\\??\\" form; empty when it has none. The directory goes through those
// rules and the name only loses its final blanks and dots: a whole path whose name is a device name ("NUL.a ")
// would be rewritten to the device instead.
std::wstring RewrittenObjectName(const FoundFile& file) {
    std::wstring directory = LiteralFormOf(FullPath(PlainFormOf(file.LiteralPath.substr(0, NameStart(file)))));
    if (directory.empty()) return directory;
    if (directory.back() != L'\\') directory += L'\\';
    return LiteralObjectName(directory + WithoutTrailingDotsAndBlanks(file.LiteralPath.substr(NameStart(file))));
}

// Tells whether an open handle is the file the scan listed, reached under the name the scan expects.
// Wine 8 names what a handle reached by the platform's path rules, which drop blanks and dots ending parts of
// it ("sub.\\x.o " shows as "sub\\x.o"): that name is accepted too, unless it is itself the very file the
// handle holds, which means the listed entry is a link to that look-alike.
bool ReachedListedFile(HANDLE handle, const FoundFile& file) {
    std::wstring reached = ObjectNameOfHandle(handle);
    if (reached.empty()) return false;
    if (reached == file.ExpectedName || reached == LiteralObjectName(file.LiteralPath)) return true;
    if (reached != RewrittenObjectName(file) || reached.compare(0, 4, L"\\??\\") != 0) return false;
    // "\??\" and "\\?\" name the same path, drive or UNC alike.
    HANDLE twin = OpenForCheck(L"\\\\?\\" + reached.substr(4), FILE_READ_ATTRIBUTES);
    if (twin == INVALID_HANDLE_VALUE) return true;
    bool same = SameFile(handle, twin);
    CloseHandle(twin);
    return !same;
}

// Tells whether a look-alike of the file (a name of its directory that differs only in blanks and dots at the
// end) is this very file: the row's entry is then a link to it (or it to the row's), and names alone cannot
// tell which file the handle is.
bool LookAlikeIsSameFile(HANDLE handle, const FoundFile& file) {
    std::wstring directory = file.LiteralPath.substr(0, NameStart(file));
    for (const std::wstring& name : file.LookAlikes) {
        HANDLE other = OpenForCheck(directory + name, FILE_READ_ATTRIBUTES);
        if (other == INVALID_HANDLE_VALUE) continue;
        bool same = SameFile(handle, other);
        CloseHandle(other);
        if (same) return true;
    }
    return false;
}

// What the system's answer to an open or a delete means to the user.
DeleteOutcome OutcomeOfStatus(NTSTATUS status) {
    switch (static_cast<uint32_t>(status)) {
    case STATUS_SHARING_VIOLATION:
        return DELETE_LEFT_IN_USE;
    case STATUS_CANNOT_DELETE:
        return DELETE_LEFT_READ_ONLY;
    case STATUS_OBJECT_NAME_NOT_FOUND:
    case STATUS_OBJECT_PATH_NOT_FOUND:
    case STATUS_DELETE_PENDING:
        return DELETE_LEFT_GONE;
    case STATUS_OBJECT_NAME_INVALID:  // a Linux name with characters Windows does not allow in a name
        return DELETE_LEFT_UNNAMEABLE;
    case STATUS_FILE_IS_A_DIRECTORY:  // a directory stands where the file was
    case STATUS_NAME_TOO_LONG:
        return DELETE_LEFT_CHANGED;
    default:
        return DELETE_LEFT_DENIED;
    }
}

}  // namespace

// A "\\?\" path as the platform's path rules read it, without the prefix.
std::wstring PlainFormOf(const std::wstring& literalPath) {
    return literalPath.compare(0, 8, L"\\\\?\\UNC\\") == 0 ? L"\\" + literalPath.substr(7) : literalPath.substr(4);
}

// Tells whether a name ends in a dot or a blank, which the platform's path rules would drop: such a name may have
// a look-alike beside it.
bool EndsInDotOrBlank(const wchar_t* name) {
    size_t length = wcslen(name);
    return length > 0 && (name[length - 1] == L'.' || name[length - 1] == L' ');
}

// Records, for each file listed from one directory, the other names of that directory that differ from its own
// only in blanks and dots at the end; lossyNames are the directory's names that end in a blank or a dot.
void NoteLookAlikes(const std::vector<size_t>& foundIndices, const std::vector<std::wstring>& lossyNames) {
    if (lossyNames.empty()) return;
    for (size_t index : foundIndices) {
        ListedFile& file = FoundFiles[index];
        const std::wstring& name = file.Name;
        std::wstring stem = WithoutTrailingDotsAndBlanks(name);
        std::vector<std::wstring> lookAlikes;
        if (stem != name) lookAlikes.push_back(stem);
        for (const std::wstring& other : lossyNames)
            if (other != name && WithoutTrailingDotsAndBlanks(other) == stem) lookAlikes.push_back(other);
        if (lookAlikes.empty()) continue;
        FoundLookAlikes.push_back(std::move(lookAlikes));
        file.LookAlikes = static_cast<uint32_t>(FoundLookAlikes.size());
    }
}

// The whole identity of a listed file, made from its folder's paths and its name: the literal path and the expected
// name the scan found it by, and its look-alikes. Without a folder record no file can be confirmed, and none is.
FoundFile IdentityOf(const ListedFile& file) {
    FoundFile identity;
    identity.NameLength = file.Name.size();
    identity.Size = file.Size;
    identity.LastWriteTime = file.LastWriteTime;
    if (file.Folder >= FoundFolders.size()) return identity;
    const FoundFolder& folder = FoundFolders[file.Folder];
    identity.LiteralPath = folder.LiteralPath + file.Name;
    if (!folder.ObjectName.empty()) identity.ExpectedName = folder.ObjectName + file.Name;
    if (file.LookAlikes > 0 && file.LookAlikes <= FoundLookAlikes.size())
        identity.LookAlikes = FoundLookAlikes[file.LookAlikes - 1];
    return identity;
}

// Returns the directory's text as the scan shows it: wide, ending in exactly one backslash added when missing.
std::wstring ScanRootText(const char* directory) {
    std::wstring text;
    int length = MultiByteToWideChar(CP_ACP, 0, directory, -1, nullptr, 0);
    if (length > 1) {
        text.assign(length, L'\0');
        MultiByteToWideChar(CP_ACP, 0, directory, -1, &text[0], length);
        text.resize(length - 1);
    }
    if (text.empty() || text.back() != L'\\') text += L'\\';
    return text;
}

// Returns the "\\?\" form of a directory text: absolute, ending in a backslash, taken literally by the wide
// file calls from here on (no trailing blanks or dots dropped, no path limit); empty when it has no full form.
std::wstring LiteralDirectoryPath(const std::wstring& directory) {
    if (directory.compare(0, 4, L"\\\\?\\") == 0) return directory;
    std::wstring full = FullPath(directory);
    if (full.empty()) return full;
    if (full.back() != L'\\') full += L'\\';
    return LiteralFormOf(full);
}

// Tells whether a directory entry leads somewhere else: a symbolic link, a junction or another name surrogate.
// Other reparse points (cloud placeholders, deduplicated files) are ordinary directories and are entered.
bool IsLinkEntry(uint32_t attributes, uint32_t reparseTag) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
    // Wine 8 marks a Linux directory link with the attribute and gives no tag.
    if (reparseTag == 0) return true;
    return IsReparseTagNameSurrogate(reparseTag) != 0;
}

// Returns the object name of a directory given by its literal path, ending in a backslash: the name under which
// its files are expected when they are deleted. Empty when the system cannot say; no file of that directory can
// then be confirmed, and none is deleted.
std::wstring DirectoryObjectName(const std::wstring& literalDirectory) {
    HANDLE directory = CreateFileW(literalDirectory.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring name = ObjectNameOfHandle(directory);
    CloseHandle(directory);
    if (name.empty()) return name;
    if (name.back() != L'\\') name += L'\\';
    return name;
}

// Deletes the file a row names, and only it; says what came of it. The file is opened without following a link
// where the system allows it, confirmed to be the very file the scan listed, and deleted through that handle, so
// nothing reached through a link or swapped in since the scan is ever removed. A file whose name is not one part
// of its path directly below the listed directory is never acted on: its path would reach another file.
DeleteOutcome RemoveFoundFile(const FoundFile& file) {
    if (file.ExpectedName.empty() || !NameIsFinalPart(file)) return DELETE_LEFT_CHANGED;
    bool unchanged = UnchangedSinceListing(file);
    NTSTATUS opened = 0;
    HANDLE handle = OpenFileForDelete(file.LiteralPath, &opened);
    if (handle == nullptr) return OutcomeOfStatus(opened);
    DeleteOutcome outcome = DELETE_LEFT_CHANGED;
    // Wine 8 opens a Linux file link as its target, and deleting that handle (or the name, with DeleteFile)
    // would remove the target: the name the handle reached tells the target from the file that was listed.
    if (unchanged && ReachedListedFile(handle, file) && !LookAlikeIsSameFile(handle, file)) {
        IO_STATUS_BLOCK status = {};
        FILE_DISPOSITION_INFORMATION disposition = {};
        disposition.DoDeleteFile = TRUE;
        NTSTATUS deleted =
            NtSetInformationFile(handle, &status, &disposition, sizeof disposition, FileDispositionInformation);
        outcome = deleted >= 0 ? DELETE_DONE : OutcomeOfStatus(deleted);
    }
    CloseHandle(handle);
    return outcome;
}

// Directory search, file removal and the program's start directory.
#include <gtest/gtest.h>

#include "core_internal.h"
#include "core_test_support.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// One listing entry; equality needs both the name and every attribute bit to agree, so two
// listings match only if names, order and attributes all match.
struct Entry {
    std::string Name;
    uint32_t Attributes;
    bool operator==(const Entry& other) const { return Name == other.Name && Attributes == other.Attributes; }
};

// Lets gtest print entries in failure messages, with the attributes in hex.
std::ostream& operator<<(std::ostream& stream, const Entry& entry) {
    return stream << entry.Name << "/" << std::hex << entry.Attributes;
}

// The entries in the order the platform itself delivers them (Wine sorts them, Windows may not).
std::vector<Entry> PlatformListing(const std::string& pattern) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    // A pattern that matches nothing gives an empty list, which the caller's ASSERT_FALSE reports
    // as a broken setup.
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        entries.push_back({data.cFileName, data.dwFileAttributes});
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return entries;
}

// The entries FindOpen/FindNext hand out until the empty name.
std::vector<Entry> RuntimeListing(FindRecord* search) {
    std::vector<Entry> entries;
    for (;;) {
        // Sentinel value: if it is still there when the empty name comes back, FindNext did not
        // write the attributes at the end.
        uint32_t attributes = 0xDEADBEEF;
        std::string name = Take(FindNext(search, &attributes));
        // An empty name marks the end of the search.
        if (name.empty()) {
            EXPECT_EQ(attributes, 0xDEADBEEFu) << "the end leaves the attributes unchanged";
            break;
        }
        entries.push_back({name, attributes});
        // Cap so that a search that never ends fails the comparison instead of hanging the test.
        if (entries.size() > 1000) break;
    }
    return entries;
}

}  // namespace

// For each pattern, the runtime must hand out exactly the platform's entries in the platform's
// order; after the end, further FindNext calls keep returning empty, with or without an attributes
// pointer, and FindEnd returns 0.
TEST(DirectorySearch, HandsOutEntriesInPlatformOrderThenStaysExhausted) {
    ScratchTree directory;
    // "empty" holds only its dot entries, and "one" holds a single file, so their listings are
    // short and known.
    CreateDirectoryA(directory.File("empty").c_str(), nullptr);
    CreateDirectoryA(directory.File("one").c_str(), nullptr);
    WriteWholeFile(directory.File("one\\only.o"), "x");
    // The names mix case, dots and a blank, so the "*.o" pattern and the full listing both cover
    // more than one kind of name.
    const char* names[] = {"b.A", "a.O", "Zeta.aout", "c d.txt", "MIXED.o"};
    for (const char* name : names) WriteWholeFile(directory.File(name), name);
    const std::string patterns[] = {
        directory.Root() + "*.*",
        directory.File("empty\\*.*"),
        directory.File("one\\*.*"),
        directory.File("*.o"),
    };
    for (const std::string& pattern : patterns) {
        std::vector<Entry> expected = PlatformListing(pattern);
        ASSERT_FALSE(expected.empty()) << pattern;
        FindRecord* search = FindOpen(pattern.c_str());
        ASSERT_NE(search, nullptr) << pattern;
        EXPECT_EQ(RuntimeListing(search), expected) << pattern;
        uint32_t attributes = 7;
        EXPECT_EQ(Take(FindNext(search, &attributes)), "");
        EXPECT_EQ(Take(FindNext(search, nullptr)), "");
        EXPECT_EQ(attributes, 7u);
        EXPECT_EQ(FindEnd(search), 0);
    }

    // An empty directory lists exactly "." and "..", in either order.
    std::vector<Entry> empty = PlatformListing(directory.File("empty\\*.*"));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE((empty[0].Name == "." && empty[1].Name == "..") || (empty[0].Name == ".." && empty[1].Name == "."));

    FindRecord* search = FindOpen((directory.Root() + "*.*").c_str());
    ASSERT_NE(search, nullptr);
    for (const Entry& entry : RuntimeListing(search)) {
        // Only the dot entries and the two created subdirectories may carry the directory bit.
        bool isDirectory = entry.Name == "." || entry.Name == ".." || entry.Name == "empty" || entry.Name == "one";
        EXPECT_EQ((entry.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, isDirectory) << entry.Name;
    }
    FindEnd(search);
}

// FindEntrySize gives the size of the entry FindNext returned last: 0 before the first call, after
// the end and for a null search.
TEST(DirectorySearch, EntrySizeBelongsToTheEntryJustReturned) {
    ScratchTree directory;
    const struct {
        const char* Name;
        LONGLONG Size;
    } files[] = {{"empty.o", 0}, {"small.a", 1234}, {"big.aout", 5LL << 30}};
    for (const auto& file : files) {
        HANDLE handle = CreateFileA(directory.File(file.Name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = file.Size;
        // Moving the pointer to the size and setting the end there gives the file that length
        // without writing any data.
        ASSERT_TRUE(SetFilePointerEx(handle, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(handle));
        CloseHandle(handle);
    }
    FindRecord* search = FindOpen((directory.Root() + "*.*").c_str());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(FindEntrySize(search), 0) << "nothing returned yet";
    int found = 0;
    for (;;) {
        std::string name = Take(FindNext(search, nullptr));
        if (name.empty()) break;
        for (const auto& file : files) {
            if (name == file.Name) {
                // Checked right after this entry's FindNext, because the next call moves the size
                // on to another entry.
                EXPECT_EQ(FindEntrySize(search), file.Size) << name;
                found++;
            }
        }
    }
    // The dot entries are listed too but are not counted; each of the three files must be seen
    // exactly once.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(FindEntrySize(search), 0) << "exhausted";
    EXPECT_EQ(FindEntrySize(nullptr), 0);
    FindEnd(search);
}

// A missing directory and a pattern with no matches both give a null search; FindEnd and FindNext
// accept null, and FindNext then returns empty without touching the attributes.
TEST(DirectorySearch, MissingDirectoriesAndNullSearches) {
    ScratchTree directory;
    EXPECT_EQ(FindOpen(directory.File("missing\\*.*").c_str()), nullptr);
    EXPECT_EQ(FindOpen(directory.File("*.nothing").c_str()), nullptr);
    EXPECT_EQ(FindEnd(nullptr), 0);
    uint32_t attributes = 5;
    EXPECT_EQ(Take(FindNext(nullptr, &attributes)), "");
    EXPECT_EQ(attributes, 5u);
}

// Two searches on the same pattern each keep their own place: the inner one yields the same names
// in the same order as the outer.
TEST(DirectorySearch, SeveralSearchesAtOnceKeepTheirOwnPlace) {
    ScratchTree directory;
    WriteWholeFile(directory.File("x1"), "");
    WriteWholeFile(directory.File("x2"), "");
    std::string pattern = directory.File("x*");
    FindRecord* outer = FindOpen(pattern.c_str());
    FindRecord* inner = FindOpen(pattern.c_str());
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    std::string outerFirst = Take(FindNext(outer, nullptr));
    EXPECT_EQ(Take(FindNext(inner, nullptr)), outerFirst);
    EXPECT_EQ(Take(FindNext(inner, nullptr)), Take(FindNext(outer, nullptr)));
    // Ending the inner search leaves the outer at its own place, so the outer reaches its end
    // after its second name.
    FindEnd(inner);
    EXPECT_EQ(Take(FindNext(outer, nullptr)), "");
    FindEnd(outer);
}

// RemoveFile is nonzero when it deletes, and 0 for a file already gone or a path in a missing
// directory.
TEST(FileSystem, RemoveFileDeletesOrReportsZero) {
    ScratchTree directory;
    std::string path = directory.File("doomed.o");
    WriteWholeFile(path, "bye");
    EXPECT_NE(RemoveFile(path.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(path), "<missing>");
    EXPECT_EQ(RemoveFile(path.c_str()), 0);
    EXPECT_EQ(RemoveFile(directory.File("never\\there").c_str()), 0);
}

TEST(FileSystem, StartPathIsTheProgramDirectoryWithItsBackslash) {
    char program[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    ASSERT_GT(length, 0u);
    // Keeps everything up to and including the last backslash, e.g. "C:\a\b\tool.exe" gives
    // "C:\a\b\".
    std::string expected(program, strrchr(program, '\\') + 1);
    std::string startPath = Take(GetStartPath());
    EXPECT_EQ(startPath, expected);
    EXPECT_EQ(startPath.back(), '\\');
    // The executable header at the front shows that the start path really holds this test program.
    EXPECT_EQ(ReadWholeFile(startPath + "core_tests.exe").substr(0, 2), "MZ");

    struct Case {
        const char* Path;
        const char* Expected;
    };
    // A path without a backslash comes back whole, one ending in a backslash comes back unchanged,
    // and the empty path stays empty.
    const Case cases[] = {
        {"C:\\tool.exe", "C:\\"},
        {"C:\\a\\b\\tool.exe", "C:\\a\\b\\"},
        {"Z:\\work\\main\\build\\tests\\core_tests.exe", "Z:\\work\\main\\build\\tests\\"},
        {"C:\\dir\\", "C:\\dir\\"},
        {"tool.exe", "tool.exe"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(DirectoryOfPath(c.Path)), c.Expected) << c.Path;
}

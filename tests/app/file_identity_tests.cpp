// The pieces of a row's file identity: the scanned directory's text and literal path, the link rule, the
// candidate rule on true names, and deletion that refuses anything but the listed file.
#include "app_test_support.h"

TEST(FileIdentity, DirectoryTextsGetOneFinalBackslashAndALiteralForm) {
    struct Case {
        const char* Directory;
        const wchar_t* Text;
        const wchar_t* Literal;
    } cases[] = {
        {"C:\\work\\", L"C:\\work\\", L"\\\\?\\C:\\work\\"},
        {"C:\\work", L"C:\\work\\", L"\\\\?\\C:\\work\\"},  // a hand-edited entry without its backslash
        {"C:\\", L"C:\\", L"\\\\?\\C:\\"},
        {"C:", L"C:\\", L"\\\\?\\C:\\"},
        {"\\\\server\\share\\dir\\", L"\\\\server\\share\\dir\\", L"\\\\?\\UNC\\server\\share\\dir\\"},
        {"C:/work/", L"C:/work/\\", L"\\\\?\\C:\\work\\"},
        {"\\\\?\\C:\\dir. \\", L"\\\\?\\C:\\dir. \\", L"\\\\?\\C:\\dir. \\"},  // already literal: kept as it is
        {"\\\\.\\COM1", L"\\\\.\\COM1\\", L""},                                // a device is no directory
    };
    for (const Case& c : cases) {
        std::wstring text = ScanRootText(c.Directory);
        EXPECT_EQ(std::wstring(c.Text), text) << c.Directory;
        EXPECT_EQ(std::wstring(c.Literal), LiteralDirectoryPath(text)) << c.Directory;
    }
}

TEST(FileIdentity, LinksAndJunctionsAreNotEnteredButOtherReparsePointsAre) {
    struct Case {
        uint32_t Attributes;
        uint32_t Tag;
        bool Link;
    } cases[] = {
        {FILE_ATTRIBUTE_DIRECTORY, 0, false},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0, true},  // a Linux link as Wine shows it
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_SYMLINK, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, IO_REPARSE_TAG_MOUNT_POINT, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0xA000001D, true},   // a WSL link
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0x9000601A, false},  // a cloud placeholder
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0x80000013, false},  // deduplicated data
        {FILE_ATTRIBUTE_DIRECTORY, IO_REPARSE_TAG_SYMLINK, false},  // the tag counts only with the attribute
    };
    for (const Case& c : cases) EXPECT_EQ(c.Link, IsLinkEntry(c.Attributes, c.Tag)) << std::hex << c.Tag;
}

TEST(FileIdentity, CandidateRuleOnTrueNames) {
    struct Case {
        const wchar_t* Name;
        bool Candidate;
    } cases[] = {
        {L"a.o", true},        {L"B.O", true},          {L"c.a", true},       {L"d.AoUt", true},
        {L".o", true},         {L"x.o ", true},         {L" x.o", true},      {L"x.o\t", true},
        {L"j.x.o", true},      {L"e.obj", false},       {L"f.out", false},    {L"g.", false},
        {L"h", false},         {L"i.o.bak", false},     {L"x.\u014D", false},  // o with macron is no "o"
        {L"x.\uFF4F", false},                                                  // full-width o either
        {L"\u0101.o", true},   {L"\U0001F600.a", true}, {L"x.aoutx", false},  {L"x.o\u00AD", false},
        {L"x.\u00ADo", false},  // a soft hyphen is a character of the name
        {L"", false},          {L"a\\b.o", false},      {L"a/b.o", false},    {L"\\.o", false},
        {L"x.o\\", false},  // not one part of a path
    };
    for (const Case& c : cases) EXPECT_EQ(c.Candidate, IsCandidateName(c.Name)) << c.Candidate;
}

TEST(FileIdentity, OnlyANameThatIsOnePartOfAPathIsReachable) {
    struct Case {
        const wchar_t* Name;
        bool Component;
    } cases[] = {
        {L"b.o", true}, {L"sub. ", true},  {L"\u65E5\u672C", true}, {L"a\\b.o", false},
        {L"\\", false}, {L"dir\\", false}, {L"a/b", false},         {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Component, IsPathComponent(c.Name)) << c.Component;
}

namespace {

// The identity as the scan would list the file now: with the size and the time of the last write its directory
// entry gives (left as they are for a file that is not there).
FoundFile AsListed(FoundFile file) {
    WIN32_FIND_DATAW entry = {};
    HANDLE search = FindFirstFileW(file.LiteralPath.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return file;
    FindClose(search);
    file.Size = JoinedHighLow(entry.nFileSizeHigh, entry.nFileSizeLow);
    file.LastWriteTime = JoinedHighLow(entry.ftLastWriteTime.dwHighDateTime, entry.ftLastWriteTime.dwLowDateTime);
    return file;
}

}  // namespace

TEST(FileIdentity, RemoveFoundFileDeletesOnlyTheFileItWasGiven) {
    ScratchTree tree;
    std::string kept = tree.MakeFile("kept.o", 5);
    std::string gone = tree.MakeFile("gone.o", 6);
    tree.MakeDirectory("a");
    std::string deeper = tree.MakeFile("a\\b.o", 7);
    std::wstring literalRoot = LiteralDirectoryPath(ScanRootText(tree.Root().c_str()));
    std::wstring objectRoot = DirectoryObjectName(literalRoot);
    ASSERT_FALSE(objectRoot.empty());
    struct Case {
        const char* Name;
        FoundFile File;
        DeleteOutcome Outcome;
    } cases[] = {
        {"no expected name", {literalRoot + L"gone.o", L"", {}, 6}, DELETE_LEFT_CHANGED},
        {"a directory", {literalRoot.substr(0, literalRoot.size() - 1), objectRoot, {}, 0}, DELETE_LEFT_CHANGED},
        {"missing file", {literalRoot + L"none.o", objectRoot + L"none.o", {}, 6}, DELETE_LEFT_GONE},
        {"a look-alike that is the same file",
         {literalRoot + L"gone.o", objectRoot + L"gone.o", {L"gone.o"}, 6},
         DELETE_LEFT_CHANGED},
        // A Linux name "a\\b.o" listed in the root: its path reaches the file b.o of the directory a instead.
        {"a name holding a backslash", {literalRoot + L"a\\b.o", objectRoot + L"a\\b.o", {}, 5}, DELETE_LEFT_CHANGED},
        {"the name's length unknown", {literalRoot + L"gone.o", objectRoot + L"gone.o", {}, 0}, DELETE_LEFT_CHANGED},
        {"a name that is not the expected one",
         {literalRoot + L"gone.o", objectRoot + L"a\\b.o", {}, 6},
         DELETE_LEFT_CHANGED},
        {"the listed file", {literalRoot + L"gone.o", objectRoot + L"gone.o", {}, 6}, DELETE_DONE},
    };
    for (const Case& c : cases) {
        bool deleted = c.Outcome == DELETE_DONE;
        EXPECT_EQ(c.Outcome, RemoveFoundFile(AsListed(c.File))) << c.Name;
        EXPECT_TRUE(PathExists(kept)) << c.Name;
        EXPECT_TRUE(PathExists(deeper)) << c.Name;
        EXPECT_EQ(!deleted, PathExists(gone)) << c.Name;
    }
}

// A file the delete cannot remove is left, and the outcome says why in the terms a user is told.
TEST(FileIdentity, RemoveFoundFileSaysWhyAFileWasLeft) {
    ScratchTree tree;
    std::wstring literalRoot = LiteralDirectoryPath(ScanRootText(tree.Root().c_str()));
    std::wstring objectRoot = DirectoryObjectName(literalRoot);
    ASSERT_FALSE(objectRoot.empty());
    auto listed = [&](const wchar_t* name) {
        FoundFile file;
        file.LiteralPath = literalRoot + name;
        file.ExpectedName = objectRoot + name;
        file.NameLength = wcslen(name);
        return AsListed(file);
    };
    std::string inUse = tree.MakeFile("in_use.o", 3);
    HANDLE holder = CreateFileA(inUse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    EXPECT_EQ(DELETE_LEFT_IN_USE, RemoveFoundFile(listed(L"in_use.o")));
    CloseHandle(holder);
    EXPECT_TRUE(PathExists(inUse));
    EXPECT_EQ(DELETE_DONE, RemoveFoundFile(listed(L"in_use.o")));  // let go, it can be deleted

    std::string readOnly = tree.MakeFile("read_only.o", 3);
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(DELETE_LEFT_READ_ONLY, RemoveFoundFile(listed(L"read_only.o")));
    EXPECT_TRUE(PathExists(readOnly));
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(DELETE_LEFT_GONE, RemoveFoundFile(listed(L"never_there.o")));
    // A directory made where the listed file was: changed since the search
    tree.MakeDirectory("now_a_folder.o");
    EXPECT_EQ(DELETE_LEFT_CHANGED, RemoveFoundFile(listed(L"now_a_folder.o")));
    EXPECT_TRUE(PathExists(tree.Root() + "now_a_folder.o"));

    // Written since the search (same size, a later write), or another file moved onto the listed name: changed.
    std::string rewritten = tree.MakeFile("rewritten.o", 3);
    FoundFile rewrittenAsListed = listed(L"rewritten.o");
    HANDLE writer = CreateFileA(rewritten.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    FILETIME later = {};
    GetSystemTimeAsFileTime(&later);
    later.dwHighDateTime += 1;
    ASSERT_TRUE(SetFileTime(writer, nullptr, nullptr, &later));
    CloseHandle(writer);
    EXPECT_EQ(DELETE_LEFT_CHANGED, RemoveFoundFile(rewrittenAsListed));
    EXPECT_TRUE(PathExists(rewritten));
    std::string swapped = tree.MakeFile("swapped.o", 3);
    FoundFile swappedAsListed = listed(L"swapped.o");
    std::string other = tree.MakeFile("other.txt", 4);
    ASSERT_TRUE(MoveFileExA(other.c_str(), swapped.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(DELETE_LEFT_CHANGED, RemoveFoundFile(swappedAsListed));
    EXPECT_TRUE(PathExists(swapped));
}

// Rows of one folder share its paths: the identity made from a row's folder and name is the literal path and the
// expected name the scan found the file by, with its look-alikes.
TEST(FileIdentity, ARowsIdentityIsItsFoldersPathsAndItsName) {
    ScratchTree tree;
    tree.MakeDirectory("sub");
    tree.MakeDirectory("sub\\deep");
    for (const char* path : {"a.o", "b.a", "sub\\c.o", "sub\\e.o", "sub\\deep\\d.aout"}) tree.MakeFile(path, 1);
    std::wstring literalRoot = LiteralDirectoryPath(ScanRootText(tree.Root().c_str()));
    // A look-alike of sub\e.o that only the literal form can make: its name ends in a blank.
    HANDLE blanked = CreateFileW((literalRoot + L"sub\\e.o ").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, blanked);
    CloseHandle(blanked);
    struct Case {
        const wchar_t* Folder;
        const wchar_t* Name;
        std::vector<std::wstring> LookAlikes;
        int64_t Size;
    } cases[] = {
        {L"", L"a.o", {}, 1},
        {L"", L"b.a", {}, 1},
        {L"sub\\", L"c.o", {}, 1},
        {L"sub\\", L"e.o", {L"e.o "}, 1},
        {L"sub\\", L"e.o ", {L"e.o"}, 0},
        {L"sub\\deep\\", L"d.aout", {}, 1},
    };
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), true);
    ASSERT_EQ(static_cast<size_t>(session.RowCount()), std::size(cases));
    EXPECT_EQ(3u, FoundFolders.size());
    for (const Case& c : cases) {
        std::wstring literalFolder = literalRoot + c.Folder;
        std::wstring objectFolder = DirectoryObjectName(literalFolder);
        ASSERT_FALSE(objectFolder.empty());
        auto row = std::find_if(FoundFiles.begin(), FoundFiles.end(), [&](const ListedFile& file) {
            return IdentityOf(file).LiteralPath == literalFolder + c.Name;
        });
        ASSERT_NE(row, FoundFiles.end()) << c.Name;
        FoundFile identity = IdentityOf(*row);
        EXPECT_EQ(objectFolder + c.Name, identity.ExpectedName) << c.Name;
        EXPECT_EQ(wcslen(c.Name), identity.NameLength) << c.Name;
        EXPECT_EQ(c.Size, identity.Size) << c.Name;
        EXPECT_EQ(c.LookAlikes, identity.LookAlikes) << c.Name;
        EXPECT_EQ(FoundFolders[row->Folder].LiteralPath, literalFolder) << c.Name;
    }
    // A row whose folder is not known has no identity the delete could act on.
    ListedFile stray;
    stray.Name = L"a.o";
    stray.Folder = static_cast<uint32_t>(FoundFolders.size());
    EXPECT_EQ(DELETE_LEFT_CHANGED, RemoveFoundFile(IdentityOf(stray)));
    EXPECT_TRUE(PathExists(tree.Root() + "a.o"));
}

// Hostile but real trees, as a Linux share, a WSL checkout or a build tree full of links holds them: the delete
// command removes the file of every ticked row and nothing else, never a file outside the chosen tree, and the
// scan always ends. The ground truth is the tree itself, read before and after with the file system's own calls.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "linux_side.h"
#include "prepared_files.h"
#include "wide_text.h"

namespace {

// A row the scan must show: the file's path relative to the fixture's root, and its size.
struct ExpectedFile {
    std::wstring RelativePath;
    int64_t Size;
};

struct HostileCase {
    const char* Name;
    bool NeedsLinuxTools;
    bool WholeTree;
    // Builds the tree below root; outside is a folder beside it that the scan must never reach.
    std::function<bool(const std::wstring& root, const std::wstring& outside, const std::vector<ExpectedFile>& rows)>
        Build;
    // The history entry, relative to the root: the scanned directory as the settings file holds it.
    std::string HistoryEntry;
    // The directory the rows name, relative to the root (the history entry with its final backslash).
    std::wstring ScannedDirectory;
    std::vector<ExpectedFile> Rows;
    std::vector<std::wstring> Unticked;
    // Ticked rows whose file must stay: a link that would remove a file elsewhere under Wine.
    std::vector<std::wstring> MayStay;
    std::function<void(const std::wstring& root)> Cleanup;
};

bool Files(const std::wstring& directory, const std::vector<ExpectedFile>& files) {
    for (const ExpectedFile& file : files) {
        if (!WriteFileExact(directory + file.RelativePath, file.Size)) return false;
    }
    return true;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow + " (" + std::to_string(text.size()) + " characters)";
}

const std::wstring MACRON_A = L"\u0101";      // a with macron: best fit "a"
const std::wstring FULL_WIDTH_A = L"\uFF41";  // full-width a: best fit "a"

HostileCase BlanksAndLetterCaseCase() {
    return {"trailing and leading blanks, letter case",
            true,
            false,
            [](const std::wstring& root, const std::wstring&, const std::vector<ExpectedFile>&) {
                return Files(root, {{L"x.o", 11}, {L"x.o ", 12}, {L" x.o", 13}, {L"keep.txt", 1}}) &&
                       MakeLinuxFile(root, L"x.O", 14) && MakeLinuxFile(root, L"X.o", 15);
            },
            "",
            L"",
            {{L"x.o", 11}, {L"x.o ", 12}, {L" x.o", 13}, {L"x.O", 14}, {L"X.o", 15}},
            {L"x.o"},
            {},
            nullptr};
}

HostileCase NamesOutsideTheCodePageCase() {
    return {"names outside the code page, look-alikes and such directories",
            false,
            true,
            [](const std::wstring& root, const std::wstring&, const std::vector<ExpectedFile>&) {
                return Files(root, {{L"a.o", 21},
                                    {MACRON_A + L".o", 22},
                                    {FULL_WIDTH_A + L".o", 23},
                                    {L"\u65E5\u672C.o", 24},
                                    {L"\U0001F600.o", 25}}) &&
                       MakeDirectoryExact(root + L"a") && MakeDirectoryExact(root + MACRON_A) &&
                       Files(root, {{L"a\\in.o", 26}, {MACRON_A + L"\\in.o", 27}});
            },
            "",
            L"",
            {{L"a.o", 21},
             {MACRON_A + L".o", 22},
             {FULL_WIDTH_A + L".o", 23},
             {L"\u65E5\u672C.o", 24},
             {L"\U0001F600.o", 25},
             {L"a\\in.o", 26},
             {MACRON_A + L"\\in.o", 27}},
            {L"a.o"},
            {},
            nullptr};
}

HostileCase DirectoriesEndingInDotOrBlankCase() {
    return {"directory names ending in a dot or a blank",
            false,
            true,
            [](const std::wstring& root, const std::wstring&, const std::vector<ExpectedFile>&) {
                return MakeDirectoryExact(root + L"sub") && MakeDirectoryExact(root + L"sub.") &&
                       MakeDirectoryExact(root + L"sub ") &&
                       Files(root, {{L"sub\\z.o", 31}, {L"sub.\\z.o", 32}, {L"sub \\z.o", 33}});
            },
            "",
            L"",
            {{L"sub\\z.o", 31}, {L"sub.\\z.o", 32}, {L"sub \\z.o", 33}},
            {L"sub\\z.o"},
            {},
            nullptr};
}

HostileCase HistoryEntryWithoutFinalBackslashCase() {
    return {"a history entry without its final backslash",
            false,
            false,
            [](const std::wstring& root, const std::wstring&, const std::vector<ExpectedFile>&) {
                return MakeDirectoryExact(root + L"P") && MakeDirectoryExact(root + L"P\\dir") &&
                       Files(root, {{L"P\\dirX.o", 41}, {L"P\\dir\\dirX.o", 42}, {L"P\\dir\\y.o", 43}});
            },
            "P\\dir",
            L"P\\dir\\",
            {{L"P\\dir\\dirX.o", 42}, {L"P\\dir\\y.o", 43}},
            {},
            {},
            nullptr};
}

HostileCase LinksCase() {
    return {"links to the folder itself, to a folder outside and to a file outside",
            true,
            true,
            [](const std::wstring& root, const std::wstring& outside, const std::vector<ExpectedFile>&) {
                std::string outsideLinux = LinuxPathOf(outside);
                return MakeDirectoryExact(root + L"loop") && Files(root, {{L"loop\\f.o", 51}}) &&
                       MakeLinuxLink(".", root + L"loop\\a") && MakeLinuxLink(".", root + L"loop\\b") &&
                       MakeDirectoryExact(outside + L"deep") &&
                       Files(outside, {{L"victim.o", 52}, {L"target.o", 53}, {L"deep\\victim.a", 54}}) &&
                       MakeLinuxLink(outsideLinux, root + L"out") &&
                       MakeLinuxLink(outsideLinux + "/target.o", root + L"link.o");
            },
            "",
            L"",
            {{L"loop\\f.o", 51}, {L"link.o", 53}},
            {},
            {L"link.o"},
            [](const std::wstring& root) {
                for (const wchar_t* link : {L"loop\\a", L"loop\\b", L"out", L"link.o"}) {
                    RemoveLinuxLink(root + link);
                }
            }};
}

HostileCase LongPathsCase() {
    // Directory texts up to 254 characters with names that take the path to 255 to 259 characters and beyond.
    std::wstring longDirectory(120, L'l');
    longDirectory += L"\\" + std::wstring(60, L'm') + L"\\";
    return {"paths past the plain path limit",
            false,
            true,
            [longDirectory](const std::wstring& root, const std::wstring&, const std::vector<ExpectedFile>& rows) {
                return MakeDirectoryExact(root + std::wstring(120, L'l')) && MakeDirectoryExact(root + longDirectory) &&
                       Files(root, rows);
            },
            "",
            L"",
            {},
            {},
            {},
            nullptr};
}

// Fills in the long-path case now that the root's length is known.
void CompleteLongPathCase(HostileCase& hostile, const std::wstring& root) {
    if (hostile.Rows.empty() && std::string(hostile.Name) == "paths past the plain path limit") {
        std::wstring directory = std::wstring(120, L'l') + L"\\" + std::wstring(60, L'm') + L"\\";
        size_t directoryText = root.size() + directory.size();
        // Names that bring directory and name to 255, 257, 259 and 290 characters; one short one stays unticked.
        for (size_t total : {255u, 257u, 259u, 290u}) {
            size_t nameLength = total > directoryText + 2 ? total - directoryText : 3;
            std::wstring name = std::wstring(nameLength - 2, static_cast<wchar_t>(L'a' + total % 26)) + L".o";
            hostile.Rows.push_back({directory + name, static_cast<int64_t>(total)});
        }
        hostile.Rows.push_back({directory + L"kept.o", 7});
        hostile.Unticked.push_back(directory + L"kept.o");
    }
}

// Makes the case's tree below the root and the folder beside it, and checks that every file of a row is there
// with its size.
void BuildHostileTree(HostileCase& hostile, const std::wstring& root, const std::wstring& outside) {
    ASSERT_TRUE(MakeDirectoryExact(root) && MakeDirectoryExact(outside));
    CompleteLongPathCase(hostile, root);
    ASSERT_TRUE(hostile.Build(root, outside, hostile.Rows));
    for (const ExpectedFile& file : hostile.Rows)
        ASSERT_EQ(file.Size, FileSizeExact(root + file.RelativePath)) << Narrow(file.RelativePath);
}

// The path of a row's file relative to the root.
std::wstring RelativePathOfRow(const WideFileListRow& row, const std::wstring& root) {
    return row.Directory.substr(root.size()) + row.Name;
}

// Checks that every expected file is one ticked row showing its true name, its directory and its own size, and
// that nothing else is listed.
void CheckEveryFileListedOnce(const std::vector<WideFileListRow>& rows, const HostileCase& hostile,
                              const std::wstring& root) {
    std::vector<std::wstring> listed;
    for (const WideFileListRow& row : rows) {
        ASSERT_EQ(0u, row.Directory.rfind(root, 0)) << Narrow(row.Directory);
        std::wstring relativePath = RelativePathOfRow(row, root);
        auto expected = std::find_if(hostile.Rows.begin(), hostile.Rows.end(),
                                     [&](const ExpectedFile& file) { return file.RelativePath == relativePath; });
        ASSERT_NE(hostile.Rows.end(), expected) << "not a file of the tree: " << Narrow(relativePath);
        EXPECT_EQ(Widen(ExpectedSizeText(expected->Size)), row.SizeText) << Narrow(relativePath);
        EXPECT_TRUE(row.Ticked);
        if (!hostile.ScannedDirectory.empty()) {
            EXPECT_EQ(root + hostile.ScannedDirectory, row.Directory);
        }
        listed.push_back(relativePath);
    }
    ASSERT_EQ(hostile.Rows.size(), rows.size());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed.end(), std::adjacent_find(listed.begin(), listed.end())) << "every file is listed once";
}

// Unticks the case's rows as the user would and clicks the delete button.
void Untick(RunningProgram& program, const std::vector<WideFileListRow>& rows, const HostileCase& hostile,
            const std::wstring& root) {
    for (size_t row = 0; row < rows.size(); ++row) {
        if (Contains(hostile.Unticked, RelativePathOfRow(rows[row], root))) {
            ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
        }
    }
}

// Checks that exactly the ticked rows' files are gone and every other file of the tree is as it was.
void CheckOnlyTickedFilesAreGone(const HostileCase& hostile, const std::wstring& root,
                                 const std::map<std::wstring, int64_t>& treeBefore) {
    const std::map<std::wstring, int64_t> treeAfter = FilesBelow(root);
    for (const auto& file : treeBefore) {
        bool listedFile = std::any_of(hostile.Rows.begin(), hostile.Rows.end(),
                                      [&](const ExpectedFile& row) { return row.RelativePath == file.first; });
        bool ticked = listedFile && !Contains(hostile.Unticked, file.first);
        bool remains = treeAfter.count(file.first) != 0;
        if (ticked && !Contains(hostile.MayStay, file.first)) {
            EXPECT_FALSE(remains) << "ticked, so deleted: " << Narrow(file.first);
        } else if (!ticked) {
            EXPECT_TRUE(remains) << "not ticked, so kept: " << Narrow(file.first);
            if (remains) {
                EXPECT_EQ(file.second, treeAfter.at(file.first)) << Narrow(file.first);
            }
        }
    }
}

// Scans the hostile tree, unticks the case's rows, deletes, and compares the tree before and after.
void CheckDeleteOnHostileTree(HostileCase hostile) {
    if (hostile.NeedsLinuxTools && !LinuxToolsAvailable()) {
        GTEST_SKIP() << "links and case-only variants are made on the Linux side of Wine";
    }
    ScratchTree folder;
    const std::wstring root = Widen(folder.Root()) + L"tree\\";
    const std::wstring outside = Widen(folder.Root()) + L"outside\\";
    ASSERT_NO_FATAL_FAILURE(BuildHostileTree(hostile, root, outside));
    const std::map<std::wstring, int64_t> treeBefore = FilesBelow(root);
    const std::map<std::wstring, int64_t> outsideBefore = FilesBelow(outside);

    ASSERT_TRUE(WriteHistory(folder, hostile.WholeTree, {folder.Root() + "tree\\" + hostile.HistoryEntry}));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    EXPECT_TRUE(boxes.empty());
    const std::vector<WideFileListRow> rows = ReadWideFileList(program);
    ASSERT_NO_FATAL_FAILURE(CheckEveryFileListedOnce(rows, hostile, root));

    ASSERT_NO_FATAL_FAILURE(Untick(program, rows, hostile, root));
    const std::vector<WideFileListRow> atDelete = ReadWideFileList(program);
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(RowsLeftAreTheTickedFilesThatRemain(atDelete, ReadWideFileList(program)));

    CheckOnlyTickedFilesAreGone(hostile, root, treeBefore);
    EXPECT_EQ(outsideBefore, FilesBelow(outside)) << "nothing outside the chosen tree changes";
    for (const auto& file : outsideBefore)
        EXPECT_EQ(file.second, FileSizeExact(outside + file.first)) << Narrow(file.first);

    DWORD exitCode = 1;
    EXPECT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    if (hostile.Cleanup) hostile.Cleanup(root);
}

}  // namespace

TEST(HostileTrees, TrailingAndLeadingBlanksAndLetterCase) { CheckDeleteOnHostileTree(BlanksAndLetterCaseCase()); }

TEST(HostileTrees, NamesOutsideTheCodePageAndLookAlikes) { CheckDeleteOnHostileTree(NamesOutsideTheCodePageCase()); }

TEST(HostileTrees, DirectoriesEndingInADotOrBlank) { CheckDeleteOnHostileTree(DirectoriesEndingInDotOrBlankCase()); }

TEST(HostileTrees, HistoryEntryWithoutItsFinalBackslash) {
    CheckDeleteOnHostileTree(HistoryEntryWithoutFinalBackslashCase());
}

TEST(HostileTrees, LinksAreNeverFollowed) { CheckDeleteOnHostileTree(LinksCase()); }

TEST(HostileTrees, PathsPastThePlainPathLimit) { CheckDeleteOnHostileTree(LongPathsCase()); }

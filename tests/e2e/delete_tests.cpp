// The delete command: exactly the files whose rows are still ticked leave the disk, and the list empties.
#include <gtest/gtest.h>

#include <windows.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "prepared_files.h"

namespace {

const std::vector<TreeEntry> FLAT_FILES = {
    {"a.o", 10, true, "       10"},    {"b.o", 20, true, "       20"}, {"c.a", 30, true, "       30"},
    {"d.aout", 40, true, "       40"}, {"e.O", 50, true, "       50"}, {"keep.txt", 60, false, ""},
};
const std::vector<TreeEntry> TREE_FILES = {
    {"top.o", 1, true, "        1"},
    {"sub\\", 0, false, ""},
    {"sub\\mid.o", 2, true, "        2"},
    {"sub\\deep\\", 0, false, ""},
    {"sub\\deep\\low.a", 3, true, "        3"},
    {"sub\\deep\\other.aout", 4, true, "        4"},
    {"sub\\deep\\notes.doc", 5, false, ""},
};

struct DeleteCase {
    const char* Name;
    const std::vector<TreeEntry>* Files;
    bool WholeTree;
    std::vector<std::string> Unticked;  // relative paths
    const char* Summary;
};

// Unticks the rows of the given files (paths relative to the scanned directory) as the user would, and checks
// that the list itself is not rebuilt by that; the expected rows follow the ticks.
void UntickRows(const RunningProgram& program, const std::string& scanned, const std::vector<std::string>& unticked,
                std::vector<FileListRow>& expected) {
    for (size_t row = 0; row < expected.size(); ++row) {
        std::string relativePath = expected[row].Directory.substr(scanned.size()) + expected[row].Name;
        if (Contains(unticked, relativePath)) {
            ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
            expected[row].Ticked = false;
        }
    }
    ASSERT_EQ(expected, ReadFileList(program));
}

// Checks that exactly the files of the ticked rows left the disk; gives the entries that stay.
std::vector<TreeEntry> CheckOnlyTickedFilesAreGone(const std::string& scanned, const DeleteCase& deleteCase) {
    std::vector<TreeEntry> remaining;
    for (const TreeEntry& entry : *deleteCase.Files) {
        bool isDirectory = entry.RelativePath.back() == '\\';
        bool shouldRemain = isDirectory || !entry.Listed || Contains(deleteCase.Unticked, entry.RelativePath);
        EXPECT_EQ(shouldRemain, PathExists(scanned + entry.RelativePath)) << entry.RelativePath;
        if (shouldRemain) remaining.push_back(entry);
    }
    return remaining;
}

}  // namespace

TEST(DeleteTickedFiles, RemovesExactlyTheTickedFilesAndEmptiesTheList) {
    const DeleteCase cases[] = {
        {"two of five ticked", &FLAT_FILES, false, {"b.o", "c.a", "e.O"}, " 5 Files found, using 150 Bytes"},
        {"all ticked", &FLAT_FILES, false, {}, " 5 Files found, using 150 Bytes"},
        {"none ticked", &FLAT_FILES, false, {"a.o", "b.o", "c.a", "d.aout", "e.O"}, " 5 Files found, using 150 Bytes"},
        {"whole tree, one unticked in the middle", &TREE_FILES, true, {"sub\\mid.o"}, " 4 Files found, using 10 Bytes"},
    };
    for (const DeleteCase& deleteCase : cases) {
        SCOPED_TRACE(deleteCase.Name);
        ScratchTree folder;
        const std::string work = folder.Root() + "work\\";
        ASSERT_TRUE(BuildTree(work, *deleteCase.Files));
        ASSERT_TRUE(WriteHistory(folder, deleteCase.WholeTree, {work}));
        RunningProgram program;
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
        std::vector<std::string> unknown;
        std::vector<FileListRow> expected = ExpectedRows(work, *deleteCase.Files, deleteCase.WholeTree, unknown);
        ASSERT_EQ(expected, ReadFileList(program));
        EXPECT_EQ(deleteCase.Summary, SummaryText(program));

        ASSERT_NO_FATAL_FAILURE(UntickRows(program, work, deleteCase.Unticked, expected));
        ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
        EXPECT_TRUE(boxes.empty()) << "no confirmation is asked";
        EXPECT_TRUE(ReadFileList(program).empty()) << "every row goes, ticked or not";
        EXPECT_EQ(deleteCase.Summary, SummaryText(program)) << "the summary still describes the last scan";

        const std::vector<TreeEntry> remaining = CheckOnlyTickedFilesAreGone(work, deleteCase);
        // The next scan shows the files that stayed.
        ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(ExpectedRows(work, remaining, deleteCase.WholeTree, unknown), ReadFileList(program));
        EXPECT_TRUE(unknown.empty());
    }
}

// A ticked file the delete cannot remove keeps its row, still ticked, and the summary says what was deleted and why
// the rest was left; a second delete tries those rows again, and once none is left the summary is the scan's again.
TEST(DeleteTickedFiles, FilesLeftKeepTheirTickedRowsAndTheSummarySaysWhy) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    ASSERT_TRUE(BuildTree(work, {{"deleted.o", 1, true, ""},
                                 {"in_use.o", 20, true, ""},
                                 {"kept.o", 300, true, ""},
                                 {"read_only.o", 4000, true, ""},
                                 {"rewritten.o", 600, true, ""},
                                 {"swapped.o", 7000, true, ""},
                                 {"swapping.txt", 8, false, ""},
                                 {"vanished.o", 50000, true, ""}}));
    ASSERT_TRUE(SetFileAttributesA((work + "read_only.o").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(WriteHistory(folder, false, {work}));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    const std::string scanSummary = SummaryText(program);
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(7u, rows.size());
    for (size_t row = 0; row < rows.size(); row++) {
        if (rows[row].Name == "kept.o") {
            ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
        }
    }
    ASSERT_TRUE(DeleteFileA((work + "vanished.o").c_str()));
    // Written since the search, and another file moved onto a listed name: neither is the file that was ticked.
    HANDLE writer =
        CreateFileA((work + "rewritten.o").c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer, "more", 4, &written, nullptr));
    CloseHandle(writer);
    ASSERT_TRUE(MoveFileExA((work + "swapping.txt").c_str(), (work + "swapped.o").c_str(), MOVEFILE_REPLACE_EXISTING));
    // Held open without sharing by another process, the file cannot be deleted.
    HANDLE held = CreateFileA((work + "in_use.o").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    bool deleted = ClickButton(program, ID_DELETE, boxes);
    CloseHandle(held);
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(PathExists(work + "deleted.o"));
    for (const char* stays : {"in_use.o", "kept.o", "read_only.o", "rewritten.o", "swapped.o"})
        EXPECT_TRUE(PathExists(work + stays)) << stays;
    rows = ReadFileList(program);
    std::vector<std::string> left;
    for (const FileListRow& row : rows) {
        left.push_back(row.Name);
        EXPECT_TRUE(row.Ticked) << row.Name;
        EXPECT_EQ(work, row.Directory) << row.Name;
    }
    EXPECT_EQ((std::vector<std::string>{"in_use.o", "read_only.o", "rewritten.o", "swapped.o", "vanished.o"}), left);
    EXPECT_EQ("1 file deleted (1 bytes); 5 left ticked: 2 changed since the search or reaching another file, 1 in use "
              "by another program, 1 read-only, 1 already gone",
              SummaryText(program));

    // Released and writable again, two of them go at the second try; the changed ones and the one already gone stay
    // listed.
    ASSERT_TRUE(SetFileAttributesA((work + "read_only.o").c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_FALSE(PathExists(work + "in_use.o"));
    EXPECT_FALSE(PathExists(work + "read_only.o"));
    rows = ReadFileList(program);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("vanished.o", rows[2].Name);
    EXPECT_EQ("2 files deleted (4,020 bytes); 3 left ticked: 2 changed since the search or reaching another file, 1 "
              "already gone",
              SummaryText(program));

    // Nothing ticked is left once those rows are unticked: the list empties and the scan's summary is back.
    ASSERT_TRUE(SetRowTickedFromOutside(program, -1, false));
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(ReadFileList(program).empty());
    EXPECT_EQ(scanSummary, SummaryText(program));
    for (const char* stays : {"kept.o", "rewritten.o", "swapped.o"}) EXPECT_TRUE(PathExists(work + stays)) << stays;
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_EQ(0u, exitCode);
}

// The delete command: exactly the files whose rows are still ticked leave the disk, and the list empties.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "control_ids.h"
#include "program_driver.h"
#include "test_files.h"

namespace {

bool WriteHistory(const TestFolder& folder, bool option, const std::string& directory) {
    return WriteTextFile(folder.SettingsPath(), SettingsLines({option ? "1" : "0", directory}));
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

TEST(DeleteTickedFiles, RemovesExactlyTheTickedFilesAndEmptiesTheList) {
    const std::vector<TreeEntry> flatFiles = {
        {"a.o", 10, true, "       10"},    {"b.o", 20, true, "       20"}, {"c.a", 30, true, "       30"},
        {"d.aout", 40, true, "       40"}, {"e.O", 50, true, "       50"}, {"keep.txt", 60, false, ""},
    };
    const std::vector<TreeEntry> treeFiles = {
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
    const DeleteCase cases[] = {
        {"two of five ticked", &flatFiles, false, {"b.o", "c.a", "e.O"}, " 5 Files found, using 150 Bytes"},
        {"all ticked", &flatFiles, false, {}, " 5 Files found, using 150 Bytes"},
        {"none ticked", &flatFiles, false, {"a.o", "b.o", "c.a", "d.aout", "e.O"}, " 5 Files found, using 150 Bytes"},
        {"whole tree, one unticked in the middle", &treeFiles, true, {"sub\\mid.o"}, " 4 Files found, using 10 Bytes"},
    };
    for (const DeleteCase& deleteCase : cases) {
        SCOPED_TRACE(deleteCase.Name);
        TestFolder folder;
        const std::string work = folder.Path() + "work\\";
        ASSERT_TRUE(BuildTree(work, *deleteCase.Files));
        ASSERT_TRUE(WriteHistory(folder, deleteCase.WholeTree, work));
        RunningProgram program;
        ASSERT_TRUE(program.Start(folder.Path()));
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(program.WaitForDialog(boxes));
        ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
        std::vector<std::string> unknown;
        std::vector<FileListRow> expected = ExpectedRows(work, *deleteCase.Files, deleteCase.WholeTree, unknown);
        ASSERT_EQ(expected, ReadFileList(program));
        EXPECT_EQ(deleteCase.Summary, SummaryText(program));

        // Untick rows as the user would; the list itself is not rebuilt by that.
        for (size_t row = 0; row < expected.size(); ++row) {
            std::string relativePath = expected[row].Directory.substr(work.size()) + expected[row].Name;
            if (Contains(deleteCase.Unticked, relativePath)) {
                ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
                expected[row].Ticked = false;
            }
        }
        ASSERT_EQ(expected, ReadFileList(program));

        ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
        EXPECT_TRUE(boxes.empty()) << "no confirmation is asked";
        EXPECT_TRUE(ReadFileList(program).empty()) << "every row goes, ticked or not";
        EXPECT_EQ(deleteCase.Summary, SummaryText(program)) << "the summary still describes the last scan";

        std::vector<TreeEntry> remaining;
        for (const TreeEntry& entry : *deleteCase.Files) {
            bool isDirectory = entry.RelativePath.back() == '\\';
            bool shouldRemain = isDirectory || !entry.Listed || Contains(deleteCase.Unticked, entry.RelativePath);
            EXPECT_EQ(shouldRemain, FileExists(work + entry.RelativePath)) << entry.RelativePath;
            if (shouldRemain) {
                remaining.push_back(entry);
            }
        }

        // The next scan shows the files that stayed.
        ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(ExpectedRows(work, remaining, deleteCase.WholeTree, unknown), ReadFileList(program));
        EXPECT_TRUE(unknown.empty());
    }
}

TEST(DeleteTickedFiles, FilesThatCannotBeDeletedAreSkippedSilently) {
    TestFolder folder;
    const std::string work = folder.Path() + "work\\";
    ASSERT_TRUE(BuildTree(work, {{"gone.o", 1, true, ""}, {"locked.o", 2, true, ""}, {"readonly.o", 3, true, ""}}));
    ASSERT_TRUE(SetFileAttributesA((work + "readonly.o").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(WriteHistory(folder, false, work));
    RunningProgram program;
    ASSERT_TRUE(program.Start(folder.Path()));
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(program.WaitForDialog(boxes));
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
    ASSERT_EQ(3u, ReadFileList(program).size());
    // Held open without sharing by another process, the file cannot be deleted.
    HANDLE held = CreateFileA((work + "locked.o").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    bool deleted = ClickButton(program, ID_DELETE, boxes);
    CloseHandle(held);
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(boxes.empty()) << "failures of deletion are not reported";
    EXPECT_TRUE(ReadFileList(program).empty());
    EXPECT_FALSE(FileExists(work + "gone.o"));
    EXPECT_TRUE(FileExists(work + "locked.o"));
    EXPECT_TRUE(FileExists(work + "readonly.o"));
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_EQ(0u, exitCode);
}

// Scans as the user starts them: picking a history entry and switching the sub-directory option. The expected
// rows come from the prepared tree walked with the system's own directory search.
#include <gtest/gtest.h>

#include <windows.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "prepared_files.h"

namespace {

// The one box expected whenever the program has no real directory to scan; the placeholder test
// compares the collected boxes against exactly this one.
const SeenMessageBox NO_DIRECTORY{"Error", "No Directory selected", true};

// Candidate and non-candidate names; only the part from the last dot counts, in any letter case.
const std::vector<TreeEntry> CANDIDATE_TREE = {
    {"a.o", 1234, true, "     1,234"},
    {"B.O", 0, true, "        0"},
    {"c.a", 7, true, "        7"},
    {"d.aout", 1234567, true, "  1,234,567"},
    {".o", 999, true, "      999"},
    {"e.obj", 10, false, ""},
    {"f.out", 11, false, ""},
    {"g.", 12, false, ""},
    {"h", 13, false, ""},
    {"i.o.bak", 14, false, ""},
    {"j.x.o", 1000, true, "     1,000"},
    {"k.o\\", 0, false, ""},
    {"k.o\\l.O", 20, true, "       20"},
    {"k.o\\m.txt", 21, false, ""},
    {"k.o\\n\\", 0, false, ""},
    {"k.o\\n\\o.AoUt", 1000000, true, "  1,000,000"},
    {"p\\", 0, false, ""},
    {"q.AOUT.txt", 15, false, ""},
    {"r.aout", 3, true, "        3"},
};
constexpr char FLAT_SUMMARY[] = " 7 Files found, using 1,237,810 Bytes";
// The whole tree adds k.o\l.O (20) and k.o\n\o.AoUt (1,000,000): nine files, 2,237,830 bytes.
constexpr char TREE_SUMMARY[] = " 9 Files found, using 2,237,830 Bytes";

// Builds the candidate tree below folder\data\ and marks some files hidden, system or read-only.
bool BuildCandidateTree(const ScratchTree& folder, std::string& dataDirectory) {
    // The data directory ends in a backslash, so the table's relative paths are simply appended to
    // it.
    dataDirectory = folder.Root() + "data\\";
    if (!MakeDirectory(dataDirectory) || !BuildTree(dataDirectory, CANDIDATE_TREE)) return false;
    // SetFileAttributesA replaces every attribute, so c.a ends only read-only and j.x.o hidden and
    // system; both stay listed in the table, so the scan must not skip such files.
    SetFileAttributesA((dataDirectory + "c.a").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA((dataDirectory + "j.x.o").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return true;
}

}  // namespace

TEST(Scan, OptionSwitchesBetweenDirectoryAndWholeTreeAndEveryClickRescans) {
    ScratchTree folder;
    std::string data;
    ASSERT_TRUE(BuildCandidateTree(folder, data));
    ASSERT_TRUE(WriteHistory(folder, false, {data}));
    std::vector<std::string> unknown;
    const std::vector<FileListRow> flatRows = ExpectedRows(data, CANDIDATE_TREE, false, unknown);
    const std::vector<FileListRow> treeRows = ExpectedRows(data, CANDIDATE_TREE, true, unknown);
    // unknown names a file met while walking the disk that the table lacks; it is checked before
    // the counts, so a stray file is named rather than showing up as a wrong count.
    ASSERT_TRUE(unknown.empty()) << "file not in the table: " << unknown[0];
    // These counts tie the table to FLAT_SUMMARY and TREE_SUMMARY.
    ASSERT_EQ(7u, flatRows.size());
    ASSERT_EQ(9u, treeRows.size());

    // Three ways of starting a scan: picking the history entry, the option's command sent by the
    // helper, and a real click on the option button.
    enum class Action { PickHistoryEntry, OptionCommand, OptionButtonClick };
    struct Step {
        const char* Name;
        Action What;
        bool Checked;
        bool WholeTree;
    };
    // Each step gives the state after it: the option is ticked exactly when the whole tree is
    // listed, and picking the entry again while ticked rescans the whole tree instead of falling
    // back to the flat list.
    const Step steps[] = {
        {"pick the directory", Action::PickHistoryEntry, false, false},
        {"option on", Action::OptionCommand, true, true},
        {"option off", Action::OptionCommand, false, false},
        {"option on by a click on the button", Action::OptionButtonClick, true, true},
        {"pick the directory again", Action::PickHistoryEntry, true, true},
        {"option off by a click on the button", Action::OptionButtonClick, false, false},
    };
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    for (const Step& step : steps) {
        // Labels every failure of this pass with the step's name.
        SCOPED_TRACE(step.Name);
        std::vector<SeenMessageBox> boxes;
        if (step.What == Action::PickHistoryEntry) {
            ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
        } else if (step.What == Action::OptionCommand) {
            ASSERT_TRUE(ClickButton(program, ID_SUBDIRS, boxes));
        } else {
            // The button's own click: it checks itself and notifies the dialog.
            PendingSend click(program.Control(ID_SUBDIRS), BM_CLICK, 0, 0);
            ASSERT_TRUE(program.AnswerBoxesUntilDone(click, boxes));
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(step.Checked, OptionChecked(program));
        EXPECT_EQ(step.WholeTree ? treeRows : flatRows, ReadFileList(program));
        EXPECT_EQ(step.WholeTree ? TREE_SUMMARY : FLAT_SUMMARY, SummaryText(program));
        // 100 is the width the columns have before any contents; the long directory texts widen
        // column 1 beyond it.
        EXPECT_LT(100, ColumnWidth(program, 1)) << "the columns are fitted to the long directory texts";
        // No step adds, removes or reorders history entries.
        EXPECT_EQ(std::vector<std::string>{data}, HistoryEntries(program));
    }
    DWORD exitCode = 1;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_EQ(0u, exitCode);
    // The last step leaves the option off; the saved settings must hold "0" and then the one
    // directory.
    ExpectSettingsFile(folder, SettingsLines({"0", data}));
}

TEST(Scan, SizesAreRightAlignedWithGroupsAndTotalled) {
    struct SizeCase {
        const char* Directory;
        std::vector<TreeEntry> Files;
        const char* Summary;
    };
    // Mixed: 4,444 + 1 + 22 + 333 + 0 = 4,800 over five files, and skip.c is not counted; huge:
    // 4,294,967,297 is 2^32 + 1, so a total wrapped at 32 bits would show far less than
    // 6,794,967,297.
    const SizeCase cases[] = {
        {"one\\", {{"one.o", 1234, true, "     1,234"}}, " 1 Files found, using 1,234 Bytes"},
        {"nine\\", {{"nine.a", 999999999, true, "999,999,999"}}, " 1 Files found, using 999,999,999 Bytes"},
        {"large\\",
         {{"big1.o", 1000000000, true, "1,000,000,000"}, {"big2.aout", 1100000000, true, "1,100,000,000"}},
         " 2 Files found, using 2,100,000,000 Bytes"},
        {"mixed\\",
         {{"w.O", 4444, true, "     4,444"},
          {"x.o", 1, true, "        1"},
          {"y.a", 22, true, "       22"},
          {"z.aout", 333, true, "      333"},
          {"zero.o", 0, true, "        0"},
          {"skip.c", 55555, false, ""}},
         " 5 Files found, using 4,800 Bytes"},
        // Beyond 32 bits the sizes and the total are shown exactly, not wrapped.
        {"huge\\",
         {{"over4g.o", 4294967297LL, true, "4,294,967,297"}, {"over2g.a", 2500000000LL, true, "2,500,000,000"}},
         " 2 Files found, using 6,794,967,297 Bytes"},
    };
    ScratchTree folder;
    std::vector<std::string> history;
    // Each case gets its own directory, and the history lists them in case order, so a case's
    // index is its history index.
    for (const SizeCase& sizeCase : cases) {
        std::string directory = folder.Root() + sizeCase.Directory;
        ASSERT_TRUE(MakeDirectory(directory));
        ASSERT_TRUE(BuildTree(directory, sizeCase.Files));
        history.push_back(directory);
    }
    ASSERT_TRUE(WriteHistory(folder, false, history));
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    // The program shows the history in the order it was written.
    ASSERT_EQ(history, HistoryEntries(program));
    for (size_t index = 0; index < history.size(); ++index) {
        SCOPED_TRACE(cases[index].Directory);
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(SelectHistoryEntry(program, static_cast<int>(index), boxes));
        EXPECT_TRUE(boxes.empty());
        std::vector<std::string> unknown;
        // Each directory is scanned flat against only its own case's files.
        EXPECT_EQ(ExpectedRows(history[index], cases[index].Files, false, unknown), ReadFileList(program));
        EXPECT_TRUE(unknown.empty());
        EXPECT_EQ(cases[index].Summary, SummaryText(program));
        EXPECT_EQ(history, HistoryEntries(program)) << "picking an entry does not reorder the history";
        EXPECT_EQ(static_cast<int>(index), SelectedHistoryIndex(program));
    }
}

TEST(Scan, DirectoriesWithoutCandidatesGiveZeroSummaryAndDefaultColumnWidths) {
    ScratchTree folder;
    std::string data;
    ASSERT_TRUE(BuildCandidateTree(folder, data));
    // missing is never created, and others holds only non-candidates, one of them in a
    // subdirectory that only a whole-tree scan reaches.
    const std::string empty = folder.Root() + "empty\\";
    const std::string others = folder.Root() + "others\\";
    const std::string missing = folder.Root() + "missing\\";
    ASSERT_TRUE(MakeDirectory(empty));
    ASSERT_TRUE(BuildTree(others, {{"x.obj", 5, false, ""}, {"sub\\", 0, false, ""}, {"sub\\y.txt", 6, false, ""}}));
    struct EmptyCase {
        const char* Name;
        int HistoryIndex;
        bool WholeTree;
    };
    // History top first: data, others, empty, missing.
    const EmptyCase cases[] = {
        {"non-candidate files only", 1, false},
        {"non-candidate files in the whole tree", 1, true},
        {"empty directory", 2, false},
        {"directory that does not exist", 3, false},
        {"directory that does not exist, whole tree", 3, true},
    };
    ASSERT_TRUE(WriteHistory(folder, false, {data, others, empty, missing}));
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    for (const EmptyCase& emptyCase : cases) {
        SCOPED_TRACE(emptyCase.Name);
        std::vector<SeenMessageBox> boxes;
        // Switching the option rescans the current entry; the scan of entry 0 below makes the
        // state before each case the same.
        if (emptyCase.WholeTree != OptionChecked(program)) {
            ASSERT_TRUE(ClickButton(program, ID_SUBDIRS, boxes));
        }
        // A full list first, so the columns have been fitted to contents.
        ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
        ASSERT_FALSE(ReadFileList(program).empty());
        ASSERT_TRUE(SelectHistoryEntry(program, emptyCase.HistoryIndex, boxes));
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(ReadFileList(program).empty());
        EXPECT_EQ(" 0 Files found, using 0 Bytes", SummaryText(program));
        // All three columns fall back to the width they have before any contents.
        for (int column = 0; column < 3; ++column) EXPECT_EQ(100, ColumnWidth(program, column)) << "column " << column;
    }
}

TEST(Scan, FileHeldOpenByAnotherProgramIsStillListedTickedAndCounted) {
    ScratchTree folder;
    const std::string directory = folder.Root() + "busy\\";
    ASSERT_TRUE(BuildTree(directory, {{"free.o", 50, true, "       50"}, {"held.o", 70, true, ""}}));
    // Share mode 0 refuses every other open of held.o for as long as the handle stays open,
    // including the program's during the scan.
    HANDLE held = CreateFileA((directory + "held.o").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    ASSERT_TRUE(WriteHistory(folder, false, {directory}));
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
    // Closed before any ASSERT below can return early, so the open file cannot stay behind in the
    // folder.
    CloseHandle(held);
    EXPECT_TRUE(boxes.empty());
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(2u, rows.size());
    for (const FileListRow& row : rows) {
        EXPECT_TRUE(row.Ticked) << row.Name;
        EXPECT_EQ(directory, row.Directory);
        if (row.Name == "free.o") {
            EXPECT_EQ("       50", row.SizeText);
        } else {
            EXPECT_EQ("held.o", row.Name);
        }
    }
    // Only the start of the summary is fixed: two files, whatever byte total held.o brought.
    EXPECT_EQ(0u, SummaryText(program).rfind(" 2 Files found, using ", 0)) << SummaryText(program);
}

TEST(Scan, PlaceholderOrNoDirectoryShowsOneErrorAndKeepsTheSummary) {
    struct PlaceholderCase {
        const char* Name;
        bool FirstRun;
        bool ScanDataFirst;
        bool ByOption;
    };
    const PlaceholderCase cases[] = {
        {"first run, placeholder picked", true, false, false},
        {"placeholder picked after a scan", false, true, false},
        {"option switched with an empty history", false, false, true},
    };
    for (const PlaceholderCase& placeholderCase : cases) {
        SCOPED_TRACE(placeholderCase.Name);
        // A fresh folder for each case, so no case sees the settings another case saved.
        ScratchTree folder;
        std::string data;
        ASSERT_TRUE(BuildCandidateTree(folder, data));
        int placeholderIndex = 0;
        if (placeholderCase.ScanDataFirst) {
            // The placeholder text itself is written as the second entry, after a real directory.
            ASSERT_TRUE(WriteHistory(folder, false, {data, "No Directory selected"}));
            placeholderIndex = 1;
        } else if (!placeholderCase.FirstRun) {
            // An empty history is written, unlike the first run, which writes no settings at all.
            ASSERT_TRUE(WriteHistory(folder, false, {}));
        }
        RunningProgram program;
        ASSERT_TRUE(StartQuietly(program, folder));
        std::vector<SeenMessageBox> boxes;
        // The summary expected while no scan has run yet.
        std::string summaryBefore = "Give me Files !";
        if (placeholderCase.ScanDataFirst) {
            ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
            ASSERT_FALSE(ReadFileList(program).empty());
            summaryBefore = FLAT_SUMMARY;
        }
        if (placeholderCase.ByOption) {
            // With no directory in the history, the option is still ticked although its scan finds
            // nothing to do.
            ASSERT_TRUE(ClickButton(program, ID_SUBDIRS, boxes));
            EXPECT_TRUE(OptionChecked(program));
        } else {
            ASSERT_TRUE(SelectHistoryEntry(program, placeholderIndex, boxes));
        }
        // Exactly one box, equal to NO_DIRECTORY; a second or different box fails.
        EXPECT_EQ(std::vector<SeenMessageBox>{NO_DIRECTORY}, boxes);
        EXPECT_TRUE(ReadFileList(program).empty());
        // The failed scan leaves the earlier summary shown.
        EXPECT_EQ(summaryBefore, SummaryText(program));
    }
}

namespace {

// A directory text holds at most 254 characters. Cut to that, the text of "over" below names its sibling "fits"
// (without the backslash), and the delete path of "abcdef.o" names the file "abc" beside it.
constexpr size_t LONGEST_TEXT = 254;
// First-level directory texts, root included, are 200 characters long; the deeper texts are
// counted on from there.
constexpr size_t FIRST_LEVEL_TEXT = 200;

// Makes below the root a tree whose directory texts reach 254 characters and one past, with candidates in each and
// files a cut path would name; gives its entries.
void BuildLongDirectoryTree(const std::string& root, std::vector<TreeEntry>& entries) {
    // Also keeps 200 - root.size() - 1 from wrapping below zero, which as a size_t would ask for a
    // huge string; the run of 'm' is then at least two characters long.
    ASSERT_LT(root.size() + 2, FIRST_LEVEL_TEXT) << "the temporary folder's path is too long for this test";
    // root + first is exactly 200 characters; fits adds 54 to reach 254, over adds 55 to reach
    // 255, and nearly adds 50 to reach 250.
    const std::string first = std::string(FIRST_LEVEL_TEXT - root.size() - 1, 'm') + "\\";
    const std::string fits = first + std::string(LONGEST_TEXT - FIRST_LEVEL_TEXT - 1, 'f') + "\\";
    const std::string over = first + std::string(LONGEST_TEXT - FIRST_LEVEL_TEXT - 1, 'f') + "g\\";
    const std::string nearly = first + std::string(250 - FIRST_LEVEL_TEXT - 1, 'c') + "\\";
    entries = {
        {"a.o", 1, true, "        1"},
        {"keep.txt", 2, false, ""},
        {first, 0, false, ""},
        {first + "b.o", 3, true, "        3"},
        {fits, 0, false, ""},
        {fits + "in254.o", 4, true, "        4"},
        {fits + "keep.txt", 5, false, ""},
        {fits + "deeper\\", 0, false, ""},
        {fits + "deeper\\deep.o", 6, true, "        6"},
        {over, 0, false, ""},
        {over + "in255.o", 7, true, "        7"},
        {over + "keep.txt", 8, false, ""},
        {nearly, 0, false, ""},
        {nearly + "abcdef.o", 9, true, "        9"},
        {nearly + "abc", 10, false, ""},
    };
    // Confirms the lengths before building, so a wrong count fails here rather than as a confusing
    // list.
    ASSERT_EQ(LONGEST_TEXT, (root + fits).size());
    ASSERT_EQ(LONGEST_TEXT + 1, (root + over).size());
    ASSERT_TRUE(BuildTree(root, entries));
}

// The rows with the size left out where the file's path exceeds the platform's limit for such calls: that size is
// not checked.
std::vector<FileListRow> WithoutSizeOfLongPath(std::vector<FileListRow> rows) {
    for (FileListRow& row : rows) {
        // MAX_PATH is 260: in254.o is 254 + 7 = 261 characters long and loses its size on both
        // sides, while abcdef.o at 250 + 8 = 258 keeps it.
        if (row.Directory.size() + row.Name.size() >= MAX_PATH) row.SizeText.clear();
    }
    return rows;
}

// Checks that the rows within the directory text limit are exactly those the tree requires, and that a row of a
// longer directory names its whole directory, where the file is.
void CheckRowsOfLongDirectories(const std::vector<FileListRow>& rows, const std::vector<FileListRow>& required) {
    std::vector<FileListRow> withinLimit;
    for (const FileListRow& row : rows) {
        // Rows within the limit are compared exactly; the deeper one at 261 and the over one at
        // 255 only have to be real.
        if (row.Directory.size() <= LONGEST_TEXT) {
            withinLimit.push_back(row);
            continue;
        }
        // A longer directory may be listed only whole: the file must be exactly where the row says.
        EXPECT_EQ('\\', row.Directory.back()) << row.Directory;
        EXPECT_TRUE(PathExists(row.Directory + row.Name)) << row.Directory << row.Name;
    }
    EXPECT_EQ(WithoutSizeOfLongPath(required), WithoutSizeOfLongPath(withinLimit));
}

// Checks that the delete left every directory and unlisted file, and removed every listed file whose path stays
// within the directory text limit.
void CheckDeleteInLongDirectories(const std::string& root, const std::vector<TreeEntry>& entries) {
    for (const TreeEntry& entry : entries) {
        // Directory entries in the table end in a backslash.
        bool isDirectory = entry.RelativePath.back() == '\\';
        if (isDirectory || !entry.Listed) {
            EXPECT_TRUE(PathExists(root + entry.RelativePath)) << "never deleted: " << entry.RelativePath;
        } else if ((root + entry.RelativePath).size() + 1 <= LONGEST_TEXT) {
            EXPECT_FALSE(PathExists(root + entry.RelativePath)) << "ticked, so deleted: " << entry.RelativePath;
        }
    }
}

}  // namespace

TEST(Scan, LongDirectoryTextsNeverNameAnotherDirectoryOrFile) {
    ScratchTree folder;
    const std::string root = folder.Root() + "deep\\";
    std::vector<TreeEntry> entries;
    ASSERT_NO_FATAL_FAILURE(BuildLongDirectoryTree(root, entries));
    // The history holds only the deep root.
    ASSERT_TRUE(WriteHistory(folder, true, {root}));
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes)) << "the scan must end";
    EXPECT_TRUE(boxes.empty());

    std::vector<std::string> unknown;
    // The required rows cover the whole tree, limited to directory texts of at most 254
    // characters.
    const std::vector<FileListRow> required = ExpectedRows(root, entries, true, unknown, LONGEST_TEXT);
    ASSERT_TRUE(unknown.empty()) << unknown[0];
    const std::vector<FileListRow> rows = ReadFileList(program);
    CheckRowsOfLongDirectories(rows, required);
    // The count must match the listed rows, whichever over-limit rows were listed; the byte total
    // is left open.
    EXPECT_EQ(0u, SummaryText(program).rfind(" " + std::to_string(rows.size()) + " Files found, using ", 0))
        << SummaryText(program);

    // Deletes the listed, ticked files; the checks then look at the disk, not at the list.
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(boxes.empty());
    CheckDeleteInLongDirectories(root, entries);
}

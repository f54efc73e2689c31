// The candidate-file scan, run in the real main dialog against real directory trees.
#include "app_test_support.h"
#include "wide_text.h"

#include <algorithm>

namespace {

// Drives the main dialog's candidate-file scan through MainDialogSession over scratch trees and
// checks the listed rows, column widths, size texts and summary line. A file counts as a candidate
// when the text from its last dot is .a, .o or .aout in any letter case. HasCandidateExtension
// states that rule, and WalkExpected applies it in a depth-first walk that descends into each
// subdirectory where the platform lists it, giving the expected row order. Row pairs a file name
// with its directory text so ListedRows can read the list view's first two columns into the same
// form. Because the entry order is the platform's, tests either rebuild it with WalkExpected or
// compare sorted names.
struct Row {
    std::string Name;
    std::string Directory;
    bool operator==(const Row& other) const { return Name == other.Name && Directory == other.Directory; }
};

// Lets gtest print a row as directory|name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.Directory << "|" << row.Name; }

bool HasCandidateExtension(const std::string& name) {
    // The extension starts at the last dot: j.x.o counts and i.o.bak does not, .o counts since its
    // dot is at position 0, and a name without a dot never counts.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    return lstrcmpiA(extension.c_str(), ".a") == 0 || lstrcmpiA(extension.c_str(), ".o") == 0 ||
           lstrcmpiA(extension.c_str(), ".aout") == 0;
}

// The rows a depth-first walk in the platform's own entry order gives.
void WalkExpected(const std::string& directory, bool subdirectories, std::vector<Row>* rows) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = entry.cFileName;
        // Directories are tested before the extension, so a folder named k.o is never a row; the
        // walk descends into it where it appears among the entries, placing its rows between the
        // files listed before and after it.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != "." && name != ".." && subdirectories) WalkExpected(directory + name + "\\", true, rows);
        } else if (HasCandidateExtension(name)) {
            rows->push_back({name, directory});
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

std::vector<Row> ListedRows(const MainDialogSession& session) {
    std::vector<Row> rows;
    for (int32_t row = 0; row < session.RowCount(); row++)
        rows.push_back({session.CellText(row, 0), session.CellText(row, 1)});
    return rows;
}

// Takes its argument by value so the caller's vector stays in list order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Each file is 10 bytes and m.A is 20, so the six top-level candidates give 60 bytes and the
// subdirectory case adds m.A for 80; e.obj, f.out, h and i.o.bak have other extensions, and the
// k.o folder is not a file.
TEST(AppScan, CandidateNamesByExtensionWithAndWithoutSubdirectories) {
    ScratchTree tree;
    const char* files[] = {"a.o", "B.O", "c.a", "d.aout", ".o", "e.obj", "f.out", "h", "i.o.bak", "j.x.o"};
    for (const char* file : files) tree.MakeFile(file, 10);
    tree.MakeDirectory("k.o");
    tree.MakeFile("k.o\\m.A", 20);
    MainDialogSession session(tree.Root() + "settings.ini", false);

    struct Case {
        bool Subdirectories;
        std::vector<std::string> Names;
        const char* Summary;
    } cases[] = {
        {false, {".o", "B.O", "a.o", "c.a", "d.aout", "j.x.o"}, " 6 Files found, using 60 Bytes"},
        {true, {".o", "B.O", "a.o", "c.a", "d.aout", "j.x.o", "m.A"}, " 7 Files found, using 80 Bytes"},
    };
    for (const Case& c : cases) {
        // One session is scanned twice, so the second scan has to replace the first scan's rows,
        // not add to them.
        session.Scan(tree.Root(), c.Subdirectories);
        std::vector<std::string> names;
        for (int32_t row = 0; row < session.RowCount(); row++) {
            names.push_back(session.CellText(row, 0));
            EXPECT_TRUE(session.RowTicked(row)) << row;
            std::string expectedDirectory = names.back() == "m.A" ? tree.Root() + "k.o\\" : tree.Root();
            EXPECT_EQ(session.CellText(row, 1), expectedDirectory);
            EXPECT_EQ(session.CellText(row, 2), names.back() == "m.A" ? "       20" : "       10");
        }
        EXPECT_EQ(Sorted(names), Sorted(c.Names)) << c.Subdirectories;
        EXPECT_EQ(session.SummaryLine(), c.Summary);
        // With six rows, for example, LastRowIndex must be 5.
        EXPECT_EQ(LastRowIndex, static_cast<int32_t>(c.Names.size()) - 1);
    }
}

TEST(AppScan, NameEndingInDotIsNotCandidate) {
    ScratchTree tree;
    // A trailing dot survives only in the "\\?\" form of the name.
    tree.MakeFile("g.", 5);
    tree.MakeFile("x.o", 5);
    std::vector<std::string> present;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((tree.Root() + "*.*").c_str(), &entry);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do present.push_back(entry.cFileName);
    while (FindNextFileA(search, &entry));
    FindClose(search);
    // The scan result below only means something if the file really exists with its trailing dot.
    ASSERT_NE(std::find(present.begin(), present.end(), "g."), present.end()) << "the name keeps its dot";
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    std::vector<std::string> names;
    for (int32_t row = 0; row < session.RowCount(); row++) names.push_back(session.CellText(row, 0));
    // HasCandidateExtension agrees: the text from the last dot of g. is the dot alone.
    EXPECT_EQ(names, std::vector<std::string>{"x.o"});
}

TEST(AppScan, SubdirectoryRowsFollowTheEntriesFoundBeforeThem) {
    ScratchTree tree;
    const char* paths[] = {"a.o", "m\\b.o", "m\\n\\c.o", "m\\n\\d.a", "m\\z.o", "p.o", "q\\e.o", "r.aout"};
    tree.MakeDirectory("m");
    tree.MakeDirectory("m\\n");
    tree.MakeDirectory("q");
    tree.MakeDirectory("empty");
    for (const char* path : paths) tree.MakeFile(path, 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    for (bool subdirectories : {true, false}) {
        std::vector<Row> expected;
        // With subdirectories off, the walk gives only a.o, p.o and r.aout; with them on, the rows
        // under m, m\n and q appear where those folders are listed, and the empty folder adds
        // nothing.
        WalkExpected(tree.Root(), subdirectories, &expected);
        session.Scan(tree.Root(), subdirectories);
        EXPECT_EQ(ListedRows(session), expected) << subdirectories;
    }
}

TEST(AppScan, ColumnWidthsAreFittedAfterRowsAndHundredWithoutRows) {
    ScratchTree tree;
    std::string full = tree.MakeDirectory("full-of-candidates-with-a-long-directory-name");
    tree.MakeFile(full + "a-rather-long-file-name-for-the-first-column.o", 1234);
    tree.MakeFile(full + "b.o", 1);
    std::string none = tree.MakeDirectory("none");
    tree.MakeFile(none + "readme.txt", 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);

    session.Scan(full, false);
    ASSERT_EQ(session.RowCount(), 2);
    // Width 100 is what a scan without rows leaves, so none of the three columns may still be 100
    // once rows are listed.
    for (int32_t column = 0; column < 3; column++) EXPECT_NE(session.ColumnWidth(column), 100) << column;
    // The widths left by the scan are those that fitting the final contents gives.
    ExpectFittedColumns(session);
    // 1234 plus 1 bytes, shown with a thousands separator.
    EXPECT_EQ(session.SummaryLine(), " 2 Files found, using 1,235 Bytes");

    // The folder holds only readme.txt, so even a recursive scan lists no rows and all three
    // columns return to width 100.
    session.Scan(none, true);
    EXPECT_EQ(session.RowCount(), 0);
    for (int32_t column = 0; column < 3; column++) EXPECT_EQ(session.ColumnWidth(column), 100) << column;
    EXPECT_EQ(session.SummaryLine(), " 0 Files found, using 0 Bytes");
}

// The scan measures each text as it lists it and fits the columns from the widest few; the widths must be exactly
// those the list view's own fitting gives for its final contents, whichever text is widest and however it is made.
TEST(AppScan, FittedWidthsEqualTheListsOwnFittingForAnyTexts) {
    struct FitCase {
        const char* Name;
        std::vector<std::wstring> Files;  // relative to the scanned folder; a folder part makes the directory text
        bool Subdirectories;
    };
    // Three folders of 200 narrow letters make the longest directory text, but a cell is measured only to its 259th
    // character, and there a folder of 100 wide letters is wider.
    const std::wstring narrow(200, L'i');
    const std::wstring wide(100, L'W');
    const FitCase cases[] = {
        {"the most characters are not the widest", {L"iiiiiiiiiiii.o", L"WWWWWWWW.o", L"lll.a"}, false},
        {"characters outside the width table",
         {L"\u6587\u4ef6\u540d\u79f0\u6587\u4ef6.o", L"abc.o", L"\u0645\u0644\u0641.a", L"e\u0301\u0301\u0301.o",
          L"\U0001F600\U0001F600.o"},
         false},
        {"many texts of one width",
         {L"f00.o", L"f01.o", L"f02.o", L"f03.o", L"f04.o", L"f05.o", L"f06.o", L"f07.o", L"f08.o", L"f09.o", L"f10.o",
          L"f11.o", L"g99.o"},
         false},
        {"directory texts past what a cell measures",
         {L"top.o", narrow + L"\\" + narrow + L"\\" + narrow + L"\\x.o", wide + L"\\y.o", L"short\\z.o"},
         true},
    };
    for (const FitCase& fitCase : cases) {
        SCOPED_TRACE(fitCase.Name);
        ScratchTree tree;
        std::wstring root = Widen(tree.Root());
        // Sizes follow size*37+3 modulo 1000003, giving 1, 40, 1483, 54874 and so on, so the size
        // column holds texts of several widths.
        int64_t size = 1;
        for (const std::wstring& file : fitCase.Files) {
            // Each folder on the way to a file is made in order, so a\b\x.o makes a and then a\b;
            // a folder already made for an earlier file is kept.
            for (size_t slash = file.find(L'\\'); slash != std::wstring::npos; slash = file.find(L'\\', slash + 1)) {
                std::wstring folder = root + file.substr(0, slash);
                ASSERT_TRUE(PathExistsExact(folder) || MakeDirectoryExact(folder));
            }
            ASSERT_TRUE(WriteFileExact(root + file, size));
            size = (size * 37 + 3) % 1000003;
        }
        MainDialogSession session(tree.Root() + "settings.ini", false);
        session.Scan(tree.Root(), fitCase.Subdirectories);
        // Every file in every case has a candidate extension, so each one gives exactly one row.
        ASSERT_EQ(static_cast<size_t>(session.RowCount()), fitCase.Files.size());
        ExpectFittedColumns(session);
    }
}

TEST(AppScan, SizesAndTotalAreSixtyFourBit) {
    ScratchTree tree;
    struct Case {
        const char* Name;
        int64_t Size;
        const char* Text;
    } cases[] = {
        {"big.o", 3LL << 30, "3,221,225,472"},
        {"edge.a", 2147483648LL, "2,147,483,648"},
        {"small.aout", 1234, "     1,234"},
        {"empty.o", 0, "        0"},
    };
    // 3 << 30 is 3,221,225,472 and 2147483648 is one past the largest signed 32-bit value; with
    // 1,234 and 0 the total is 5,368,710,354, which the summary must show whole.
    int64_t total = 0;
    for (const Case& c : cases) {
        tree.MakeFile(c.Name, c.Size);
        total += c.Size;
    }
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 4);
    // Rows are matched to cases by name because the list keeps the platform's entry order.
    for (int32_t row = 0; row < 4; row++) {
        for (const Case& c : cases) {
            if (session.CellText(row, 0) == c.Name) {
                EXPECT_EQ(session.CellText(row, 2), c.Text) << c.Name;
            }
        }
    }
    EXPECT_EQ(TotalBytes, total);
    EXPECT_EQ(session.SummaryLine(), " 4 Files found, using 5,368,710,354 Bytes");
}

// 1,000,000,000 plus 1,100,000,000 must appear exactly as 2,100,000,000.
TEST(AppScan, TwoLargeFilesGiveTheirExactSum) {
    ScratchTree tree;
    tree.MakeFile("one.o", 1000000000);
    tree.MakeFile("two.o", 1100000000);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    EXPECT_EQ(session.SummaryLine(), " 2 Files found, using 2,100,000,000 Bytes");
}

TEST(AppScan, FileHeldOpenWithoutSharingIsListedWithItsRealSize) {
    ScratchTree tree;
    std::string locked = tree.MakeFile("locked.o", 4321);
    tree.MakeFile("free.o", 10);
    // Share mode 0 opens the file exclusively, so a further open fails, as the next lines confirm;
    // the scan must still report its 4,321 bytes.
    HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The hold is real: a second exclusive open fails.
    HANDLE second = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(second, INVALID_HANDLE_VALUE);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    // The handle is released only after the scan, so the whole scan ran against the held file.
    CloseHandle(holder);
    ASSERT_EQ(session.RowCount(), 2);
    for (int32_t row = 0; row < 2; row++) {
        EXPECT_TRUE(session.RowTicked(row));
        if (session.CellText(row, 0) == "locked.o") {
            EXPECT_EQ(session.CellText(row, 2), "     4,321");
        }
    }
    // 4,321 plus the 10 bytes of free.o.
    EXPECT_EQ(session.SummaryLine(), " 2 Files found, using 4,331 Bytes");
}

TEST(AppScan, PlaceholderOrEmptyDirectoryShowsOneMessageAndKeepsSummary) {
    ScratchTree tree;
    tree.MakeFile("a.o", 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 1);
    // A fresh answerer for each directory counts only that scan's boxes; the rows are cleared, but
    // the summary keeps the text of the earlier one-file scan.
    for (const char* directory : {"No Directory selected", ""}) {
        MessageBoxAnswerer answerer;
        session.Scan(directory, false);
        ASSERT_EQ(answerer.Boxes().size(), 1u) << directory;
        EXPECT_EQ(answerer.Boxes()[0].Caption, "Error");
        EXPECT_EQ(answerer.Boxes()[0].Text, "No Directory selected");
        EXPECT_EQ(session.RowCount(), 0);
        EXPECT_EQ(session.SummaryLine(), " 1 Files found, using 1 Bytes");
    }
}

TEST(AppScan, SubdirectoriesPastThePlainPathLimitAreSearchedAndShownWhole) {
    ScratchTree tree;
    size_t rootLength = tree.Root().size();
    // A root under 100 characters leaves room for the layout below: a directory text more than 250
    // characters past the root takes a 200-letter folder first, and a shorter one takes a single
    // name.
    ASSERT_LT(rootLength, 100u);
    const size_t lengths[] = {253, 254, 255, 258, 400};  // directory texts with their final backslash
    for (size_t length : lengths) {
        // Directory names differ in their first letter so that each case is its own sub-directory; a text past
        // the longest name a directory can have takes two levels.
        char letter = static_cast<char>('a' + length % 26);
        std::string directory = tree.Root();
        if (length - rootLength > 250) directory = tree.MakeDirectory(std::string(200, letter));
        // With a 40-character root, length 400 first makes a 241-character folder text and then a
        // second name of 158 letters, while length 253 makes one name of 212 letters.
        directory = tree.MakeDirectory(directory + std::string(length - directory.size() - 1, letter));
        ASSERT_EQ(directory.size(), length);
        tree.MakeFile(directory + "x.o", 7);
    }
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), true);
    std::vector<size_t> listedLengths;
    for (int32_t row = 0; row < session.RowCount(); row++) {
        std::string directory = session.CellText(row, 1);
        listedLengths.push_back(directory.size());
        // Each listed directory joined with its name must be an existing file, and the sorted
        // lengths must match the ones made, so no directory text is cut at the plain path limit.
        EXPECT_TRUE(PathExists(directory + session.CellText(row, 0))) << directory;
    }
    std::sort(listedLengths.begin(), listedLengths.end());
    EXPECT_EQ(listedLengths, (std::vector<size_t>(std::begin(lengths), std::end(lengths))));
}

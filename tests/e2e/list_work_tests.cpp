// Working with the built program's file list from outside: heading clicks sort and every row keeps its file and
// tick (the delete follows the files), the context menu's commands by id, Space on the selected rows, and the
// ticked totals in the summary once the user has changed a tick; also on 100,000 rows.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "linux_side.h"
#include "prepared_files.h"
#include "wide_text.h"

namespace {

// Only stops a hung test: a wait ends when the program shows what it waits for.
constexpr DWORD SAFETY_LIMIT_MILLISECONDS = 60000;

const std::vector<TreeEntry> SORT_FILES = {
    {"b.o", 300, true, ""},     {"A.o", 20, true, ""},         {"c10.a", 1000, true, ""},    {"c9.a", 9, true, ""},
    {"keep.txt", 5, false, ""}, {"sub\\", 0, false, ""},       {"sub\\a.aout", 5, true, ""}, {"sub\\Z.o", 1, true, ""},
    {"Sub2\\", 0, false, ""},   {"Sub2\\d.o", 70000, true, ""}};

// Clicks a column heading of the list as the mouse does: down and up on the middle of the heading.
void ClickHeading(const RunningProgram& program, int column) {
    HWND list = program.Control(ID_FILELIST);
    HWND header = reinterpret_cast<HWND>(SendWithin(list, LVM_GETHEADER, 0, 0));
    int x = 0;
    for (int before = 0; before < column; before++)
        x += static_cast<int>(SendWithin(list, LVM_GETCOLUMNWIDTH, before, 0));
    x += static_cast<int>(SendWithin(list, LVM_GETCOLUMNWIDTH, column, 0)) / 2;
    SendWithin(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
    SendWithin(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
}

// The number a size text shows.
int64_t SizeOf(const FileListRow& row) {
    std::string digits;
    for (char c : row.SizeText)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// The order of two rows by a column: below 0 when the first comes first going up.
int CompareByColumn(const FileListRow& first, const FileListRow& second, int column) {
    if (column == 2) return SizeOf(first) < SizeOf(second) ? -1 : (SizeOf(first) > SizeOf(second) ? 1 : 0);
    const std::string& a = column == 0 ? first.Name : first.Directory;
    const std::string& b = column == 0 ? second.Name : second.Directory;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) - CSTR_EQUAL;
}

// Whether every two neighbouring rows are in the column's order, going up or down.
::testing::AssertionResult InOrder(const std::vector<FileListRow>& rows, int column, bool down) {
    for (size_t row = 1; row < rows.size(); row++) {
        int order = CompareByColumn(rows[row - 1], rows[row], column);
        if (down ? order < 0 : order > 0)
            return ::testing::AssertionFailure() << "rows " << row - 1 << " and " << row << " by column " << column;
    }
    return ::testing::AssertionSuccess();
}

// The rows as a set (sorted by every text), to compare lists in any order.
std::vector<FileListRow> AsSet(std::vector<FileListRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const FileListRow& a, const FileListRow& b) {
        return std::tie(a.Directory, a.Name, a.SizeText, a.Ticked) <
               std::tie(b.Directory, b.Name, b.SizeText, b.Ticked);
    });
    return rows;
}

// The rows' ticks in list order: "1" ticked, "0" not.
std::string TickPattern(const RunningProgram& program) {
    std::string pattern;
    for (const FileListRow& row : ReadFileList(program)) pattern += row.Ticked ? '1' : '0';
    return pattern;
}

// Waits until the rows' ticks read as the pattern; false when they never do.
bool WaitForTicks(const RunningProgram& program, const std::string& pattern) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < SAFETY_LIMIT_MILLISECONDS;
         Sleep(POLL_MILLISECONDS)) {
        if (TickPattern(program) == pattern) return true;
    }
    return false;
}

// Gives rows the pattern's ticks as clicks on them would.
void SetTicks(const RunningProgram& program, const std::string& pattern) {
    for (size_t row = 0; row < pattern.size(); row++)
        ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), pattern[row] == '1'));
}

// Selects exactly the rows the pattern marks with "1" and gives the focus to one row.
void SelectRows(const RunningProgram& program, const std::string& pattern, int focused) {
    ASSERT_TRUE(SetRowStateFromOutside(program, -1, 0, LVIS_SELECTED | LVIS_FOCUSED));
    for (size_t row = 0; row < pattern.size(); row++) {
        if (pattern[row] == '1') {
            ASSERT_TRUE(SetRowStateFromOutside(program, static_cast<int>(row), LVIS_SELECTED, LVIS_SELECTED));
        }
    }
    ASSERT_TRUE(SetRowStateFromOutside(program, focused, LVIS_FOCUSED, LVIS_FOCUSED));
}

// A row's bounds in the list's client area, as the list gives them; false when it gives none.
bool RowBounds(const RunningProgram& program, int row, RECT& bounds) {
    RemoteMemory remote(program.Process(), sizeof(RECT));
    bounds = RECT{LVIR_BOUNDS, 0, 0, 0};
    return remote.IsValid() && remote.Write(0, &bounds, sizeof bounds) &&
           SendWithin(program.Control(ID_FILELIST), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.Address())) &&
           remote.Read(0, &bounds, sizeof bounds);
}

// Clicks a row's check box as the mouse does: the button pressed and released on the box, posted as the mouse
// posts them. False when no point of the row's left end is the box.
bool ClickCheckBox(const RunningProgram& program, int row) {
    HWND list = program.Control(ID_FILELIST);
    RECT bounds = {};
    RemoteMemory remote(program.Process(), sizeof(LVHITTESTINFO));
    if (!RowBounds(program, row, bounds) || !remote.IsValid()) return false;
    for (int x = bounds.left; x < bounds.left + 40; x++) {
        LVHITTESTINFO hit = {};
        hit.pt = POINT{x, (bounds.top + bounds.bottom) / 2};
        remote.Write(0, &hit, sizeof hit);
        LRESULT found = SendWithin(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(remote.Address()));
        remote.Read(0, &hit, sizeof hit);
        if (found != row || (hit.flags & LVHT_ONITEMSTATEICON) == 0) continue;
        PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
        PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
        return true;
    }
    return false;
}

// A row's state image and name read with one LVM_GETITEM, as another program may read them.
std::pair<UINT, std::string> RowStateAndName(const RunningProgram& program, int row) {
    constexpr SIZE_T TEXT_CAPACITY = 260;
    RemoteMemory remote(program.Process(), sizeof(LVITEMA) + TEXT_CAPACITY);
    LVITEMA item = {};
    item.mask = LVIF_STATE | LVIF_TEXT;
    item.iItem = row;
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.pszText = remote.Address(sizeof(LVITEMA));
    item.cchTextMax = TEXT_CAPACITY;
    if (!remote.IsValid() || !remote.Write(0, &item, sizeof item) || !remote.ClearText(sizeof(LVITEMA), TEXT_CAPACITY))
        return {0, ""};
    if (!SendWithin(program.Control(ID_FILELIST), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address())))
        return {0, ""};
    remote.Read(0, &item, sizeof item);
    return {item.state & LVIS_STATEIMAGEMASK, remote.ReadText(sizeof(LVITEMA), TEXT_CAPACITY)};
}

// Sets a row's state image with LVM_SETITEM, as another program may.
bool SetRowStateImageWithSetItem(const RunningProgram& program, int row, int image) {
    RemoteMemory remote(program.Process(), sizeof(LVITEMA));
    LVITEMA item = {};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.state = INDEXTOSTATEIMAGEMASK(image);
    item.stateMask = LVIS_STATEIMAGEMASK;
    return remote.IsValid() && remote.Write(0, &item, sizeof item) &&
           SendWithin(program.Control(ID_FILELIST), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address())) != 0;
}

// The row LVM_FINDITEM finds for a name, searching after a row.
int FindRow(const RunningProgram& program, const char* name, UINT flags, int after) {
    RemoteMemory remote(program.Process(), sizeof(LVFINDINFOA) + 64);
    LVFINDINFOA find = {};
    find.flags = flags;
    find.psz = remote.Address(sizeof(LVFINDINFOA));
    if (!remote.IsValid() || !remote.Write(0, &find, sizeof find) ||
        !remote.Write(sizeof(LVFINDINFOA), name, strlen(name) + 1))
        return -2;
    return static_cast<int>(
        SendWithin(program.Control(ID_FILELIST), LVM_FINDITEMA, after, reinterpret_cast<LPARAM>(remote.Address())));
}

// The text of the program's tip while one shows; empty while none does.
std::string ShownTipText(const RunningProgram& program) {
    for (HWND tip : TopLevelWindowsOf(program.ProcessId(), TOOLTIPS_CLASSA)) {
        if (!IsWindowVisible(tip)) continue;
        char text[1024] = "";
        SendWithin(tip, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    return std::string();
}

// Rests the pointer on a row's Directory cell; false when the row has no place on the screen.
bool RestPointerOnRow(const RunningProgram& program, int row) {
    HWND list = program.Control(ID_FILELIST);
    RECT bounds = {};
    if (!RowBounds(program, row, bounds)) return false;
    POINT at = {static_cast<LONG>(SendWithin(list, LVM_GETCOLUMNWIDTH, 0, 0)) + 10, (bounds.top + bounds.bottom) / 2};
    POINT screen = at;
    ClientToScreen(list, &screen);
    SetCursorPos(screen.x, screen.y);
    return PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)) != 0;
}

// Waits until the program shows a tip with the text; false when it never does.
bool WaitForTip(const RunningProgram& program, const std::string& text) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < SAFETY_LIMIT_MILLISECONDS;
         Sleep(POLL_MILLISECONDS)) {
        if (ShownTipText(program) == text) return true;
    }
    return false;
}

// Starts the program on a scan of the tree of these tests.
::testing::AssertionResult StartOnSortTree(RunningProgram& program, const ScratchTree& folder, const std::string& work,
                                           bool wholeTree) {
    if (!BuildTree(work, SORT_FILES) || !WriteHistory(folder, wholeTree, {work}))
        return ::testing::AssertionFailure() << "tree not made";
    std::vector<SeenMessageBox> boxes;
    return StartAndScanTopEntry(program, folder, boxes);
}

}  // namespace

// Two rows unticked, every heading clicked twice: the rows come in the column's order, up then down, each with its
// own texts and tick; the delete then removes exactly the ticked files.
TEST(ListWork, SortingByEachColumnKeepsEveryRowsFileAndTickAndTheDeleteFollowsTheFiles) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, true));
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(7u, rows.size());
    for (size_t row = 0; row < rows.size(); row++) {
        if (rows[row].Name == "c9.a" || rows[row].Name == "a.aout") {
            ASSERT_TRUE(SetRowTickedFromOutside(program, static_cast<int>(row), false));
            rows[row].Ticked = false;
        }
    }
    const std::vector<FileListRow> all = AsSet(rows);
    for (int column : {0, 1, 2, 0}) {
        for (bool down : {false, true}) {
            ClickHeading(program, column);
            rows = ReadFileList(program);
            EXPECT_TRUE(InOrder(rows, column, down)) << (down ? "down" : "up");
            EXPECT_EQ(all, AsSet(rows)) << "column " << column << (down ? " down" : " up");
        }
    }
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(ReadFileList(program).empty());
    for (const TreeEntry& entry : SORT_FILES) {
        if (entry.RelativePath.back() == '\\') continue;
        bool stays = !entry.Listed || entry.RelativePath == "c9.a" || entry.RelativePath == "sub\\a.aout";
        EXPECT_EQ(stays, PathExists(work + entry.RelativePath)) << entry.RelativePath;
    }
    CloseQuietly(program, boxes);
}

// Every way a row's tick can change from outside the program reaches the record the delete reads: a click on the
// check box, LVM_SETITEM and LVM_SETITEMSTATE; LVM_GETITEM reads the tick with the name, and LVM_FINDITEM finds a
// row by its name. The delete then removes exactly the rows left ticked.
TEST(ListWork, ClicksAndOtherProgramsMessagesTickTheRowsTheDeleteReads) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, false));
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(4u, rows.size());
    ASSERT_EQ("1111", TickPattern(program));
    // Rows in the order found; their names as LVM_GETITEM gives them, with the tick.
    for (size_t row = 0; row < rows.size(); row++)
        EXPECT_EQ(std::make_pair(UINT(INDEXTOSTATEIMAGEMASK(2)), rows[row].Name), RowStateAndName(program, row));
    ASSERT_TRUE(ClickCheckBox(program, 1));
    ASSERT_TRUE(WaitForTicks(program, "1011"));
    EXPECT_EQ(std::make_pair(UINT(INDEXTOSTATEIMAGEMASK(1)), rows[1].Name), RowStateAndName(program, 1));
    ASSERT_TRUE(ClickCheckBox(program, 1));
    ASSERT_TRUE(WaitForTicks(program, "1111"));
    ASSERT_TRUE(SetRowStateImageWithSetItem(program, 2, 1));
    EXPECT_EQ("1101", TickPattern(program));
    ASSERT_TRUE(SetRowTickedFromOutside(program, 0, false));
    EXPECT_EQ("0101", TickPattern(program));
    EXPECT_EQ(" 4 Files found, using 1,329 Bytes; 2 ticked, holding " +
                  GroupedDigits(SizeOf(rows[1]) + SizeOf(rows[3])) + " Bytes",
              SummaryText(program));
    // Found by the whole name in any case, or by its start; the search begins after the row given.
    std::string upper = rows[3].Name;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(3, FindRow(program, upper.c_str(), LVFI_STRING, -1));
    EXPECT_EQ(-1, FindRow(program, rows[3].Name.c_str(), LVFI_STRING, 3));
    EXPECT_EQ(3, FindRow(program, rows[3].Name.c_str(), LVFI_STRING | LVFI_WRAP, 3));
    EXPECT_EQ(-1, FindRow(program, "no such name.o", LVFI_STRING, -1));
    EXPECT_EQ(0, FindRow(program, rows[0].Name.substr(0, 2).c_str(), LVFI_STRING | LVFI_PARTIAL, -1));
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(ClickButton(program, ID_DELETE, boxes));
    EXPECT_TRUE(ReadFileList(program).empty());
    for (size_t row = 0; row < rows.size(); row++)
        EXPECT_EQ(row == 0 || row == 2, PathExists(work + rows[row].Name)) << rows[row].Name;
    CloseQuietly(program, boxes);
}

// The pointer resting on a row shows a tip with the row's whole name and folder; resting on another row, that row's.
TEST(ListWork, ThePointerRestingOnARowShowsItsWholeNameAndFolder) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, true));
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(7u, rows.size());
    for (int row : {0, 6, 1}) {
        ASSERT_TRUE(RestPointerOnRow(program, row));
        EXPECT_TRUE(WaitForTip(program, rows[row].Name + "\r\n" + rows[row].Directory))
            << row << ": " << ShownTipText(program);
    }
    std::vector<SeenMessageBox> boxes;
    CloseQuietly(program, boxes);
}

// Each command of the context menu, sent by its id, on given ticks and selection; the summary then shows the
// ticked totals. Before any change of a tick it reads as the scan left it.
TEST(ListWork, MenuCommandsByIdSetTheTicksAndTheSummaryShowsTheTickedTotals) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, false));
    const std::string scanned = " 4 Files found, using 1,329 Bytes";
    ASSERT_EQ(scanned, SummaryText(program));
    std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(4u, rows.size());
    const struct {
        const char* TicksBefore;
        const char* Selected;
        int Command;
        const char* TicksAfter;
    } cases[] = {{"1010", "0000", ID_MENU_TICK_ALL, "1111"},
                 {"1011", "0100", ID_MENU_UNTICK_ALL, "0000"},
                 {"1100", "0000", ID_MENU_INVERT_TICKS, "0011"},
                 {"0000", "0101", ID_MENU_TICK_SELECTED, "0101"},
                 {"1111", "1110", ID_MENU_UNTICK_SELECTED, "0001"}};
    std::vector<SeenMessageBox> boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        ASSERT_NO_FATAL_FAILURE(SetTicks(program, c.TicksBefore));
        ASSERT_NO_FATAL_FAILURE(SelectRows(program, c.Selected, 0));
        ASSERT_TRUE(program.Command(WM_COMMAND, MAKEWPARAM(c.Command, 0), 0, boxes));
        EXPECT_EQ(c.TicksAfter, TickPattern(program));
        int ticked = 0;
        int64_t bytes = 0;
        for (size_t row = 0; row < rows.size(); row++) {
            if (c.TicksAfter[row] != '1') continue;
            ticked++;
            bytes += SizeOf(rows[row]);
        }
        EXPECT_EQ(scanned + "; " + std::to_string(ticked) + " ticked, holding " + GroupedDigits(bytes) + " Bytes",
                  SummaryText(program));
    }
    ASSERT_TRUE(program.Command(WM_COMMAND, MAKEWPARAM(ID_MENU_SELECT_ALL, 0), 0, boxes));
    for (size_t row = 0; row < rows.size(); row++) {
        EXPECT_EQ(static_cast<LRESULT>(LVIS_SELECTED),
                  SendWithin(program.Control(ID_FILELIST), LVM_GETITEMSTATE, row, LVIS_SELECTED));
    }
    EXPECT_TRUE(boxes.empty());
    CloseQuietly(program, boxes);
}

// The first change of a tick adds the totals to the summary; a new scan takes them away again.
TEST(ListWork, TickedTotalsAppearOnlyAfterTheUsersFirstTickChange) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, false));
    const std::string scanned = " 4 Files found, using 1,329 Bytes";
    ClickHeading(program, 2);
    EXPECT_EQ(scanned, SummaryText(program)) << "a sort changes no tick";
    // Smallest first: c9.a (9), A.o (20), b.o (300), c10.a (1000).
    ASSERT_TRUE(SetRowTickedFromOutside(program, 3, false));
    EXPECT_EQ(scanned + "; 3 ticked, holding 329 Bytes", SummaryText(program));
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
    EXPECT_EQ(scanned, SummaryText(program));
    CloseQuietly(program, boxes);
}

// Space gives every selected row the opposite of the focused row's tick, as one.
TEST(ListWork, SpaceTicksOrUnticksTheSelectedRowsAsOne) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    RunningProgram program;
    ASSERT_TRUE(StartOnSortTree(program, folder, work, false));
    const struct {
        const char* TicksBefore;
        const char* Selected;
        int Focused;
        const char* TicksAfter;
    } cases[] = {{"1111", "1010", 0, "0101"}, {"0111", "1010", 0, "1111"}, {"1010", "0111", 2, "1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TicksBefore);
        ASSERT_NO_FATAL_FAILURE(SetTicks(program, c.TicksBefore));
        ASSERT_NO_FATAL_FAILURE(SelectRows(program, c.Selected, c.Focused));
        SendWithin(program.Control(ID_FILELIST), WM_KEYDOWN, VK_SPACE, 1);
        SendWithin(program.Control(ID_FILELIST), WM_KEYUP, VK_SPACE, 0xC0000001);
        EXPECT_TRUE(WaitForTicks(program, c.TicksAfter)) << TickPattern(program);
    }
    std::vector<SeenMessageBox> boxes;
    CloseQuietly(program, boxes);
}

// On 100,000 rows a sort, an untick-all and a tick-all each end with the window answering and the totals right.
TEST(ListWork, HundredThousandRowsSortAndTickAllWithTheTotalsRight) {
    if (!LinuxToolsAvailable()) GTEST_SKIP() << "the tree is made and removed on the Linux side of Wine";
    constexpr int FOLDERS = 100;
    constexpr int FILES_PER_FOLDER = 1000;
    ScratchTree folder;
    const std::string root = folder.Root() + "tree\\";
    LinuxRemoval removal(Widen(folder.Root() + "tree"));
    std::string script = "mkdir -p " + ShellQuoted(LinuxPathOf(Widen(root))) + " && cd " +
                         ShellQuoted(LinuxPathOf(Widen(root))) + " || exit 1\n" + "for d in $(seq 1000 " +
                         std::to_string(999 + FOLDERS) + "); do mkdir f$d && (cd f$d && " + "seq -f 'c%g.o' 1000 " +
                         std::to_string(999 + FILES_PER_FOLDER) + " | xargs touch) || exit 1; done; echo made\n";
    std::string output;
    ASSERT_TRUE(RunLinuxScript(script, output));
    ASSERT_EQ("made\n", output);
    ASSERT_TRUE(WriteHistory(folder, true, {root}));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    const std::string scanned = " 100000 Files found, using 0 Bytes";
    ASSERT_EQ(scanned, SummaryText(program));
    struct Step {
        const char* Name;
        UINT Command;  // 0: a click on the name heading
        const char* Summary;
    } steps[] = {{"sort by name", 0, ""},
                 {"sort by name down", 0, ""},
                 {"untick all", ID_MENU_UNTICK_ALL, "; 0 ticked, holding 0 Bytes"},
                 {"tick all", ID_MENU_TICK_ALL, "; 100,000 ticked, holding 0 Bytes"},
                 {"invert", ID_MENU_INVERT_TICKS, "; 0 ticked, holding 0 Bytes"}};
    for (const Step& step : steps) {
        DWORD started = GetTickCount();
        if (step.Command == 0) {
            ClickHeading(program, 0);
        } else {
            ASSERT_TRUE(program.Command(WM_COMMAND, MAKEWPARAM(step.Command, 0), 0, boxes));
        }
        EXPECT_EQ(scanned + step.Summary, SummaryText(program)) << step.Name;
        std::cout << "[ timing   ] " << step.Name << ": " << GetTickCount() - started << " ms" << std::endl;
    }
    // Down by name: the last folder's last file first, the first folder's first file last.
    EXPECT_EQ("c1999.o", ReadFileListRow(program, 0).Name);
    EXPECT_EQ("c1000.o", ReadFileListRow(program, FOLDERS * FILES_PER_FOLDER - 1).Name);
    EXPECT_TRUE(boxes.empty());
    CloseQuietly(program, boxes);
}

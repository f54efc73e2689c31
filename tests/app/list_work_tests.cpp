// Working with the file list in the real dialog: heading clicks sort, the ticked totals, the context menu's
// commands and the list's keys, all sent as real messages.
#include "app_test_support.h"

#include <algorithm>
#include <map>

namespace {

constexpr UINT TICKED_STATE = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT UNTICKED_STATE = INDEXTOSTATEIMAGEMASK(1);

// Clicks a column heading as the list view reports it.
void ClickHeading(const MainDialogSession& session, int32_t column) {
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = session.FileList();
    click.hdr.idFrom = ID_FILELIST;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(MainDialog.Window, WM_NOTIFY, ID_FILELIST, reinterpret_cast<LPARAM>(&click));
}

// Ticks or unticks a row as a click on its box does (not through the program's own SetRowTicked).
void UserTicks(const MainDialogSession& session, int32_t row, bool ticked) {
    LVITEMW item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = ticked ? TICKED_STATE : UNTICKED_STATE;
    SendMessageW(session.FileList(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Selects exactly the given rows and gives the focus to one of them (-1: none).
void SelectRows(const MainDialogSession& session, const std::vector<int32_t>& rows, int32_t focused) {
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(session.FileList(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    for (int32_t row : rows) {
        item.state = LVIS_SELECTED;
        item.stateMask = LVIS_SELECTED;
        SendMessageW(session.FileList(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    if (focused < 0) return;
    item.state = LVIS_FOCUSED;
    item.stateMask = LVIS_FOCUSED;
    SendMessageW(session.FileList(), LVM_SETITEMSTATE, focused, reinterpret_cast<LPARAM>(&item));
}

// Runs the messages posted to this thread (what a key posts for later).
void RunPostedMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Presses a key on the list, with Ctrl held or not.
void PressKey(const MainDialogSession& session, WPARAM key, bool control) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(session.FileList(), WM_KEYDOWN, key, 1);
    SendMessageW(session.FileList(), WM_KEYUP, key, 0xC0000001);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    RunPostedMessages();
}

// The ticks of the rows by file name.
std::map<std::string, bool> TicksByName(const MainDialogSession& session) {
    std::map<std::string, bool> ticks;
    for (int32_t row = 0; row < session.RowCount(); row++) ticks[session.CellText(row, 0)] = session.RowTicked(row);
    return ticks;
}

// The rows' ticks in list order, "1" for a ticked row and "0" for an unticked one.
std::string TickPattern(const MainDialogSession& session) {
    std::string pattern;
    for (int32_t row = 0; row < session.RowCount(); row++) pattern += session.RowTicked(row) ? '1' : '0';
    return pattern;
}

// The rows selected, "1" for a selected row.
std::string SelectionPattern(const MainDialogSession& session) {
    std::string pattern;
    for (int32_t row = 0; row < session.RowCount(); row++)
        pattern += (SendMessageW(session.FileList(), LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) ? '1' : '0';
    return pattern;
}

// The sort marks of the headings: "^" up, "v" down, "-" none.
std::string HeadingMarks(const MainDialogSession& session) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(session.FileList(), LVM_GETHEADER, 0, 0));
    std::string marks;
    for (int32_t column = 0; column < 3; column++) {
        HDITEMW heading = {};
        heading.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&heading));
        marks += (heading.fmt & HDF_SORTUP) ? '^' : ((heading.fmt & HDF_SORTDOWN) ? 'v' : '-');
    }
    return marks;
}

// A tree of candidates whose names, folders and sizes each sort differently.
struct TreeFile {
    const char* Path;
    int64_t Size;
};
const TreeFile TREE_FILES[] = {{"b.o", 300}, {"A.o", 20}, {"c.a", 1000}, {"sub\\a.aout", 5}, {"Sub2\\d.o", 70000}};

// Makes the tree and scans it with its sub-directories.
void ScanTree(ScratchTree& tree, MainDialogSession& session) {
    tree.MakeDirectory("sub");
    tree.MakeDirectory("Sub2");
    for (const TreeFile& file : TREE_FILES) tree.MakeFile(file.Path, file.Size);
    session.Scan(tree.Root(), true);
}

}  // namespace

TEST(AppListWork, HeadingClicksSortEachColumnBothWaysAndEveryRowKeepsItsFileAndTick) {
    ScratchTree tree;
    MainDialogSession session(tree.Root() + "settings.ini", false);
    ScanTree(tree, session);
    ASSERT_EQ(session.RowCount(), 5);
    for (int32_t row = 0; row < session.RowCount(); row++)
        if (session.CellText(row, 0) == "b.o" || session.CellText(row, 0) == "a.aout") UserTicks(session, row, false);
    std::map<std::string, bool> ticks = TicksByName(session);
    ASSERT_EQ(std::count_if(ticks.begin(), ticks.end(), [](const auto& tick) { return !tick.second; }), 2);
    struct Case {
        int32_t Column;
        const char* Marks;
        std::vector<std::string> Names;
    } cases[] = {
        {0, "^--", {"a.aout", "A.o", "b.o", "c.a", "d.o"}},
        {0, "v--", {"d.o", "c.a", "b.o", "A.o", "a.aout"}},
        {2, "--^", {"a.aout", "A.o", "b.o", "c.a", "d.o"}},
        {2, "--v", {"d.o", "c.a", "b.o", "A.o", "a.aout"}},
        {1, "-^-", {}},  // folders: checked against the system's order below
        {1, "-v-", {}},
    };
    for (const Case& c : cases) {
        ClickHeading(session, c.Column);
        EXPECT_EQ(HeadingMarks(session), c.Marks) << c.Column;
        std::vector<std::string> names;
        for (int32_t row = 0; row < session.RowCount(); row++) {
            names.push_back(session.CellText(row, 0));
            // The row's file is the one its texts show, and its tick is the one it had.
            const ListedFile& file = *FileOfRow(row);
            const std::wstring& literal = file.Name;
            EXPECT_EQ(std::string(literal.begin(), literal.end()), names.back());
            EXPECT_EQ(session.RowTicked(row), ticks[names.back()]) << names.back();
        }
        if (c.Column != 1) {
            EXPECT_EQ(names, c.Names) << c.Column << c.Marks;
        }
        if (c.Column == 1) {
            // Folders in the system's order, case ignored: the root's two files first or last.
            std::vector<std::string> folders;
            for (int32_t row = 0; row < session.RowCount(); row++) folders.push_back(session.CellText(row, 1));
            std::vector<std::string> sorted = folders;
            std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
                return lstrcmpiA(a.c_str(), b.c_str()) < 0;
            });
            if (c.Marks[1] == 'v') std::reverse(sorted.begin(), sorted.end());
            EXPECT_EQ(folders, sorted) << c.Marks;
        }
    }
    // The delete follows the files, not the positions.
    DeleteTickedFiles();
    for (const TreeFile& file : TREE_FILES) {
        std::string name = file.Path;
        name = name.substr(name.find_last_of('\\') + 1);
        EXPECT_EQ(PathExists(tree.Root() + file.Path), !ticks[name]) << file.Path;
    }
}

TEST(AppListWork, ANewScanStartsInTheOrderFoundWithPlainHeadings) {
    ScratchTree tree;
    MainDialogSession session(tree.Root() + "settings.ini", false);
    ScanTree(tree, session);
    std::vector<std::string> found;
    for (int32_t row = 0; row < session.RowCount(); row++) found.push_back(session.CellText(row, 0));
    ClickHeading(session, 2);
    ClickHeading(session, 2);
    EXPECT_EQ(HeadingMarks(session), "--v");
    session.Scan(tree.Root(), true);
    EXPECT_EQ(HeadingMarks(session), "---");
    std::vector<std::string> again;
    for (int32_t row = 0; row < session.RowCount(); row++) again.push_back(session.CellText(row, 0));
    EXPECT_EQ(again, found);
    // The first click after the scan sorts up again.
    ClickHeading(session, 2);
    EXPECT_EQ(HeadingMarks(session), "--^");
}

TEST(AppListWork, TickedTotalsAppearOnlyOnceTheUserChangesATick) {
    ScratchTree tree;
    for (const char* name : {"a.o", "b.o", "c.o", "d.o"}) tree.MakeFile(name, 1000);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    const std::string scanned = " 4 Files found, using 4,000 Bytes";
    EXPECT_EQ(session.SummaryLine(), scanned);
    // Sorting and selecting change no tick: the summary stays.
    ClickHeading(session, 0);
    PressKey(session, 'A', true);
    EXPECT_EQ(session.SummaryLine(), scanned);
    UserTicks(session, 1, false);
    EXPECT_EQ(session.SummaryLine(), scanned + "; 3 ticked, holding 3,000 Bytes");
    UserTicks(session, 1, false);
    UserTicks(session, 2, false);
    EXPECT_EQ(session.SummaryLine(), scanned + "; 2 ticked, holding 2,000 Bytes");
    // A delete that removes every ticked file leaves the scan's summary.
    DeleteTickedFiles();
    EXPECT_EQ(session.RowCount(), 0);
    EXPECT_EQ(session.SummaryLine(), scanned);
    // A new scan reads as the scan leaves it, whatever the user did before.
    session.Scan(tree.Root(), false);
    EXPECT_EQ(session.SummaryLine(), " 2 Files found, using 2,000 Bytes");
}

TEST(AppListWork, MenuCommandsChangeTicksAndSelection) {
    ScratchTree tree;
    for (const char* name : {"a.o", "b.o", "c.o", "d.o"}) tree.MakeFile(name, 10);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 4);
    struct Case {
        const char* TicksBefore;
        std::vector<int32_t> Selected;
        int32_t Command;
        const char* TicksAfter;
        const char* SelectionAfter;
        const char* Totals;
    } cases[] = {
        {"1010", {}, ID_MENU_TICK_ALL, "1111", "0000", "4 ticked, holding 40 Bytes"},
        {"1010", {1}, ID_MENU_UNTICK_ALL, "0000", "0100", "0 ticked, holding 0 Bytes"},
        {"1100", {}, ID_MENU_INVERT_TICKS, "0011", "0000", "2 ticked, holding 20 Bytes"},
        {"0000", {1, 3}, ID_MENU_TICK_SELECTED, "0101", "0101", "2 ticked, holding 20 Bytes"},
        {"1111", {0, 1, 2}, ID_MENU_UNTICK_SELECTED, "0001", "1110", "1 ticked, holding 10 Bytes"},
        {"1001", {2}, ID_MENU_SELECT_ALL, "1001", "1111", nullptr},
    };
    for (const Case& c : cases) {
        for (int32_t row = 0; row < 4; row++) SetRowTicked(session.FileList(), row, c.TicksBefore[row] == '1');
        SelectRows(session, c.Selected, c.Selected.empty() ? -1 : c.Selected[0]);
        std::string before = session.SummaryLine();
        SendMessageW(MainDialog.Window, WM_COMMAND, MAKEWPARAM(c.Command, 0), 0);
        EXPECT_EQ(TickPattern(session), c.TicksAfter) << c.Command;
        EXPECT_EQ(SelectionPattern(session), c.SelectionAfter) << c.Command;
        if (c.Totals != nullptr) {
            EXPECT_EQ(session.SummaryLine(), std::string(" 4 Files found, using 40 Bytes; ") + c.Totals);
        } else {
            EXPECT_EQ(session.SummaryLine(), before) << c.Command;
        }
    }
}

TEST(AppListWork, SpaceTicksTheSelectedRowsAsOneAndCtrlASelectsAll) {
    ScratchTree tree;
    for (const char* name : {"a.o", "b.o", "c.o", "d.o"}) tree.MakeFile(name, 10);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 4);
    struct Case {
        const char* TicksBefore;
        std::vector<int32_t> Selected;
        int32_t Focused;
        const char* TicksAfter;
    } cases[] = {
        {"1111", {0, 2}, 0, "0101"},  // the focused row ticked: every selected row unticked
        {"0111", {0, 2}, 0, "1111"},  // the focused row unticked: every selected row ticked
        {"1010", {1, 2, 3}, 2, "1000"}, {"0000", {3}, 3, "0001"},
        {"1100", {2}, 0, "1100"},  // the focused row is ticked but not selected: it keeps its tick
    };
    for (const Case& c : cases) {
        for (int32_t row = 0; row < 4; row++) SetRowTicked(session.FileList(), row, c.TicksBefore[row] == '1');
        SelectRows(session, c.Selected, c.Focused);
        PressKey(session, VK_SPACE, false);
        EXPECT_EQ(TickPattern(session), c.TicksAfter) << c.TicksBefore << " focused " << c.Focused;
    }
    // A without Ctrl selects nothing; with Ctrl it selects every row.
    SelectRows(session, {1}, 1);
    PressKey(session, 'A', false);
    EXPECT_EQ(SelectionPattern(session), "0100");
    PressKey(session, 'A', true);
    EXPECT_EQ(SelectionPattern(session), "1111");
}

TEST(AppListWork, ContainingFolderIsTheFocusedRowsFolderInItsPlainForm) {
    ScratchTree tree;
    MainDialogSession session(tree.Root() + "settings.ini", false);
    ScanTree(tree, session);
    for (int32_t row = 0; row < session.RowCount(); row++) {
        std::wstring folder = FolderOfRow(row);
        std::string expected = session.CellText(row, 1);
        EXPECT_EQ(std::string(folder.begin(), folder.end()), expected) << row;
    }
    EXPECT_EQ(FolderOfRow(-1), L"");
}

namespace {

// What the context menu showed: each item's text and whether it could be picked ("-" for the separator)
std::vector<std::string> SeenMenuItems;

// Reads the popup menu of this thread once it shows, then closes it without a pick.
void CALLBACK ReadPopupMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = FindWindowA("#32768", nullptr);
    if (popup == nullptr || !IsWindowVisible(popup)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    for (int item = 0; menu != nullptr && item < GetMenuItemCount(menu); item++) {
        char text[64] = "";
        GetMenuStringA(menu, item, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, item, MF_BYPOSITION);
        SeenMenuItems.push_back((state & MF_SEPARATOR) ? "-"
                                                       : std::string(text) + ((state & MF_GRAYED) ? " (off)" : ""));
    }
    KillTimer(nullptr, timer);
    EndMenu();
}

}  // namespace

TEST(AppListWork, RightClickShowsTheMenuWithOpenFolderOnlyForAFocusedRow) {
    ScratchTree tree;
    tree.MakeFile("a.o", 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    const std::vector<std::string> commands = {
        "Tick All", "Untick All", "Invert Ticks", "Tick Selected", "Untick Selected", "Select All", "-"};
    for (int32_t focused : {-1, 0}) {
        SelectRows(session, focused < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{0}, focused);
        SeenMenuItems.clear();
        SetTimer(nullptr, 0, 20, ReadPopupMenu);
        SendMessageW(MainDialog.Window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(session.FileList()),
                     MAKELPARAM(100, 100));
        std::vector<std::string> expected = commands;
        expected.push_back(focused < 0 ? "Open Containing Folder (off)" : "Open Containing Folder");
        EXPECT_EQ(SeenMenuItems, expected) << focused;
    }
}

// The main dialog's commands, sent as real WM_COMMAND messages to the real dialog.
#include "app_test_support.h"
#include "wide_text.h"

namespace {

void SendCommand(int32_t controlId, int32_t notifyCode) {
    HWND control = GetDlgItem(MainDialog.Window, controlId);
    SendMessageA(MainDialog.Window, WM_COMMAND, MAKEWPARAM(controlId, notifyCode), reinterpret_cast<LPARAM>(control));
}

void SetTicked(const MainDialogSession& session, int32_t row, bool ticked) {
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = ticked ? 0x2000 : 0x1000;
    SendMessageA(session.FileList(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int32_t RowOf(const MainDialogSession& session, const std::string& name) {
    for (int32_t row = 0; row < session.RowCount(); row++)
        if (session.CellText(row, 0) == name) return row;
    return -1;
}

}  // namespace

TEST(AppDialog, StartShowsEmptyListWithColumnsAndGreeting) {
    ScratchTree tree;
    // Each test builds its own scratch tree and opens the dialog through a session on that tree's
    // settings file. No Scan has run yet, so the list, the summary and the globals below show the
    // state before any search.
    MainDialogSession session(tree.Root() + "settings.ini", false);
    ASSERT_NE(MainDialog.Window, nullptr);
    char title[64] = {};
    GetWindowTextA(MainDialog.Window, title, sizeof title);
    EXPECT_STREQ(title, "Vara Zurured");
    EXPECT_EQ(session.RowCount(), 0);
    // All three columns start at 100 before any rows are listed.
    for (int32_t column = 0; column < 3; column++) EXPECT_EQ(session.ColumnWidth(column), 100);
    DWORD extended = static_cast<DWORD>(SendMessageA(session.FileList(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    // Only the bits of the 0x25 mask are checked: each must be set, and any other extended style
    // may be set too.
    EXPECT_EQ(extended & 0x25, 0x25u);
    EXPECT_EQ(session.SummaryLine(), "Give me Files !");
    EXPECT_EQ(session.HistorySelection(), 0);
    // Before a scan, LastRowIndex is -1 and TotalBytes is 0, the values the delete and summary
    // tests later see change.
    EXPECT_EQ(LastRowIndex, -1);
    EXPECT_EQ(TotalBytes, 0);
}

TEST(AppDialog, SetRowTickedAndIsRowTickedAgreeWithTheControl) {
    ScratchTree tree;
    tree.MakeFile("a.o", 1);
    tree.MakeFile("b.o", 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 2);
    struct Case {
        int32_t Row;
        int32_t Ticked;
        bool Expected;
    } cases[] = {{0, 0, false}, {1, 1, true}, {0, 7, true}, {1, 0, false}, {0, -1, true}};
    for (const Case& c : cases) {
        // SetRowTicked returns 0 in every case shown here, including a missing list at the end.
        EXPECT_EQ(SetRowTicked(session.FileList(), c.Row, c.Ticked), 0);
        EXPECT_EQ(session.RowTicked(c.Row), c.Expected);
        EXPECT_EQ(IsRowTicked(session.FileList(), c.Row), c.Expected ? 1 : 0);
        const ListedFile* identity = nullptr;
        // With the out-parameter, IsRowTicked also reports which FoundFiles entry the row was
        // listed for.
        EXPECT_EQ(IsRowTicked(session.FileList(), c.Row, &identity), c.Expected ? 1 : 0);
        // A ticked row gives the file it was listed for; an unticked one gives none.
        EXPECT_EQ(identity, c.Expected ? &FoundFiles[c.Row] : nullptr);
    }
    // Row -1 stands for every row; a missing row or list is never ticked.
    for (int32_t ticked : {0, 1}) {
        // A row of -1 sets both rows at once, first all unticked and then all ticked.
        SetRowTicked(session.FileList(), -1, ticked);
        for (int32_t row : {0, 1}) EXPECT_EQ(IsRowTicked(session.FileList(), row), ticked);
    }
    // Row 2 is past the last of the two rows.
    EXPECT_EQ(IsRowTicked(session.FileList(), 2), 0);
    EXPECT_EQ(IsRowTicked(nullptr, 0), 0);
    EXPECT_EQ(SetRowTicked(nullptr, 0, 1), 0);
}

TEST(AppDialog, DeleteRemovesExactlyTheTickedFilesAndKeepsSummary) {
    ScratchTree tree;
    const char* names[] = {"a.o", "b.o", "c.o", "d.o", "e.o"};
    for (const char* name : names) tree.MakeFile(name, 100);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(session.RowCount(), 5);
    // Unticking a, c and e leaves only b and d ticked, assuming the scan ticked every row.
    for (const char* name : {"a.o", "c.o", "e.o"}) SetTicked(session, RowOf(session, name), false);
    // The click runs the dialog's delete the same way a press of the Delete button would.
    SendCommand(ID_DELETE, BN_CLICKED);
    // The list is emptied even though three of the files are still on disk.
    EXPECT_EQ(session.RowCount(), 0);
    // The summary still shows what the scan found: 5 files of 100 bytes each, 500 in all.
    EXPECT_EQ(session.SummaryLine(), " 5 Files found, using 500 Bytes");
    // LastRowIndex stays at 4, the last index of the five scanned rows.
    EXPECT_EQ(LastRowIndex, 4);
    struct Case {
        const char* Name;
        bool Remains;
    } cases[] = {{"a.o", true}, {"b.o", false}, {"c.o", true}, {"d.o", false}, {"e.o", true}};
    for (const Case& c : cases) EXPECT_EQ(PathExists(tree.Root() + c.Name), c.Remains) << c.Name;
    // A fresh scan lists only the three unticked files that remain.
    session.Scan(tree.Root(), false);
    EXPECT_EQ(session.RowCount(), 3);
}

TEST(AppDialog, DeleteRemovesEveryTickedFileWhateverItsPathLength) {
    ScratchTree tree;
    // Directory and name together pass the 254 characters of a text variable and the platform's 260 of a plain
    // path: each ticked file still goes, and a file a cut path would have named stays.
    size_t directoryLength = 247;
    std::string name(directoryLength - tree.Root().size() - 1, 'd');
    std::string directory = tree.MakeDirectory(name);
    ASSERT_EQ(directory.size(), directoryLength);
    struct Case {
        const char* Name;
        bool Ticked;
        bool Remains;
    } cases[] = {
        {"ab.o", false, true},             // 251 characters, not ticked
        {"ab.o.o", true, false},           // 253
        {"ab.o.aout", true, false},        // 256: past a text variable
        {"ab.o.a", false, true},           // the file a path cut to 254 characters would have named
        {"abcdefghijklm.o", true, false},  // 262: past the plain path limit
        {"abcdefghijklmnopqrstu.aout", true, false},
    };
    for (const Case& c : cases) tree.MakeFile(directory + c.Name, 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    // Only the deep directory is scanned, without sub-directories, so the six files are the only
    // rows.
    session.Scan(directory, false);
    ASSERT_EQ(session.RowCount(), 6);
    for (const Case& c : cases) SetTicked(session, RowOf(session, c.Name), c.Ticked);
    // The delete is called directly here, not through the button command.
    DeleteTickedFiles();
    EXPECT_EQ(session.RowCount(), 0);
    for (const Case& c : cases) EXPECT_EQ(PathExists(directory + c.Name), c.Remains) << c.Name;
}

TEST(AppDialog, OptionClicksFlipAndRescan) {
    ScratchTree tree;
    tree.MakeFile("top.o", 1);
    tree.MakeDirectory("sub");
    tree.MakeFile("sub\\deep.o", 1);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    // No Scan has run, so the rescan that each click triggers searches this directory.
    AssignString(CurrentDirectory, tree.Root().c_str());
    struct Step {
        bool Checked;
        int32_t Rows;
    } steps[] = {{true, 2}, {false, 1}, {true, 2}};
    for (const Step& step : steps) {
        SendCommand(ID_SUBDIRS, BN_CLICKED);
        EXPECT_EQ(session.OptionChecked(), step.Checked);
        EXPECT_EQ(SearchSubdirectories, step.Checked ? 1 : 0);
        EXPECT_EQ(session.RowCount(), step.Rows);
    }
}

TEST(AppDialog, HistorySelectionChangesCurrentDirectoryOnly) {
    ScratchTree tree;
    std::string first = tree.MakeDirectory("first");
    std::string second = tree.MakeDirectory("second");
    tree.MakeFile(first + "one.o", 1);
    tree.MakeFile(second + "two.o", 1);
    tree.MakeFile(second + "three.o", 1);
    std::string settings = tree.Root() + "settings.ini";
    // The settings file holds a first line of 0 followed by two directories. The session loads
    // them because its second argument is true.
    WriteWholeFile(settings, "0\r\n" + first + "\r\n" + second + "\r\n");
    MainDialogSession session(settings, true);
    // The history lists the directories in the reverse of their file order. Its top entry becomes
    // the current directory.
    ASSERT_EQ(session.HistoryEntries(), (std::vector<std::string>{second, first}));
    EXPECT_EQ(std::string(CurrentDirectory), second);
    // CB_SETCURSEL sends no notification of its own, so each notification is sent by hand after
    // it.
    SendDlgItemMessageA(MainDialog.Window, ID_HISTORY, CB_SETCURSEL, 1, 0);
    // Any other notification of the combo box is not a selection.
    SendCommand(ID_HISTORY, CBN_DROPDOWN);
    EXPECT_EQ(std::string(CurrentDirectory), second);
    // Only CBN_SELCHANGE switches to the first directory. The rescan there finds just one.o, and
    // the history order stays as it was.
    SendCommand(ID_HISTORY, CBN_SELCHANGE);
    EXPECT_EQ(std::string(CurrentDirectory), first);
    EXPECT_EQ(session.RowCount(), 1);
    EXPECT_EQ(session.HistoryEntries(), (std::vector<std::string>{second, first}));
}

TEST(AppDialog, BackgroundBrushHasDialogColour) {
    ScratchTree tree;
    MainDialogSession session(tree.Root() + "settings.ini", false);
    HDC context = GetDC(MainDialog.Window);
    // The brush is whatever the dialog procedure returns for WM_CTLCOLORDLG.
    HBRUSH brush =
        reinterpret_cast<HBRUSH>(SendMessageA(MainDialog.Window, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context),
                                              reinterpret_cast<LPARAM>(MainDialog.Window)));
    ReleaseDC(MainDialog.Window, context);
    ASSERT_NE(brush, nullptr);
    LOGBRUSH look = {};
    // GetObjectA fills the LOGBRUSH from the brush and returns 0 on failure.
    ASSERT_NE(GetObjectA(brush, sizeof look, &look), 0);
    EXPECT_EQ(look.lbColor, DIALOG_BACKGROUND_COLOR);
}

// Columns that fit stand as fitted; when the fitted Directory column would push File Size past the list's right
// edge, it gives way so that the sizes stay in view, right-aligned.
TEST(AppDialog, TheSizeColumnStaysInViewAndRightAligned) {
    ScratchTree tree;
    tree.MakeFile("a.o", 1234);
    std::string deep = "";
    // Six levels of 30 letters plus a backslash each add 186 characters below the root, wider than
    // the list.
    for (int level = 0; level < 6; level++) {
        deep += std::string(30, static_cast<char>('p' + level)) + "\\";
        tree.MakeDirectory(deep);
    }
    tree.MakeFile(deep + "b.o", 5);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    // The first pass scans only the root and lists a.o. The second takes in the deep tree too,
    // giving two rows.
    for (bool wholeTree : {false, true}) {
        SCOPED_TRACE(wholeTree ? "a folder wider than the list" : "columns that fit");
        session.Scan(tree.Root(), wholeTree);
        ASSERT_EQ(wholeTree ? 2 : 1, session.RowCount());
        int32_t scanned[FILE_LIST_COLUMNS];
        for (int32_t column = 0; column < FILE_LIST_COLUMNS; column++) scanned[column] = session.ColumnWidth(column);
        RECT rows = {};
        GetClientRect(session.FileList(), &rows);
        // The three widths added together must end inside the list's client area.
        EXPECT_LE(scanned[0] + scanned[1] + scanned[2], rows.right) << "File Size ends inside the list";
        ExpectFittedColumns(session);
        // The deep folder's text is wider than the list: there the Directory column gave way.
        if (wholeTree) {
            // The Directory width read after the scan is smaller than the width ColumnWidth
            // reports after ExpectFittedColumns.
            EXPECT_LT(scanned[1], session.ColumnWidth(1));
        }
    }
    LVCOLUMNW format = {};
    format.mask = LVCF_FMT;
    // Only the format is asked for. The message returns zero if it fails.
    ASSERT_TRUE(SendMessageW(session.FileList(), LVM_GETCOLUMNW, 2, reinterpret_cast<LPARAM>(&format)));
    // Only the justification bits of the format are compared.
    EXPECT_EQ(LVCFMT_RIGHT, format.fmt & LVCFMT_JUSTIFYMASK);
}

// Where a narrow column cuts a row's texts, the list's tip shows the whole name and folder.
TEST(AppDialog, ARowsTipShowsItsWholeNameAndFolder) {
    ScratchTree tree;
    tree.MakeFile("only.o", 3);
    MainDialogSession session(tree.Root() + "settings.ini", false);
    session.Scan(tree.Root(), false);
    ASSERT_EQ(1, session.RowCount());
    // A row's tip is the file name, a line break, then the row's Directory cell text, compared as
    // wide text.
    EXPECT_EQ(Widen("only.o\r\n" + session.CellText(0, 1)), RowTipText(0));
    // Rows outside the list, here 1 and -1, give an empty tip.
    EXPECT_EQ(L"", RowTipText(1));
    EXPECT_EQ(L"", RowTipText(-1));
}

// The program's start, its dialog as the user first sees it, the settings it reads, and its end.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "prepared_files.h"
#include "window_checks.h"

namespace {

constexpr char PLACEHOLDER[] = "No Directory selected";
// The summary line before any scan; both the start checks and the layout test compare against it.
constexpr char FRESH_SUMMARY[] = "Give me Files !";

// Checks the dialog as a start leaves it: the history and its selection, the option, the fresh summary line and
// the empty list.
void ExpectDialogAtStart(const RunningProgram& program, const std::vector<std::string>& history, int selected,
                         bool checked) {
    EXPECT_EQ(history, HistoryEntries(program));
    // SelectedHistoryIndex gives -1 when nothing is selected, which is what the flag-only case
    // expects for an empty history.
    EXPECT_EQ(selected, SelectedHistoryIndex(program));
    EXPECT_EQ(checked, OptionChecked(program));
    EXPECT_EQ(FRESH_SUMMARY, SummaryText(program)) << "no scan runs at start";
    EXPECT_TRUE(ReadFileList(program).empty());
}

struct SettingsCase {
    const char* Name;
    // Raw bytes written before the start, so line ends and a missing final line end can be tested.
    std::string FileContent;
    std::vector<std::string> History;  // top first
    // Index of the selected history entry, or -1 when the history is empty.
    int Selected;
    bool Checked;
    // The whole file expected after a quiet close: lines rewritten with CR LF ends and the flag as
    // 0 or 1.
    std::string SavedContent;
};

// The settings files a start may meet: the history and option the dialog shows from each, and what it writes
// back at close.
std::vector<SettingsCase> SettingsFileCases() {
    // 300 characters is longer than the 254 kept, so the case shows the cut: history and saved
    // file both hold the first 254.
    const std::string longLine(300, 'x');
    // The history lists the file's directory lines in reverse, so the last line sits at the top
    // and index 0 is selected whenever there is any entry; for example a, b, c in the file show as
    // c, b, a. A flag such as "yes" reads as off and is saved as 0.
    return {
        {"three directories, option on",
         SettingsLines({"1", "C:\\a\\", "C:\\b\\", "C:\\c\\"}),
         {"C:\\c\\", "C:\\b\\", "C:\\a\\"},
         0,
         true,
         SettingsLines({"1", "C:\\a\\", "C:\\b\\", "C:\\c\\"})},
        {"only the flag 0", SettingsLines({"0"}), {}, -1, false, SettingsLines({"0"})},
        {"one directory, option off",
         SettingsLines({"0", "D:\\work\\"}),
         {"D:\\work\\"},
         0,
         false,
         SettingsLines({"0", "D:\\work\\"})},
        {"lines ended by LF or CR alone",
         "1\nC:\\a\\\rC:\\b\\\n",
         {"C:\\b\\", "C:\\a\\"},
         0,
         true,
         SettingsLines({"1", "C:\\a\\", "C:\\b\\"})},
        {"last line without a line end",
         "0\r\nC:\\a\\\r\nC:\\b\\",
         {"C:\\b\\", "C:\\a\\"},
         0,
         false,
         SettingsLines({"0", "C:\\a\\", "C:\\b\\"})},
        {"a blank line is an empty entry",
         SettingsLines({"1", "", "C:\\x\\"}),
         {"C:\\x\\", ""},
         0,
         true,
         SettingsLines({"1", "", "C:\\x\\"})},
        {"a flag that is not a number is off",
         SettingsLines({"yes", "C:\\x\\"}),
         {"C:\\x\\"},
         0,
         false,
         SettingsLines({"0", "C:\\x\\"})},
        {"entries that differ in case stay apart",
         SettingsLines({"0", "C:\\Dir\\", "C:\\dir\\"}),
         {"C:\\dir\\", "C:\\Dir\\"},
         0,
         false,
         SettingsLines({"0", "C:\\Dir\\", "C:\\dir\\"})},
        {"a long line is cut to 254 characters",
         SettingsLines({"1", longLine}),
         {longLine.substr(0, 254)},
         0,
         true,
         SettingsLines({"1", longLine.substr(0, 254)})},
    };
}

}  // namespace

// No settings file exists: the start writes flag 1 with the placeholder, yet the option shows
// unchecked, so the close writes 0 with the same history.
TEST(ProgramStart, FirstRunCreatesSettingsAndShowsAnEmptyList) {
    ScratchTree folder;
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    std::vector<SeenMessageBox> boxes;

    ASSERT_NO_FATAL_FAILURE(
        ExpectSettingsFile(folder, SettingsLines({"1", PLACEHOLDER}), "the settings file is created at start"));

    ExpectDialogAtStart(program, {PLACEHOLDER}, 0, false);
    const char* titles[] = {"File", "Directory", "File Size"};
    // The three columns must have these titles in this order, each 100 pixels wide.
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(titles[column], ColumnTitle(program, column)) << "column " << column;
        EXPECT_EQ(100, ColumnWidth(program, column)) << "column " << column;
    }
    // Only the three wanted bits are masked out, so other extended styles the list view has do not
    // break the check.
    DWORD listStyle = static_cast<DWORD>(SendWithin(program.Control(ID_FILELIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              listStyle & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));

    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(CloseQuietly(program, boxes));
    ExpectSettingsFile(folder, SettingsLines({"0", PLACEHOLDER}), "the option was off, the history unchanged");
}

TEST(ProgramStart, DialogLayoutAndFrame) {
    struct ExpectedControl {
        int Id;
        const char* ClassName;
        const char* Text;  // nullptr: not checked (a combo box shows its selected entry)
        RECT Bounds;       // in the dialog's client area; a bottom of -1 means the height is not checked
    };
    // Bounds are in client pixels of an 800 by 600 client area; the combo box leaves its bottom
    // unchecked.
    const ExpectedControl controls[] = {
        {ID_FILELIST, "SysListView32", "", {2, 2, 796, 430}},
        {ID_HISTORY, "ComboBox", nullptr, {100, 448, 700, -1}},
        {ID_SUBDIRS, "Button", "Search Sub-directories", {100, 484, 300, 506}},
        {ID_BROWSE, "Button", "Browse for Files", {100, 520, 250, 542}},
        {ID_DELETE, "Button", "Delete Ticked Files", {550, 520, 700, 542}},
        {ID_SUMMARY, "Edit", FRESH_SUMMARY, {100, 560, 700, 582}},
    };
    // Pixels pass through dialog units and back, which may move an edge by a pixel or two.
    constexpr int TOLERANCE = 3;

    ScratchTree folder;
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndWaitForDialog(program, folder, boxes));

    HWND dialog = program.Dialog();
    EXPECT_EQ("Vara Zurured", WindowText(dialog));
    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    EXPECT_EQ(WS_CAPTION, style & WS_CAPTION);
    EXPECT_EQ(WS_SYSMENU, style & WS_SYSMENU);
    EXPECT_EQ(0, style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) << "the dialog is not resizable";
    // Client size is checked within TOLERANCE, since the dialog is laid out in dialog units.
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_NEAR(800, client.right, TOLERANCE);
    EXPECT_NEAR(600, client.bottom, TOLERANCE);

    // Centred on the work area.
    const RECT workArea = WorkArea();
    RECT frame{};
    GetWindowRect(dialog, &frame);
    // Midpoints are compared with 2 pixels of slack for integer halving; for example a work area
    // from 0 to 1920 and a frame from 560 to 1360 both have midpoint 960.
    EXPECT_NEAR((workArea.left + workArea.right) / 2, (frame.left + frame.right) / 2, 2);
    EXPECT_NEAR((workArea.top + workArea.bottom) / 2, (frame.top + frame.bottom) / 2, 2);

    for (const ExpectedControl& expected : controls) {
        SCOPED_TRACE("control id " + std::to_string(expected.Id));
        HWND control = program.Control(expected.Id);
        ASSERT_NE(nullptr, control);
        // Class names are compared without regard to case.
        EXPECT_EQ(0, lstrcmpiA(expected.ClassName, ClassNameOf(control).c_str())) << ClassNameOf(control);
        if (expected.Text != nullptr) {
            EXPECT_EQ(expected.Text, WindowText(control));
        }
        EXPECT_TRUE(IsWindowVisible(control));
        const RECT bounds = WindowRectIn(control, dialog);
        EXPECT_NEAR(expected.Bounds.left, bounds.left, TOLERANCE);
        EXPECT_NEAR(expected.Bounds.top, bounds.top, TOLERANCE);
        EXPECT_NEAR(expected.Bounds.right, bounds.right, TOLERANCE);
        if (expected.Bounds.bottom >= 0) {
            EXPECT_NEAR(expected.Bounds.bottom, bounds.bottom, TOLERANCE);
        }
    }
    EXPECT_NE(0, GetWindowLongA(program.Control(ID_SUMMARY), GWL_STYLE) & ES_READONLY) << "the summary is read-only";
    // BS_TYPEMASK isolates the button type: the sub-directory option must be an auto radio button,
    // not a check box.
    EXPECT_EQ(BS_AUTORADIOBUTTON, GetWindowLongA(program.Control(ID_SUBDIRS), GWL_STYLE) & BS_TYPEMASK);
    // Neither push button may carry the default push button style.
    for (int buttonId : {ID_BROWSE, ID_DELETE}) {
        EXPECT_NE(BS_DEFPUSHBUTTON, GetWindowLongA(program.Control(buttonId), GWL_STYLE) & BS_TYPEMASK)
            << "button " << buttonId << " is not a default button";
    }
}

// Each case starts from a fresh folder; an ASSERT failure inside the loop ends the test, so later
// cases are then not run.
TEST(ProgramStart, SettingsFillHistoryAndOptionAndAreWrittenBackUnchanged) {
    for (const SettingsCase& settingsCase : SettingsFileCases()) {
        SCOPED_TRACE(settingsCase.Name);
        ScratchTree folder;
        ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), settingsCase.FileContent));
        RunningProgram program;
        ASSERT_TRUE(StartQuietly(program, folder));
        std::vector<SeenMessageBox> boxes;
        ExpectDialogAtStart(program, settingsCase.History, settingsCase.Selected, settingsCase.Checked);

        ASSERT_NO_FATAL_FAILURE(CloseQuietly(program, boxes));
        ASSERT_NO_FATAL_FAILURE(ExpectSettingsFile(folder, settingsCase.SavedContent));
    }
}

// Seven directory lines are given; the test bounds the history to between one and five entries
// without saying which ones are kept.
TEST(ProgramStart, HistoryNeverHoldsMoreThanFiveEntries) {
    ScratchTree folder;
    ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), SettingsLines({"0", "C:\\1\\", "C:\\2\\", "C:\\3\\", "C:\\4\\",
                                                                    "C:\\5\\", "C:\\6\\", "C:\\7\\"})));
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    std::vector<SeenMessageBox> boxes;
    std::vector<std::string> history = HistoryEntries(program);
    EXPECT_GE(5u, history.size());
    EXPECT_FALSE(history.empty());
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_EQ(0u, exitCode);
    std::string saved;
    ASSERT_TRUE(ReadWholeFile(SettingsPath(folder), saved));
    // Counts CR LF pairs and resumes the search after each pair, so pairs are never counted twice;
    // the file may hold at most six: the flag and five directories.
    size_t lines = 0;
    for (size_t position = saved.find("\r\n"); position != std::string::npos;
         position = saved.find("\r\n", position + 2)) {
        ++lines;
    }
    EXPECT_GE(6u, lines) << "the flag and at most five directories are written:\n" << saved;
}

TEST(ProgramEnd, EveryCloseRequestSavesSettingsAndExitsWithZero) {
    struct CloseCase {
        const char* Name;
        CloseRequest How;
    };
    const CloseCase cases[] = {
        {"close message", CloseRequest::CloseMessage},
        {"system menu close", CloseRequest::SystemMenuClose},
    };
    for (const CloseCase& closeCase : cases) {
        SCOPED_TRACE(closeCase.Name);
        ScratchTree folder;
        ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), SettingsLines({"1", "C:\\a\\"})));
        RunningProgram program;
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(StartAndWaitForDialog(program, folder, boxes));
        // The file is rewritten at close: change it behind the program's back to see that.
        ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), "stale"));
        DWORD exitCode = 1;
        ASSERT_TRUE(program.Close(closeCase.How, boxes, exitCode));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(0u, exitCode);
        // The file must hold the history and option from the start again, not "stale", so the
        // close wrote it anew.
        ASSERT_NO_FATAL_FAILURE(ExpectSettingsFile(folder, SettingsLines({"1", "C:\\a\\"})));
    }
}

TEST(ProgramStart, HugeSettingsFilesKeepTheirLastFiveLines) {
    // Ten million bare carriage returns are ten million empty lines: the dialog still opens, with the last five.
    struct HugeCase {
        const char* Name;
        std::string Content;
        std::vector<std::string> Expected;  // top first
    };
    // Each bare CR ends one empty line, so after the flag line come ten million empty entries and
    // then the directory; the last five lines are the directory on top and four empty ones.
    const std::string manyEmptyLines(10 * 1000 * 1000, '\r');
    const std::string longLine(100 * 1000, 'y');
    const HugeCase cases[] = {
        {"ten million empty lines, then one directory",
         "1\r\n" + manyEmptyLines + "C:\\last\\\r\n",
         {"C:\\last\\", "", "", "", ""}},
        {"lines across block boundaries, a very long one cut",
         "0\n" + longLine + "\r\nC:\\1\\\nC:\\2\\\r" + std::string(70000, 'z') + "\nC:\\3\\",
         {"C:\\3\\", std::string(254, 'z'), "C:\\2\\", "C:\\1\\", longLine.substr(0, 254)}},
    };
    for (const HugeCase& hugeCase : cases) {
        SCOPED_TRACE(hugeCase.Name);
        ScratchTree folder;
        ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), hugeCase.Content));
        RunningProgram program;
        ASSERT_TRUE(StartQuietly(program, folder));
        std::vector<SeenMessageBox> boxes;
        EXPECT_EQ(hugeCase.Expected, HistoryEntries(program));
        DWORD exitCode = 1;
        // Only a successful close is required here; the messages and exit code are not checked.
        ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    }
}

// The browse command with the system's real folder browser: choosing a folder, and cancelling.
#include <gtest/gtest.h>

#include <windows.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "folder_browser_driver.h"
#include "prepared_files.h"

namespace {

const std::vector<TreeEntry> FILES = {
    {"one.o", 100, true, "      100"}, {"two.a", 2000, true, "     2,000"},        {"three.c", 3, false, ""},
    {"inner\\", 0, false, ""},         {"inner\\four.aout", 4, true, "        4"},
};

std::string WithoutTrailingBackslash(const std::string& path) {
    return (!path.empty() && path.back() == '\\') ? path.substr(0, path.size() - 1) : path;
}

// Clicks the browse button; the click returns only when the folder browser has closed.
class BrowseClick {
public:
    explicit BrowseClick(RunningProgram& program)
        : send_(program.Dialog(), WM_COMMAND, MAKEWPARAM(ID_BROWSE, BN_CLICKED),
                reinterpret_cast<LPARAM>(program.Control(ID_BROWSE))) {}
    PendingSend& Send() { return send_; }

private:
    PendingSend send_;
};

// A history of the browse cases with "*" read as the folder that is browsed and "?" as its path in upper case.
std::vector<std::string> ResolveHistory(const std::vector<std::string>& entries, const std::string& chosen) {
    std::string upperCased = chosen;
    CharUpperA(&upperCased[0]);
    std::vector<std::string> resolved;
    for (const std::string& entry : entries)
        resolved.push_back(entry == "*" ? chosen : entry == "?" ? upperCased : entry);
    return resolved;
}

// Checks the folder browser as it opens: no help button, the program's title line, and the program's own folder
// selected, with the caption showing its path. Wine sometimes stops that first selection at an ancestor of the
// folder.
void CheckOpeningBrowser(const RunningProgram& program, HWND browser, const std::string& programFolder) {
    EXPECT_EQ(0, GetWindowLongA(browser, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) << "the browser has no help button";
    EXPECT_NE(nullptr, FindWindowExA(browser, nullptr, "Static", "Select Directory..."));
    const std::string openingCaption = WindowText(browser);
    EXPECT_TRUE(openingCaption == programFolder || programFolder.rfind(openingCaption + "\\", 0) == 0)
        << openingCaption;
    const std::string openingItem = SelectedFolderItemText(program, browser);
    ASSERT_LT(openingItem.size(), openingCaption.size());
    EXPECT_EQ("\\" + openingItem, openingCaption.substr(openingCaption.size() - openingItem.size() - 1))
        << "the caption ends with the selected folder's name";
}

// Clicks the browse button, checks the browser as it opens, walks its tree down to the folder and presses OK, as
// a user would; returns when the click has returned.
void ChooseInFolderBrowser(RunningProgram& program, const std::string& programFolder, const std::string& chosen,
                           std::vector<SeenMessageBox>& boxes) {
    BrowseClick click(program);
    HWND browser = WaitForFolderBrowser(program.ProcessId(), 15000);
    ASSERT_NE(nullptr, browser);
    ASSERT_NO_FATAL_FAILURE(CheckOpeningBrowser(program, browser, programFolder));
    ASSERT_TRUE(SelectFolderPath(program, browser, WithoutTrailingBackslash(chosen)));
    EXPECT_EQ(WithoutTrailingBackslash(chosen), WindowText(browser)) << "the caption shows the selected path";
    ASSERT_TRUE(PressDialogButton(browser, IDOK));
    ASSERT_TRUE(program.AnswerBoxesUntilDone(click.Send(), boxes));
}

}  // namespace

TEST(FolderBrowser, ChosenFolderGoesOnTopOfTheHistoryAndIsScanned) {
    struct BrowseCase {
        const char* Name;
        bool FirstRun;
        std::vector<std::string> HistoryBefore;  // top first; "*" stands for the folder that is browsed
        std::vector<std::string> HistoryAfter;
    };
    const BrowseCase cases[] = {
        {"first run: the placeholder leaves the history", true, {}, {"*"}},
        {"an entry already in the history moves to the top",
         false,
         {"C:\\c\\", "*", "C:\\a\\"},
         {"*", "C:\\c\\", "C:\\a\\"}},
        {"a sixth directory pushes the oldest out",
         false,
         {"C:\\5\\", "C:\\4\\", "C:\\3\\", "C:\\2\\", "C:\\1\\"},
         {"*", "C:\\5\\", "C:\\4\\", "C:\\3\\", "C:\\2\\"}},
        {"the same path in another letter case is another entry", false, {"C:\\b\\", "?"}, {"*", "C:\\b\\", "?"}},
    };
    for (const BrowseCase& browseCase : cases) {
        SCOPED_TRACE(browseCase.Name);
        ScratchTree folder;
        const std::string chosen = folder.Root() + "chosen\\";
        ASSERT_TRUE(BuildTree(chosen, FILES));
        const std::vector<std::string> historyAfter = ResolveHistory(browseCase.HistoryAfter, chosen);
        if (!browseCase.FirstRun) {
            ASSERT_TRUE(WriteHistory(folder, false, ResolveHistory(browseCase.HistoryBefore, chosen)));
        }
        RunningProgram program;
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(StartAndWaitForDialog(program, folder, boxes));

        ASSERT_NO_FATAL_FAILURE(ChooseInFolderBrowser(program, WithoutTrailingBackslash(folder.Root()), chosen, boxes));
        EXPECT_TRUE(boxes.empty());

        EXPECT_EQ(historyAfter, HistoryEntries(program));
        EXPECT_EQ(0, SelectedHistoryIndex(program));
        std::vector<std::string> unknown;
        EXPECT_EQ(ExpectedRows(chosen, FILES, false, unknown), ReadFileList(program));
        EXPECT_EQ(" 2 Files found, using 2,100 Bytes", SummaryText(program));
        ASSERT_NO_FATAL_FAILURE(CloseQuietly(program, boxes));
        ASSERT_NO_FATAL_FAILURE(ExpectSettingsFile(folder, SettingsContent(false, historyAfter)));
    }
}

TEST(FolderBrowser, CancelLeavesListHistoryAndDirectoryAsTheyWere) {
    ScratchTree folder;
    const std::string data = folder.Root() + "data\\";
    const std::string elsewhere = folder.Root() + "elsewhere\\";
    ASSERT_TRUE(BuildTree(data, FILES));
    ASSERT_TRUE(BuildTree(elsewhere, {{"other.o", 9, true, "        9"}}));
    ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), SettingsLines({"0", "C:\\old\\", data})));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    std::vector<std::string> unknown;
    const std::vector<FileListRow> rows = ExpectedRows(data, FILES, false, unknown);
    ASSERT_EQ(rows, ReadFileList(program));
    const std::string summary = SummaryText(program);
    const std::vector<std::string> history = HistoryEntries(program);

    BrowseClick click(program);
    HWND browser = WaitForFolderBrowser(program.ProcessId(), 15000);
    ASSERT_NE(nullptr, browser);
    // The browser has no owner, so the dialog keeps handling commands while it is open.
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
    EXPECT_EQ(rows, ReadFileList(program));
    EXPECT_FALSE(click.Send().IsDone());
    ASSERT_TRUE(SelectFolderPath(program, browser, WithoutTrailingBackslash(elsewhere)));
    ASSERT_TRUE(PressDialogButton(browser, IDCANCEL));
    ASSERT_TRUE(program.AnswerBoxesUntilDone(click.Send(), boxes));
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(history, HistoryEntries(program));
    EXPECT_EQ(0, SelectedHistoryIndex(program));
    EXPECT_EQ(rows, ReadFileList(program));
    EXPECT_EQ(summary, SummaryText(program));
    // The current directory is still the one picked before: the next scan reads it again, now the whole tree.
    ASSERT_TRUE(ClickButton(program, ID_SUBDIRS, boxes));
    EXPECT_EQ(ExpectedRows(data, FILES, true, unknown), ReadFileList(program));

    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_EQ(0u, exitCode);
    ASSERT_NO_FATAL_FAILURE(ExpectSettingsFile(folder, SettingsLines({"1", "C:\\old\\", data})));
}

// Notifications that are no command of the main dialog: the list, the history and the summary stay as they were.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "folder_browser_driver.h"
#include "prepared_files.h"

TEST(DialogNotifications, NotificationsThatAreNoCommandChangeNothing) {
    ScratchTree folder;
    const std::string work = folder.Root() + "work\\";
    const std::vector<TreeEntry> files = {{"a.o", 1, true, "        1"}, {"b.a", 2, true, "        2"}};
    ASSERT_TRUE(BuildTree(work, files));
    // The history gets two entries beside the work folder's scan, so a notification that moved the
    // history selection would show in the selected index checked below.
    ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), SettingsLines({"0", "C:\\other\\", work})));
    RunningProgram program;
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(StartAndScanTopEntry(program, folder, boxes));
    const std::vector<FileListRow> rows = ReadFileList(program);
    ASSERT_EQ(2u, rows.size());
    const std::string summary = SummaryText(program);
    // Rows, summary and history are captured before late.o exists, and every notification is
    // checked against these; the late file makes any hidden rescan visible as a third row.
    const std::vector<std::string> history = HistoryEntries(program);
    // A file that any new scan would list.
    ASSERT_TRUE(WriteFileOfSize(work + "late.o", 3));

    // Command sends a WM_COMMAND directly; the two list actions change the list control from
    // outside, so the dialog receives the list's own notifications instead.
    enum class Action { Command, SelectRow, UntickAndTickRow };
    struct Notification {
        const char* Name;
        Action What;
        int ControlId;
        // Notification code placed in the high word of wParam; unused by the list actions.
        WORD Code;
    };
    const Notification notifications[] = {
        {"summary field changed", Action::Command, ID_SUMMARY, EN_CHANGE},
        {"summary field focused", Action::Command, ID_SUMMARY, EN_SETFOCUS},
        {"history list dropped down", Action::Command, ID_HISTORY, CBN_DROPDOWN},
        {"history list closed up", Action::Command, ID_HISTORY, CBN_CLOSEUP},
        {"history box focused", Action::Command, ID_HISTORY, CBN_SETFOCUS},
        {"a control id the dialog does not have", Action::Command, 9, BN_CLICKED},
        {"a row selected in the file list", Action::SelectRow, ID_FILELIST, 0},
        {"a row unticked and ticked again", Action::UntickAndTickRow, ID_FILELIST, 0},
    };
    // All notifications run against one program, so an effect of an earlier one would also fail
    // the checks of every later one.
    for (const Notification& notification : notifications) {
        SCOPED_TRACE(notification.Name);
        if (notification.What == Action::Command) {
            HWND control = program.Control(notification.ControlId);
            // lParam carries the control's handle, as a real notification would; for id 9
            // GetDlgItem finds no control and the handle is null.
            ASSERT_TRUE(program.Command(WM_COMMAND, MAKEWPARAM(notification.ControlId, notification.Code),
                                        reinterpret_cast<LPARAM>(control), boxes));
        } else if (notification.What == Action::SelectRow) {
            ASSERT_TRUE(SetRowStateFromOutside(program, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
        } else {
            // Unticking and ticking again leaves the ticks as they were but counts as a user
            // change of the ticks.
            ASSERT_TRUE(SetRowTickedFromOutside(program, 0, false));
            ASSERT_TRUE(SetRowTickedFromOutside(program, 0, true));
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(rows, ReadFileList(program)) << "no new scan";
        // A tick the user changed adds the ticked totals to the summary, and nothing more.
        const std::string ticked = notification.What == Action::UntickAndTickRow ? "; 2 ticked, holding 3 Bytes" : "";
        // The two rows hold 1 and 2 bytes, so with both ticked the totals read 2 ticked, 3 Bytes;
        // late.o is not counted because no rescan listed it.
        EXPECT_EQ(summary + ticked, SummaryText(program));
        EXPECT_EQ(history, HistoryEntries(program));
        EXPECT_EQ(0, SelectedHistoryIndex(program));
    }
    // Rescanning shows late.o was there to be found (2 rows plus 1), which is what makes the
    // earlier "no new scan" checks meaningful.
    ASSERT_TRUE(SelectHistoryEntry(program, 0, boxes));
    EXPECT_EQ(3u, ReadFileList(program).size()) << "a new scan finds the file added meanwhile";
}

TEST(DialogNotifications, EscapeAndEnterDoNotCloseTheDialog) {
    struct KeyCase {
        const char* Name;
        WPARAM Key;
        bool OpensFolderBrowser;
    };
    // The dialog has no default button, so its message loop turns Escape into the command of control id 2 (the
    // browse button) and Enter into that of id 1 (the file list, which has no command).
    const KeyCase cases[] = {{"Escape", VK_ESCAPE, true}, {"Enter", VK_RETURN, false}};
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.Name);
        ScratchTree folder;
        ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), SettingsLines({"0", folder.Root()})));
        RunningProgram program;
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(StartAndWaitForDialog(program, folder, boxes));
        // Keys go to the focused control, where real keyboard input would arrive; without focus
        // information they go to the dialog itself.
        GUITHREADINFO focus{};
        focus.cbSize = sizeof(focus);
        HWND target = program.Dialog();
        if (GetGUIThreadInfo(GetWindowThreadProcessId(program.Dialog(), nullptr), &focus) && focus.hwndFocus)
            target = focus.hwndFocus;
        // lParam 1 is a repeat count of 1; the key-up value 0xC0000001 also sets the
        // previous-state and transition bits that a key-up carries.
        ASSERT_TRUE(PostMessageA(target, WM_KEYDOWN, keyCase.Key, 1));
        ASSERT_TRUE(PostMessageA(target, WM_KEYUP, keyCase.Key, 0xC0000001));
        if (keyCase.OpensFolderBrowser) {
            // Escape opens the folder browser; cancelling it lets the later option click be
            // handled.
            HWND browser = WaitForFolderBrowser(program.ProcessId(), 15000);
            ASSERT_NE(nullptr, browser);
            ASSERT_TRUE(PressDialogButton(browser, IDCANCEL));
        }
        // A click on the option, posted behind the key, is handled after it: once the option is on, so is the key.
        ASSERT_TRUE(PostMessageA(program.Dialog(), WM_COMMAND, MAKEWPARAM(ID_SUBDIRS, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(program.Control(ID_SUBDIRS))));
        // Polls every 20 ms for up to 15 seconds, stopping early if the process ends.
        DWORD started = GetTickCount();
        while (!OptionChecked(program) && WaitForSingleObject(program.Process(), 20) == WAIT_TIMEOUT &&
               GetTickCount() - started < 15000) {
        }
        EXPECT_TRUE(OptionChecked(program));
        // A zero timeout checks that no folder browser is open now, after Escape's was cancelled
        // and none came from Enter.
        EXPECT_EQ(nullptr, WaitForFolderBrowser(program.ProcessId(), 0));
        // WAIT_TIMEOUT from a zero wait means the process has not exited.
        EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(program.Process(), 0)) << "still running";
        EXPECT_TRUE(IsWindowVisible(program.Dialog())) << "the dialog is still open";
        DWORD exitCode = 1;
        ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(0u, exitCode);
    }
}

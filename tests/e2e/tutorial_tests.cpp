// The tutorial's programs, one per step, started and driven from outside as a user would: the frame and its status
// bar, the text window that loads a file and counts its characters, the dialog of numbers under a picture. CTest
// runs them twice: the programs built inside this tree, and those built from the runtime's zip alone
// (VZ_TUTORIAL_DIR names their folder).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "program_launcher.h"
#include "remote_windows.h"
#include "scratch_files.h"

namespace {

constexpr UINT CMD_SHOW_NUMBERS = 100;
constexpr int ID_CLOSE_NUMBERS = 2;

// The Windows path of one step's program: in the folder VZ_TUTORIAL_DIR names, else where this tree built it.
std::string TutorialProgram(const char* name) {
    char named[MAX_PATH] = "";
    std::string folder = GetEnvironmentVariableA("VZ_TUTORIAL_DIR", named, MAX_PATH) > 0 ? named : VZ_TUTORIAL_DIR;
    return WinePathOf(folder + "/" + name);
}

// The text of the first part of a status bar of another process.
std::string StatusText(const LaunchedProcess& process, HWND statusBar) {
    constexpr SIZE_T CAPACITY = 512;
    RemoteMemory buffer(process.Handle(), CAPACITY);
    buffer.ClearText(0, CAPACITY);
    SendWithin(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer.Address()));
    return buffer.ReadText(0, CAPACITY);
}

// Waits until the status bar says the text; the program updates it on its own time.
bool WaitForStatus(const LaunchedProcess& process, HWND statusBar, const std::string& text) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < STEP_LIMIT_MILLISECONDS; Sleep(POLL_MILLISECONDS))
        if (StatusText(process, statusBar) == text) return true;
    return false;
}

// Closes the frame as its close box does and waits for the program; its exit code.
DWORD CloseFrame(const LaunchedProcess& process, HWND frame) {
    PostMessageA(frame, WM_CLOSE, 0, 0);
    return process.WaitForEnd(STEP_LIMIT_MILLISECONDS) ? process.ExitCode() : STILL_ACTIVE;
}

}  // namespace

TEST(Tutorial, TheFrameShowsItsStatusBarAndClosesWithExitCodeZero) {
    LaunchedProcess process;
    ASSERT_TRUE(process.Start(TutorialProgram("tutorial_frame.exe")));
    HWND frame = WaitForWindowTitled(process, "Tutorial", WindowState::ShownAndAnswering);
    ASSERT_NE(nullptr, frame);
    HWND statusBar = FindChildOfClass(frame, STATUSCLASSNAMEA);
    ASSERT_NE(nullptr, statusBar);
    EXPECT_TRUE(WaitForStatus(process, statusBar, "Ready")) << StatusText(process, statusBar);
    EXPECT_NE(nullptr, FindChildOfClass(frame, "MDIClient"));
    EXPECT_EQ(0u, CloseFrame(process, frame));
}

TEST(Tutorial, TheTextWindowLoadsTheFileAndCountsItsCharacters) {
    ScratchTree folder;
    const std::string text = "Hello tutorial\r\nsecond line\r\n";
    ASSERT_TRUE(WriteWholeFile(folder.File("notes.txt"), text));
    LaunchedProcess process;
    ASSERT_TRUE(process.Start(TutorialProgram("tutorial_text.exe"), "\"" + folder.File("notes.txt") + "\""));
    HWND frame = WaitForWindowTitled(process, "Tutorial", WindowState::ShownAndAnswering);
    ASSERT_NE(nullptr, frame);
    HWND statusBar = FindChildOfClass(frame, STATUSCLASSNAMEA);
    HWND client = FindChildOfClass(frame, "MDIClient");
    ASSERT_NE(nullptr, client);
    HWND child = GetWindow(client, GW_CHILD);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(folder.File("notes.txt"), WindowText(child));
    HWND editor = GetWindow(child, GW_CHILD);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(text, WindowText(editor));
    EXPECT_TRUE(WaitForStatus(process, statusBar, "29 characters")) << StatusText(process, statusBar);
    // A character typed into the text changes the count.
    PostMessageA(editor, WM_CHAR, 'x', 1);
    EXPECT_TRUE(WaitForStatus(process, statusBar, "30 characters")) << StatusText(process, statusBar);
    EXPECT_EQ(0u, CloseFrame(process, frame));
}

TEST(Tutorial, TheNumbersDialogListsNumbersUnderAPicture) {
    LaunchedProcess process;
    ASSERT_TRUE(process.Start(TutorialProgram("tutorial_numbers.exe")));
    HWND frame = WaitForWindowTitled(process, "Tutorial", WindowState::ShownAndAnswering);
    ASSERT_NE(nullptr, frame);
    // Picked from the menu: the dialog runs modally inside the frame's handling of the pick, so the pick is posted.
    PostMessageA(frame, WM_COMMAND, CMD_SHOW_NUMBERS, 0);
    HWND dialog = WaitForWindowTitled(process, "Numbers", WindowState::ShownAndAnswering);
    ASSERT_NE(nullptr, dialog);
    HWND list = FindChildOfClass(dialog, WC_LISTVIEWA);
    ASSERT_NE(nullptr, list);
    const std::vector<std::vector<std::string>> expected = {
        {"Pi", "     3.14", ""},
        {"Light, km/s", "299,792.46", ""},
        {"Avogadro / 1e20", "  6,022.14", ""},
    };
    EXPECT_EQ(expected, ListViewCells(process.Handle(), list, 2));
    ASSERT_TRUE(PressDialogButton(dialog, ID_CLOSE_NUMBERS));
    for (DWORD started = GetTickCount(); IsWindow(dialog) && GetTickCount() - started < STEP_LIMIT_MILLISECONDS;)
        Sleep(POLL_MILLISECONDS);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(0u, CloseFrame(process, frame));
}

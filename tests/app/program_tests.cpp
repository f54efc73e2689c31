// The built program itself, started from a directory short or too long for its settings file.
#include "app_test_support.h"

#include <algorithm>

namespace {

std::string ProgramPath() {
    // The test program lives in the build tree's tests folder; the application one level up.
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, sizeof own);
    std::string path = own;
    path = path.substr(0, path.rfind('\\'));
    path = path.substr(0, path.rfind('\\') + 1);
    return path + "Vara Zurured.exe";
}

// Findings of one enumeration pass: ProcessId selects which windows count, MainWindow stays null
// unless a visible window of the runtime dialog class is found, and Boxes gathers the visible
// system dialog windows.
struct ProgramWindows {
    DWORD ProcessId;
    HWND MainWindow;
    std::vector<HWND> Boxes;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
    ProgramWindows* found = reinterpret_cast<ProgramWindows*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Windows of other processes and hidden ones are skipped; returning TRUE on every path keeps
    // EnumWindows going over all top-level windows.
    if (processId != found->ProcessId || !IsWindowVisible(window)) return TRUE;
    if (HasClassName(window, SYSTEM_DIALOG_CLASS))
        found->Boxes.push_back(window);
    else if (HasClassName(window, RUNTIME_DIALOG_CLASS))
        found->MainWindow = window;
    return TRUE;
}

// Keeps the longest static-control text, so the box's message wins over shorter statics; each text
// is read up to 255 characters.
std::string BoxText(HWND box) {
    std::string longest;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[256] = {};
        GetWindowTextA(child, text, sizeof text);
        if (HasClassName(child, WC_STATICA) && strlen(text) > longest.size()) longest = text;
    }
    return longest;
}

// Runs the program until it ends: answers its message boxes, closes its dialog once it is free to close.
std::vector<std::string> RunAndClose(const std::string& program, DWORD* exitCode) {
    std::vector<std::string> boxTexts;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The path is quoted so the space in the program's name does not split the command line;
    // CreateProcessA may write into this buffer, hence a mutable string.
    std::string commandLine = "\"" + program + "\"";
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start " << program;
        return boxTexts;
    }
    bool closeSent = false;
    // The step bound only guards against a hung program; the test does not depend on timing.
    for (int step = 0; step < 2000 && WaitForSingleObject(process.hProcess, 25) == WAIT_TIMEOUT; step++) {
        ProgramWindows windows = {process.dwProcessId, nullptr, {}};
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
        // Each box is recorded as "caption: text" before it is hidden and answered with OK, so a
        // box whose close is still pending is not collected again on a later step.
        for (HWND box : windows.Boxes) {
            char caption[64] = {};
            GetWindowTextA(box, caption, sizeof caption);
            boxTexts.push_back(std::string(caption) + ": " + BoxText(box));
            ShowWindow(box, SW_HIDE);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        // Closing waits until no box is open and the main dialog is enabled, since a modal box
        // disables its owner; closeSent limits WM_CLOSE to one post.
        if (!closeSent && windows.Boxes.empty() && windows.MainWindow && IsWindowEnabled(windows.MainWindow)) {
            PostMessageA(windows.MainWindow, WM_CLOSE, 0, 0);
            closeSent = true;
        }
    }
    // A program still running after the loop is ended with exit code 99, so the exit-code check
    // fails as well as this one.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the program did not end";
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return boxTexts;
}

// Names in a directory whose text ends with a backslash, without . and .., sorted so cases compare
// regardless of enumeration order; a failed search gives an empty list.
std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (lstrcmpA(entry.cFileName, ".") != 0 && lstrcmpA(entry.cFileName, "..") != 0)
            names.push_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Vara Zurured.ini has 16 characters, so a 238-character directory gives a 254-character settings
// path and 239 gives 255; the cases on either side of that step expect the file, or three
// write-failure boxes and no file.
TEST(AppProgram, SettingsFileBesideProgramOnlyWhenItsNameFits) {
    const std::string writeProblem = "Ini Problem: Unable to write to Ini file";
    struct Case {
        const char* Label;
        size_t DirectoryLength;  // with the final backslash
        std::vector<std::string> Boxes;
        std::vector<std::string> Entries;
    } cases[] = {
        {"short directory", 60, {}, {"Vara Zurured.ini", "v.exe"}},
        {"longest directory that fits", 238, {}, {"Vara Zurured.ini", "v.exe"}},
        {"one character too long", 239, {writeProblem, writeProblem, writeProblem}, {"v.exe"}},
        {"far too long", 245, {writeProblem, writeProblem, writeProblem}, {"v.exe"}},
    };
    std::string program = ProgramPath();
    ASSERT_TRUE(PathExists(program)) << program;
    for (const Case& c : cases) {
        ScratchTree tree;
        // Root, name and the final backslash make up the length, so with a 30-character root, 60
        // takes 29 letters.
        std::string name(c.DirectoryLength - tree.Root().size() - 1, 'L');
        std::string directory = tree.MakeDirectory(name);
        ASSERT_EQ(directory.size(), c.DirectoryLength);
        std::string copy = directory + "v.exe";
        ASSERT_TRUE(CopyFileA(program.c_str(), copy.c_str(), FALSE)) << c.Label;
        // Starts at a value the program is not expected to return, so a copy that never started
        // fails the check.
        DWORD exitCode = 12345;
        std::vector<std::string> boxes = RunAndClose(copy, &exitCode);
        EXPECT_EQ(exitCode, 0u) << c.Label;
        EXPECT_EQ(boxes, c.Boxes) << c.Label;
        EXPECT_EQ(EntriesOf(directory), c.Entries) << c.Label;
        // Only a run without boxes is expected to leave a settings file, holding flag 0 and the
        // placeholder directory.
        if (c.Boxes.empty()) {
            EXPECT_EQ(ReadWholeFile(directory + "Vara Zurured.ini"), "0\r\nNo Directory selected\r\n") << c.Label;
        }
    }
}

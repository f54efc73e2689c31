// The folder browser as the browse command runs it: start selection, caption, help button, OK and Cancel.
#include "app_test_support.h"
#include "linux_side.h"
#include "wide_text.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace {

struct BrowserSeen {
    std::string Expected;  // the folder the browser should show selected
    std::string Caption;
    bool HasHelpButton = false;
    bool Found = false;
    int Answer = IDOK;
    int Ticks = 0;
};
BrowserSeen Seen;

BOOL CALLBACK FindBrowser(HWND window, LPARAM) {
    if (!HasClassName(window, SYSTEM_DIALOG_CLASS) || !IsWindowVisible(window) || Seen.Found) return TRUE;
    char caption[300] = {};
    GetWindowTextA(window, caption, sizeof caption);
    Seen.Ticks++;
    if (Seen.Expected != caption && Seen.Ticks < 20) return TRUE;
    Seen.Caption = caption;
    Seen.HasHelpButton = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
    Seen.Found = true;
    // Wine 8 now and then leaves the first selection of a process on an ancestor or a sibling of the folder; such
    // a browser is cancelled and opened again (a user would pick the folder in the tree).
    PostMessageA(window, WM_COMMAND, Seen.Expected == caption ? Seen.Answer : IDCANCEL, 0);
    return TRUE;
}

void CALLBACK AnswerBrowser(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), FindBrowser, 0); }

}  // namespace

TEST(AppBrowse, BrowserStartsAtInitialDirectoryAndReturnsItWithBackslash) {
    struct Case {
        const char* Label;
        size_t PathLength;  // without the final backslash; 0 for a short one
        int Answer;
        bool Chosen;
    } cases[] = {
        {"short, OK", 0, IDOK, true},
        {"short, Cancel", 0, IDCANCEL, false},
        {"253 characters, OK", 253, IDOK, true},
        {"254 characters would lose the backslash, OK", 254, IDOK, false},
    };
    for (const Case& c : cases) {
        ScratchTree tree;
        std::string name = c.PathLength == 0 ? "start here" : std::string(c.PathLength - tree.Root().size(), 's');
        std::string start = tree.MakeDirectory(name);
        std::string startWithoutBackslash = start.substr(0, start.size() - 1);
        StringVariable chosen = "unchanged";
        int32_t result = 0;
        for (int attempt = 0; attempt < 4; attempt++) {
            Seen = BrowserSeen{};
            Seen.Expected = startWithoutBackslash;
            Seen.Answer = c.Answer;
            UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerBrowser);
            result = BrowseForDirectory(nullptr, "Select Directory...", chosen, startWithoutBackslash.c_str(), 0x441);
            KillTimer(nullptr, timer);
            if (Seen.Caption == startWithoutBackslash) break;
            EXPECT_EQ(result, 0) << c.Label << ": a cancelled browser returns 0";
            EXPECT_STREQ(chosen, "unchanged") << c.Label;
        }
        EXPECT_TRUE(Seen.Found) << c.Label;
        EXPECT_EQ(result, c.Chosen ? 1 : 0) << c.Label;
        EXPECT_EQ(std::string(chosen), c.Chosen ? start : "unchanged") << c.Label;
        // The caption follows the selection, which starts on the initial directory.
        EXPECT_EQ(Seen.Caption, startWithoutBackslash) << c.Label;
        EXPECT_FALSE(Seen.HasHelpButton) << c.Label;
    }
}

TEST(AppBrowse, FolderWhoseNameTheCodePageCannotSpellIsRefused) {
    ScratchTree tree;
    struct Case {
        std::wstring Name;
        bool Accepted;
    } cases[] = {
        {L"plain", true},
        {L"caf\u00E9", true},  // in the code page: spelled exactly
        {L"\u0101", false},    // a with macron: only a look-alike "a" exists
        {L"\u65E5\u672C", false},
    };
    for (const Case& c : cases) {
        std::wstring path = Widen(tree.Root()) + c.Name;
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        PIDLIST_ABSOLUTE item = nullptr;
        ASSERT_EQ(S_OK, SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr));
        char ansi[MAX_PATH] = "unchanged";
        EXPECT_EQ(c.Accepted, AnsiPathOfItem(item, ansi, sizeof ansi)) << c.Accepted;
        if (c.Accepted) {
            wchar_t back[MAX_PATH] = {};
            MultiByteToWideChar(CP_ACP, 0, ansi, -1, back, MAX_PATH);
            EXPECT_EQ(path, std::wstring(back));
        }
        CoTaskMemFree(item);
    }
}

namespace {

// Whether a directory (ending in a backslash) lists an entry named "p\q".
bool ListsBackslashName(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    bool listed = false;
    if (search == INVALID_HANDLE_VALUE) return false;
    do listed = listed || lstrcmpW(found.cFileName, L"p\\q") == 0;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return listed;
}

}  // namespace

// A Linux folder named "p\q" beside the folder p holding q: the browser shows it, but its path names q in p, so
// choosing it is refused rather than scanning another folder. The folder q in p itself is accepted.
TEST(AppBrowse, FolderWhoseNameHoldsABackslashIsRefused) {
    if (!LinuxToolsAvailable()) GTEST_SKIP() << "a name holding a backslash is made on the Linux side of Wine";
    ScratchTree tree;
    tree.MakeDirectory("p");
    tree.MakeDirectory("p\\q");
    std::wstring root = Widen(tree.Root());
    std::string linuxFolder = LinuxPathOf(root);
    ASSERT_FALSE(linuxFolder.empty());
    if (linuxFolder.back() != '/') linuxFolder += '/';
    linuxFolder += "p\\q";
    std::string output;
    ASSERT_TRUE(RunLinuxScript("mkdir -- " + ShellQuoted(linuxFolder), output));
    ASSERT_TRUE(ListsBackslashName(root));

    PIDLIST_ABSOLUTE rootItem = nullptr;
    IShellFolder* desktop = nullptr;
    IShellFolder* folder = nullptr;
    IEnumIDList* children = nullptr;
    ASSERT_EQ(S_OK, SHParseDisplayName(root.c_str(), nullptr, &rootItem, 0, nullptr));
    ASSERT_EQ(S_OK, SHGetDesktopFolder(&desktop));
    ASSERT_EQ(S_OK, desktop->BindToObject(rootItem, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)));
    ASSERT_EQ(S_OK, folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &children));
    int seen = 0;
    for (PITEMID_CHILD child = nullptr; children->Next(1, &child, nullptr) == S_OK; CoTaskMemFree(child)) {
        STRRET nameReturn;
        wchar_t name[MAX_PATH] = {};
        ASSERT_EQ(S_OK, folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &nameReturn));
        StrRetToBufW(&nameReturn, child, name, MAX_PATH);
        PIDLIST_ABSOLUTE item = ILCombine(rootItem, child);
        char ansi[MAX_PATH] = "";
        EXPECT_EQ(lstrcmpW(name, L"p") == 0, AnsiPathOfItem(item, ansi, sizeof ansi)) << seen;
        seen++;
        ILFree(item);
    }
    EXPECT_EQ(2, seen);
    children->Release();
    folder->Release();
    desktop->Release();
    CoTaskMemFree(rootItem);
    EXPECT_TRUE(RunLinuxScript("rmdir -- " + ShellQuoted(linuxFolder), output));
    EXPECT_FALSE(ListsBackslashName(root));
}

// The settings file and the directory history, in the real main dialog.
#include "app_test_support.h"

namespace {

// Checks how the main dialog reads and writes its settings file and keeps its directory history,
// by opening MainDialogSession on scratch files and comparing the combo box, the option box,
// CurrentDirectory and SearchSubdirectories with each case. The file holds a number for the option
// on its first line, then directories oldest first; the dialog shows them newest first and keeps
// five. The file is written back when the dialog gets WM_CLOSE and again when the session ends.
// MessageBoxAnswerer records the boxes raised meanwhile, so read and write failures are checked by
// caption and text.
const std::string Placeholder = "No Directory selected";

// Sets the combo box contents directly, bypassing AddToHistory, so each case starts from its own
// Before list.
void ReplaceHistory(const std::vector<std::string>& entries) {
    HWND combo = GetDlgItem(MainDialog.Window, ID_HISTORY);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

}  // namespace

// The first line is read as a number and rounded, so 2.5 checks the option while 0.4 or a
// non-number leaves it clear. CR, LF or CR LF each end a line, a blank line gives an empty entry,
// a 10,000-character line is cut to 254 characters, and a line starting with NUL comes back empty.
TEST(AppSettings, LoadGivesFlagHistoryAndCurrentDirectory) {
    // Holds NUL bytes inside, so the std::string is built with sizeof minus one to keep them and
    // drop only the terminator.
    static const char BinaryContent[] = "1\r\n\x01\x02\xff\xfe abc\r\n\0\0x\r\nC:\\q\\\r\n";
    std::string longLine(10000, 'x');
    struct Case {
        const char* Label;
        std::string Content;
        bool Checked;
        std::vector<std::string> History;
    } cases[] = {
        {"three directories", "1\r\nC:\\a\\\r\nC:\\b\\\r\nC:\\c\\\r\n", true, {"C:\\c\\", "C:\\b\\", "C:\\a\\"}},
        {"flag only", "0\r\n", false, {}},
        {"empty file", "", false, {}},
        {"first line not a number", "abc\r\nC:\\x\\\r\n", false, {"C:\\x\\"}},
        {"CR only", "1\rC:\\a\\\rC:\\b\\\r", true, {"C:\\b\\", "C:\\a\\"}},
        {"LF only, no final line end", "1\nC:\\a\\\nC:\\b\\", true, {"C:\\b\\", "C:\\a\\"}},
        {"blank line", "1\r\n\r\nC:\\a\\\r\n", true, {"C:\\a\\", ""}},
        {"flag 2.5 rounds to 2", "2.5\r\n", true, {}},
        {"flag 0.4 rounds to 0", "0.4\r\nC:\\a\\\r\n", false, {"C:\\a\\"}},
        {"seven directories keep the last five",
         "1\r\nd1\r\nd2\r\nd3\r\nd4\r\nd5\r\nd6\r\nd7\r\n",
         true,
         {"d7", "d6", "d5", "d4", "d3"}},
        {"line of 10,000 characters", "1\r\n" + longLine + "\r\nC:\\z\\\r\n", true, {"C:\\z\\", std::string(254, 'x')}},
        {"binary bytes",
         std::string(BinaryContent, sizeof BinaryContent - 1),
         true,
         {"C:\\q\\", "", "\x01\x02\xff\xfe abc"}},
    };
    for (const Case& c : cases) {
        ScratchTree tree;
        std::string settings = tree.Root() + "settings.ini";
        WriteWholeFile(settings, c.Content);
        MessageBoxAnswerer answerer;
        MainDialogSession session(settings, true);
        EXPECT_EQ(answerer.Boxes().size(), 0u) << c.Label;
        EXPECT_EQ(session.OptionChecked(), c.Checked) << c.Label;
        EXPECT_EQ(SearchSubdirectories != 0, c.Checked) << c.Label;
        EXPECT_EQ(session.HistoryEntries(), c.History) << c.Label;
        // CurrentDirectory follows the newest entry, and with no history the selection is -1.
        EXPECT_EQ(std::string(CurrentDirectory), c.History.empty() ? "" : c.History[0]) << c.Label;
        EXPECT_EQ(session.HistorySelection(), c.History.empty() ? -1 : 0) << c.Label;
    }
}

// Six directories save as the newest five, d2 to d6, and an empty file saves as the flag 0 alone.
TEST(AppSettings, SaveWritesFlagAndHistoryOldestFirst) {
    struct Case {
        const char* Label;
        std::string Content;
        std::string Saved;
    } cases[] = {
        {"unchanged", "1\r\nC:\\a\\\r\nC:\\b\\\r\nC:\\c\\\r\n", "1\r\nC:\\a\\\r\nC:\\b\\\r\nC:\\c\\\r\n"},
        {"surplus lines dropped", "0\r\nd1\r\nd2\r\nd3\r\nd4\r\nd5\r\nd6\r\n", "0\r\nd2\r\nd3\r\nd4\r\nd5\r\nd6\r\n"},
        {"line ends made CR LF", "1\nC:\\a\\\rC:\\b\\", "1\r\nC:\\a\\\r\nC:\\b\\\r\n"},
        {"empty file", "", "0\r\n"},
    };
    for (const Case& c : cases) {
        ScratchTree tree;
        std::string settings = tree.Root() + "settings.ini";
        WriteWholeFile(settings, c.Content);
        { MainDialogSession session(settings, true); }
        // Read after the session's scope has closed, so the content is what its end wrote.
        EXPECT_EQ(ReadWholeFile(settings), c.Saved) << c.Label;
    }
}

TEST(AppSettings, FirstRunCreatesFileWithPlaceholder) {
    ScratchTree tree;
    std::string settings = tree.Root() + "settings.ini";
    {
        MessageBoxAnswerer answerer;
        MainDialogSession session(settings, false);
        EXPECT_EQ(answerer.Boxes().size(), 0u);
        // Without a file, opening the session writes one at once with flag 1 and the placeholder,
        // although the option shows unchecked; the write at the session's end then stores 0.
        EXPECT_EQ(ReadWholeFile(settings), "1\r\nNo Directory selected\r\n");
        EXPECT_EQ(session.HistoryEntries(), std::vector<std::string>{Placeholder});
        EXPECT_EQ(session.HistorySelection(), 0);
        EXPECT_FALSE(session.OptionChecked());
        EXPECT_EQ(std::string(CurrentDirectory), Placeholder);
        // Choosing the placeholder entry asks for a directory.
        SendMessageA(MainDialog.Window, WM_COMMAND, MAKEWPARAM(ID_HISTORY, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(MainDialog.Window, ID_HISTORY)));
        // The selection-change notification on the placeholder entry raises one Error box.
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.Boxes()[0].Caption, "Error");
        EXPECT_EQ(answerer.Boxes()[0].Text, "No Directory selected");
    }
    EXPECT_EQ(ReadWholeFile(settings), "0\r\nNo Directory selected\r\n");
}

TEST(AppSettings, CloseWritesTheSameContentTwiceAndReportsEachFailure) {
    ScratchTree tree;
    std::string settings = tree.Root() + "settings.ini";
    WriteWholeFile(settings, "1\r\nC:\\a\\\r\n");
    {
        MainDialogSession session(settings, true);
        AddToHistory("C:\\b\\");
        SendMessageA(MainDialog.Window, WM_CLOSE, 0, 0);
        // WM_CLOSE alone already writes the added directory after C:\a\, oldest first.
        EXPECT_EQ(ReadWholeFile(settings), "1\r\nC:\\a\\\r\nC:\\b\\\r\n");
    }
    EXPECT_EQ(ReadWholeFile(settings), "1\r\nC:\\a\\\r\nC:\\b\\\r\n");

    // The answerer outlives the second session's teardown, so both failure boxes are counted. With
    // the file held, the close and the window's destruction each fail to write, and the file keeps
    // the first session's content.
    MessageBoxAnswerer answerer;
    {
        MainDialogSession session(settings, true);
        // Share mode 0 keeps the program from opening the file while this handle lives.
        HANDLE holder = CreateFileA(settings.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        SendMessageA(MainDialog.Window, WM_CLOSE, 0, 0);
        DestroyWindow(MainDialog.Window);
        CloseHandle(holder);
    }
    ASSERT_EQ(answerer.Boxes().size(), 2u);
    for (const MessageBoxAnswerer::Seen& box : answerer.Boxes()) {
        EXPECT_EQ(box.Caption, "Ini Problem");
        EXPECT_EQ(box.Text, "Unable to write to Ini file");
    }
    EXPECT_EQ(ReadWholeFile(settings), "1\r\nC:\\a\\\r\nC:\\b\\\r\n");
}

TEST(AppSettings, UnreadableFileGivesReadMessageAndEmptyHistory) {
    ScratchTree tree;
    std::string settings = tree.Root() + "settings.ini";
    MessageBoxAnswerer answerer;
    // No file was ever written, so loading raises the read-failure box and leaves the history
    // empty and SearchSubdirectories at 0.
    MainDialogSession session(settings, true);
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].Caption, "Ini Problem");
    EXPECT_EQ(answerer.Boxes()[0].Text, "Unable to read from Ini file");
    EXPECT_TRUE(session.HistoryEntries().empty());
    EXPECT_STREQ(CurrentDirectory, "");
    EXPECT_EQ(SearchSubdirectories, 0);
}

TEST(AppSettings, SettingsPathTooLongUsesNoFile) {
    ScratchTree tree;
    MessageBoxAnswerer answerer;
    {
        // With an empty settings path, one write-failure box appears while the session opens, a
        // second by the time it ends, and no history is loaded.
        MainDialogSession session("", false);
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.Boxes()[0].Text, "Unable to write to Ini file");
        EXPECT_TRUE(session.HistoryEntries().empty());
        EXPECT_STREQ(CurrentDirectory, "");
    }
    EXPECT_EQ(answerer.Boxes().size(), 2u);
}

// Adding moves an existing entry to the top, drops the oldest entry past five, replaces the
// placeholder only when it is on top, compares letter case exactly, and leaves the top entry
// selected in every case.
TEST(AppSettings, AddToHistoryPutsDirectoryOnTop) {
    struct Case {
        const char* Label;
        std::vector<std::string> Before;
        const char* Directory;
        std::vector<std::string> After;
    } cases[] = {
        {"moves existing entry up", {"C:\\c\\", "C:\\b\\", "C:\\a\\"}, "C:\\b\\", {"C:\\b\\", "C:\\c\\", "C:\\a\\"}},
        {"sixth drops the oldest", {"e", "d", "c", "b", "a"}, "f", {"f", "e", "d", "c", "b"}},
        {"replaces top placeholder", {Placeholder}, "C:\\x\\", {"C:\\x\\"}},
        {"placeholder below top stays", {"C:\\a\\", Placeholder}, "C:\\b\\", {"C:\\b\\", "C:\\a\\", Placeholder}},
        {"letter case differs", {"C:\\A\\"}, "C:\\a\\", {"C:\\a\\", "C:\\A\\"}},
        {"into empty history", {}, "C:\\a\\", {"C:\\a\\"}},
        {"five with the same one", {"e", "d", "c", "b", "a"}, "a", {"a", "e", "d", "c", "b"}},
    };
    ScratchTree tree;
    MainDialogSession session(tree.Root() + "settings.ini", false);
    // One session serves every case; ReplaceHistory resets the list so no case carries over into
    // the next.
    for (const Case& c : cases) {
        ReplaceHistory(c.Before);
        AddToHistory(c.Directory);
        EXPECT_EQ(session.HistoryEntries(), c.After) << c.Label;
        EXPECT_EQ(session.HistorySelection(), 0) << c.Label;
    }
}

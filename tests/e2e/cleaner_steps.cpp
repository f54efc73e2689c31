// Steps the end-to-end tests take again and again with the cleaner, checked as they go (see cleaner_steps.h).
#include "cleaner_steps.h"

#include <algorithm>
#include <map>
#include <set>

// Starts the program and waits for its dialog, collecting the message boxes of its start.
::testing::AssertionResult StartAndWaitForDialog(RunningProgram& program, const ScratchTree& folder,
                                                 std::vector<SeenMessageBox>& boxes) {
    if (!program.Start(folder.Root())) return ::testing::AssertionFailure() << "the program did not start";
    if (!program.WaitForDialog(boxes)) return ::testing::AssertionFailure() << "the dialog did not appear";
    return ::testing::AssertionSuccess();
}

// Starts the program and waits for its dialog; a message box on the way fails the step.
::testing::AssertionResult StartQuietly(RunningProgram& program, const ScratchTree& folder) {
    std::vector<SeenMessageBox> boxes;
    ::testing::AssertionResult started = StartAndWaitForDialog(program, folder, boxes);
    if (started && !boxes.empty()) return ::testing::AssertionFailure() << "unexpected message box: " << boxes[0].Text;
    return started;
}

// Starts the program, waits for its dialog and scans the top history entry.
::testing::AssertionResult StartAndScanTopEntry(RunningProgram& program, const ScratchTree& folder,
                                                std::vector<SeenMessageBox>& boxes) {
    ::testing::AssertionResult started = StartAndWaitForDialog(program, folder, boxes);
    if (started && !SelectHistoryEntry(program, 0, boxes))
        return ::testing::AssertionFailure() << "the scan of the top history entry did not end";
    return started;
}

// Closes the program and checks that it showed nothing and ended with exit code 0.
void CloseQuietly(RunningProgram& program, std::vector<SeenMessageBox>& boxes) {
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(0u, exitCode);
}

// Reads the settings file the program copy keeps beside itself and compares it whole.
void ExpectSettingsFile(const ScratchTree& folder, const std::string& content, const char* why) {
    std::string saved;
    ASSERT_TRUE(ReadWholeFile(SettingsPath(folder), saved)) << why;
    EXPECT_EQ(content, saved) << why;
}

::testing::AssertionResult RowsLeftAreTheTickedFilesThatRemain(const std::vector<WideFileListRow>& atDelete,
                                                               const std::vector<WideFileListRow>& after) {
    auto utf8 = [](const std::wstring& text) {
        std::string bytes(text.size() * 4 + 1, '\0');
        int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], static_cast<int>(bytes.size()),
                                         nullptr, nullptr);
        bytes.resize(length > 0 ? length - 1 : 0);
        return bytes;
    };
    auto sameFile = [](const WideFileListRow& one, const WideFileListRow& other) {
        return one.Directory == other.Directory && one.Name == other.Name;
    };
    // Whether a file remains is read from its directory's listing, name for name: a path would find a name that
    // differs only in letter case, and a Linux name Windows cannot spell is reached by no path at all.
    std::map<std::wstring, std::set<std::wstring>> listings;
    auto remains = [&](const WideFileListRow& row) {
        auto listing = listings.find(row.Directory);
        if (listing == listings.end()) {
            std::set<std::wstring> names;
            WIN32_FIND_DATAW entry;
            HANDLE search = FindFirstFileW(LongPathForm(row.Directory + L"*").c_str(), &entry);
            if (search != INVALID_HANDLE_VALUE) {
                do names.insert(entry.cFileName);
                while (FindNextFileW(search, &entry));
                FindClose(search);
            }
            listing = listings.emplace(row.Directory, names).first;
        }
        return listing->second.count(row.Name) != 0;
    };
    std::vector<const WideFileListRow*> expected;
    for (const WideFileListRow& row : atDelete)
        if (row.Ticked && remains(row)) expected.push_back(&row);
    if (expected.size() != after.size()) {
        return ::testing::AssertionFailure()
               << after.size() << " rows are left, " << expected.size() << " ticked files remain";
    }
    for (const WideFileListRow& row : after) {
        bool wasTickedAndRemains = std::any_of(expected.begin(), expected.end(),
                                               [&](const WideFileListRow* left) { return sameFile(*left, row); });
        if (!wasTickedAndRemains || !row.Ticked) {
            return ::testing::AssertionFailure()
                   << "the row of " << utf8(row.Directory + row.Name)
                   << (row.Ticked ? " was not a ticked file that remains" : " is not ticked");
        }
    }
    return ::testing::AssertionSuccess();
}

// Long work a user can watch and stop, on a tree large enough to take seconds: while a scan or a delete runs the
// window answers another program within a second, the summary shows the running count (or the files done), a
// command that arrives is refused, Escape stops a scan with the rows found so far, and closing during a delete
// stops after the file in hand and ends the program with exit code 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "control_ids.h"
#include "prepared_files.h"
#include "program_driver.h"
#include "program_steps.h"

namespace {

constexpr int FOLDERS = 160;
constexpr int CANDIDATES_PER_FOLDER = 100;
constexpr int CANDIDATES = FOLDERS * CANDIDATES_PER_FOLDER;

// Folders of candidates (sizes all different) with a non-candidate between every two.
std::vector<TreeEntry> LargeTree() {
    std::vector<TreeEntry> entries;
    for (int folder = 0; folder < FOLDERS; ++folder) {
        std::string name = "f" + std::to_string(1000 + folder) + "\\";
        entries.push_back({name, 0, false, ""});
        for (int file = 0; file < CANDIDATES_PER_FOLDER; ++file) {
            int64_t size = folder * CANDIDATES_PER_FOLDER + file + 1;
            entries.push_back({name + "c" + std::to_string(1000 + file) + ".o", size, true, ExpectedSizeText(size)});
            if (file % 2 == 0) {
                entries.push_back({name + "n" + std::to_string(1000 + file) + ".c", 1, false, ""});
            }
        }
    }
    return entries;
}

std::string FinalSummary(int count, int64_t bytes) {
    return " " + std::to_string(count) + " Files found, using " + GroupedDigits(bytes) + " Bytes";
}

// What the summary line said while the work ran, read every 50 ms, each read answered within a second or counted
// as unanswered.
struct Watch {
    std::vector<std::string> Texts;
    int Unanswered = 0;
};

std::string SummaryWithin(const RunningProgram& program, DWORD milliseconds, bool& answered) {
    char text[256] = "";
    DWORD_PTR result = 0;
    answered = SendMessageTimeoutA(program.Control(ID_SUMMARY), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                                   SMTO_NORMAL, milliseconds, &result) != 0;
    return text;
}

// Reads the summary until done says the work ended (or two minutes passed); step runs once per read.
template <typename Done, typename Step> Watch WatchSummary(const RunningProgram& program, Done done, Step step) {
    Watch watch;
    for (DWORD started = GetTickCount(); GetTickCount() - started < 120000; Sleep(50)) {
        bool answered = false;
        std::string text = SummaryWithin(program, 1000, answered);
        if (!answered) {
            ++watch.Unanswered;
            continue;
        }
        if (watch.Texts.empty() || watch.Texts.back() != text) {
            watch.Texts.push_back(text);
        }
        step(text);
        if (done(text)) {
            break;
        }
    }
    return watch;
}

// Starts a scan of the top history entry without waiting for it, as a user's pick does.
void PickTopHistoryEntry(const RunningProgram& program) {
    HWND history = program.Control(ID_HISTORY);
    SendWithin(history, CB_SETCURSEL, 0, 0);
    PostMessageA(program.Dialog(), WM_COMMAND, MAKEWPARAM(ID_HISTORY, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(history));
}

int RowCount(const RunningProgram& program) {
    return static_cast<int>(SendWithin(program.Control(ID_FILELIST), LVM_GETITEMCOUNT, 0, 0));
}

class LongWork : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.Root() + "tree\\";
        entries_ = LargeTree();
        ASSERT_TRUE(BuildTree(root_, entries_));
        std::vector<std::string> unknown;
        expected_ = ExpectedRows(root_, entries_, true, unknown);
        ASSERT_EQ(static_cast<size_t>(CANDIDATES), expected_.size());
        ASSERT_TRUE(WriteHistory(folder_, true, {root_}));
        ASSERT_TRUE(StartQuietly(program_, folder_));
    }

    // The bytes of the first rows the walk meets, read from their size texts.
    int64_t BytesOfFirstRows(size_t count) const {
        int64_t bytes = 0;
        for (size_t row = 0; row < count; ++row) {
            std::string digits;
            for (char c : expected_[row].SizeText) {
                if (c >= '0' && c <= '9') digits += c;
            }
            bytes += std::stoll(digits);
        }
        return bytes;
    }

    // The list holds the first count files the walk meets, in its order, ticked: read at the first, the middle and
    // the last row and at every thousandth (reading thousands of rows from another process takes long).
    void ExpectRowsAsWalked(size_t count) {
        ASSERT_EQ(static_cast<int>(count), RowCount(program_));
        std::vector<size_t> checked = {0, count / 2, count - 1};
        for (size_t row = 1000; row < count; row += 1000) {
            checked.push_back(row);
        }
        for (size_t row : checked) {
            EXPECT_EQ(expected_[row], ReadFileListRow(program_, static_cast<int>(row))) << "row " << row;
        }
    }

    ScratchTree folder_;
    std::string root_;
    std::vector<TreeEntry> entries_;
    std::vector<FileListRow> expected_;
    RunningProgram program_;
};

}  // namespace

TEST_F(LongWork, ScanShowsRunningTotalsKeepsAnsweringAndRefusesADeleteSentMeanwhile) {
    const std::string final = FinalSummary(CANDIDATES, BytesOfFirstRows(expected_.size()));
    bool deleteSent = false;
    PickTopHistoryEntry(program_);
    Watch watch = WatchSummary(
        program_, [&](const std::string& text) { return text == final; },
        [&](const std::string& text) {
            if (!deleteSent && text.find("Files found") != std::string::npos && text != final) {
                PostMessageA(program_.Dialog(), WM_COMMAND, MAKEWPARAM(ID_DELETE, BN_CLICKED),
                             reinterpret_cast<LPARAM>(program_.Control(ID_DELETE)));
                deleteSent = true;
            }
        });
    EXPECT_EQ(0, watch.Unanswered) << "the window answers within a second throughout the scan";
    ASSERT_EQ(final, watch.Texts.back());
    EXPECT_TRUE(deleteSent);
    int runningTotals = 0;
    for (const std::string& text : watch.Texts) {
        runningTotals += text.find("Files found") != std::string::npos && text != final ? 1 : 0;
    }
    EXPECT_GE(runningTotals, 2) << "the summary changes while the scan runs";

    // The delete was refused: every file is still there, and the list is the scan's, every row ticked.
    ExpectRowsAsWalked(static_cast<size_t>(CANDIDATES));
    for (const FileListRow& row : expected_) {
        ASSERT_TRUE(PathExists(row.Directory + row.Name)) << row.Name;
    }
    std::vector<SeenMessageBox> boxes;
    CloseQuietly(program_, boxes);
}

TEST_F(LongWork, EscapeStopsAScanAndTheListKeepsExactlyTheFilesFoundSoFar) {
    PickTopHistoryEntry(program_);
    bool escapeSent = false;
    std::string stoppedAt;
    Watch watch = WatchSummary(
        program_,
        [&](const std::string& text) {
            // Stopped: the summary stands still and counts the rows of the list.
            if (!escapeSent || text.find("Files found") == std::string::npos) return false;
            Sleep(300);
            bool answered = false;
            return SummaryWithin(program_, 1000, answered) == text && std::stoi(text) == RowCount(program_);
        },
        [&](const std::string& text) {
            if (!escapeSent && text.find("Files found") != std::string::npos && std::stoi(text) > 0) {
                PostMessageA(program_.Control(ID_FILELIST), WM_KEYDOWN, VK_ESCAPE, 0);
                escapeSent = true;
            }
        });
    EXPECT_EQ(0, watch.Unanswered);
    ASSERT_TRUE(escapeSent);
    const int kept = RowCount(program_);
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, CANDIDATES) << "Escape stopped the scan before its end";
    EXPECT_EQ(FinalSummary(kept, BytesOfFirstRows(static_cast<size_t>(kept))), SummaryText(program_));
    ExpectRowsAsWalked(static_cast<size_t>(kept));

    // A scan afterwards runs to its end as always.
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program_, 0, boxes));
    EXPECT_EQ(FinalSummary(CANDIDATES, BytesOfFirstRows(expected_.size())), SummaryText(program_));
    CloseQuietly(program_, boxes);
}

TEST_F(LongWork, ClosingDuringADeleteStopsAfterTheFileInHandAndExitsZero) {
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program_, 0, boxes));
    ASSERT_EQ(CANDIDATES, RowCount(program_));
    PostMessageA(program_.Dialog(), WM_COMMAND, MAKEWPARAM(ID_DELETE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(program_.Control(ID_DELETE)));
    bool closeSent = false;
    Watch watch = WatchSummary(
        program_, [&](const std::string&) { return closeSent; },
        [&](const std::string& text) {
            if (text.rfind("Deleting: ", 0) == 0 && text.rfind("Deleting: 0 of", 0) != 0) {
                PostMessageA(program_.Dialog(), WM_CLOSE, 0, 0);
                closeSent = true;
            }
        });
    EXPECT_EQ(0, watch.Unanswered) << "the window answers within a second throughout the delete";
    ASSERT_TRUE(closeSent) << "the summary says how many ticked files are done";
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(program_.Process(), 60000));
    DWORD exitCode = 1;
    GetExitCodeProcess(program_.Process(), &exitCode);
    EXPECT_EQ(0u, exitCode);
    ExpectSettingsFile(folder_, SettingsContent(true, {root_}), "the settings are saved as on every close");

    // The files gone are the first rows, in the list's order, and the delete stopped before the last one.
    size_t gone = 0;
    while (gone < expected_.size() && !PathExists(expected_[gone].Directory + expected_[gone].Name)) {
        ++gone;
    }
    EXPECT_GT(gone, 0u);
    EXPECT_LT(gone, expected_.size()) << "closing stopped the delete";
    for (size_t row = gone; row < expected_.size(); ++row) {
        ASSERT_TRUE(PathExists(expected_[row].Directory + expected_[row].Name)) << "nothing after the stop: " << row;
    }
}

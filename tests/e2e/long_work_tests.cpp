// Long work a user can watch and stop, on a tree large enough to take seconds: while a scan or a delete runs the
// window answers another program within a second, the summary shows the running count (or the files done), a
// command that arrives is refused, Escape stops a scan with the rows found so far, and closing during a delete
// stops after the file in hand and ends the program with exit code 0.
//
// The tests are paced by what the program shows, never by the clock. While it works, the program looks at its
// queue at most every 100 ms: it first writes its running total into the summary, then answers the messages
// waiting, so a read of the summary sent during the work comes back at the program's next look with a fresh
// total. The tests read it again as soon as each answer arrives and decide what to do from the text alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "control_ids.h"
#include "linux_side.h"
#include "prepared_files.h"
#include "wide_text.h"

namespace {

constexpr int FOLDERS = 160;
constexpr int CANDIDATES_PER_FOLDER = 100;
constexpr int CANDIDATES = FOLDERS * CANDIDATES_PER_FOLDER;
// The candidates alone are walked within three or four looks of the program; with this many empty folders beside
// the candidates of every folder the walk lasts some twenty looks here, a hundred and more on a busy machine,
// and every look finds candidates.
constexpr int EMPTY_FOLDERS_PER_FOLDER = 125;
// A read of the summary counts as answered when the answer comes within this time.
constexpr DWORD ANSWER_LIMIT_MILLISECONDS = 1000;
// Only stops a hung test: a watch ends when the program shows what it waits for.
constexpr DWORD WATCH_SAFETY_LIMIT_MILLISECONDS = 120000;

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

// Whether the summary shows a count of files found (a running total or a scan's final summary).
bool ShowsFilesFound(const std::string& text) { return text.find("Files found") != std::string::npos; }

// What the summary line said while the work ran (each change once, in order), and how many reads went unanswered.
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

// Reads the summary again as soon as each read is answered, until seen says the watch is over; seen is given every
// answer. During long work each answer comes at one of the program's looks, so the reads keep its pace.
template <typename Seen> Watch WatchSummary(const RunningProgram& program, Seen seen) {
    Watch watch;
    for (DWORD started = GetTickCount(); GetTickCount() - started < WATCH_SAFETY_LIMIT_MILLISECONDS;) {
        bool answered = false;
        std::string text = SummaryWithin(program, ANSWER_LIMIT_MILLISECONDS, answered);
        if (!answered) {
            ++watch.Unanswered;
            continue;
        }
        if (watch.Texts.empty() || watch.Texts.back() != text) watch.Texts.push_back(text);
        if (seen(text)) break;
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

// Waits until the row shows its tick. A scan ticks its rows when its walk is over and answers nothing more until
// it has ended, so a ticked last row means the scan has ended; before that the program may still be answering at
// the look where it stopped.
bool WaitUntilTicked(const RunningProgram& program, int row) {
    for (DWORD started = GetTickCount(); GetTickCount() - started < WATCH_SAFETY_LIMIT_MILLISECONDS;
         Sleep(POLL_MILLISECONDS)) {
        if (ReadFileListRow(program, row).Ticked) return true;
    }
    return false;
}

class LongWork : public ::testing::Test {
protected:
    void SetUp() override {
        if (!LinuxToolsAvailable()) {
            GTEST_SKIP() << "the trees of these tests are made longer and removed on the Linux side of Wine";
        }
        entries_ = LargeTree();
        ASSERT_TRUE(BuildTree(root_, entries_));
        std::vector<std::string> unknown;
        expected_ = ExpectedRows(root_, entries_, true, unknown);
        ASSERT_EQ(static_cast<size_t>(CANDIDATES), expected_.size());
        ASSERT_TRUE(WriteHistory(folder_, true, {root_}));
        ASSERT_TRUE(StartQuietly(program_, folder_));
    }

    // Adds the empty folders beside the candidates of every folder, made on the Linux side by one program where
    // the Windows calls would take minutes to make and remove them. They list no row: the rows expected stay.
    void AddEmptyFolders() {
        std::string script = "cd " + ShellQuoted(LinuxPathOf(Widen(root_))) + " || exit 1\nmkdir --";
        for (int folder = 0; folder < FOLDERS; ++folder) {
            for (int empty = 0; empty < EMPTY_FOLDERS_PER_FOLDER; ++empty)
                script += " f" + std::to_string(1000 + folder) + "/e" + std::to_string(1000 + empty);
        }
        script += " && echo made\n";
        std::string output;
        ASSERT_TRUE(RunLinuxScript(script, output));
        ASSERT_EQ("made\n", output);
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
        for (size_t row = 1000; row < count; row += 1000) checked.push_back(row);
        for (size_t row : checked)
            EXPECT_EQ(expected_[row], ReadFileListRow(program_, static_cast<int>(row))) << "row " << row;
    }

    ScratchTree folder_;
    const std::string root_ = folder_.Root() + "tree\\";
    // Removes the tree after the program has ended (members end in reverse order), before the scratch folder goes.
    LinuxRemoval treeRemoval_{Widen(folder_.Root() + "tree")};
    std::vector<TreeEntry> entries_;
    std::vector<FileListRow> expected_;
    RunningProgram program_;
};

}  // namespace

// The delete is sent as soon as the summary shows a running total, and every later read is sent after it. The
// program takes a posted message from its queue at its first look after the message came, so a further running
// total (answered at a look of the same scan) proves that the delete arrived while the scan ran.
TEST_F(LongWork, ScanShowsRunningTotalsKeepsAnsweringAndRefusesADeleteSentMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(AddEmptyFolders());
    const std::string final = FinalSummary(CANDIDATES, BytesOfFirstRows(expected_.size()));
    bool deleteSent = false;
    PickTopHistoryEntry(program_);
    Watch watch = WatchSummary(program_, [&](const std::string& text) {
        if (!deleteSent && ShowsFilesFound(text) && text != final) {
            PostMessageA(program_.Dialog(), WM_COMMAND, MAKEWPARAM(ID_DELETE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(program_.Control(ID_DELETE)));
            deleteSent = true;
        }
        return text == final;
    });
    EXPECT_EQ(0, watch.Unanswered) << "the window answers within a second throughout the scan";
    ASSERT_FALSE(watch.Texts.empty());
    ASSERT_EQ(final, watch.Texts.back());
    std::vector<int> runningTotals;
    for (const std::string& text : watch.Texts) {
        if (ShowsFilesFound(text) && text != final) runningTotals.push_back(std::stoi(text));
    }
    ASSERT_GE(runningTotals.size(), 2u) << "the summary changes while the scan runs";
    for (size_t index = 1; index < runningTotals.size(); ++index)
        EXPECT_LT(runningTotals[index - 1], runningTotals[index]) << "the running count only grows";
    // The last look of the walk may already show the final count.
    ASSERT_TRUE(WaitUntilTicked(program_, CANDIDATES - 1)) << "the scan ends";

    // The delete was refused: every file is still there, and the list is the scan's, every row ticked.
    ExpectRowsAsWalked(static_cast<size_t>(CANDIDATES));
    for (const FileListRow& row : expected_) ASSERT_TRUE(PathExists(row.Directory + row.Name)) << row.Name;
    std::vector<SeenMessageBox> boxes;
    CloseQuietly(program_, boxes);
}

// Escape is sent as soon as the summary shows a running total above zero, and the next read is sent after it. The
// program answers that read at a look and takes the Escape from its queue at the same look (or stopped before),
// so the answer is the summary of the stopped scan. The walk lasts many looks past its first running total, so the
// Escape comes while it runs; had the scan ended first, the rows would be all the candidates.
TEST_F(LongWork, EscapeStopsAScanAndTheListKeepsExactlyTheFilesFoundSoFar) {
    ASSERT_NO_FATAL_FAILURE(AddEmptyFolders());
    PickTopHistoryEntry(program_);
    bool escapeSent = false;
    std::string stoppedAt;
    Watch watch = WatchSummary(program_, [&](const std::string& text) {
        if (!ShowsFilesFound(text)) return false;
        if (escapeSent) {
            stoppedAt = text;
            return true;
        }
        if (std::stoi(text) > 0) {
            PostMessageA(program_.Control(ID_FILELIST), WM_KEYDOWN, VK_ESCAPE, 0);
            escapeSent = true;
        }
        return false;
    });
    EXPECT_EQ(0, watch.Unanswered);
    ASSERT_TRUE(escapeSent);
    const int kept = RowCount(program_);
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, CANDIDATES) << "Escape stopped the scan before its end";
    ASSERT_TRUE(WaitUntilTicked(program_, kept - 1)) << "the stopped scan ends";
    const std::string summary = FinalSummary(kept, BytesOfFirstRows(static_cast<size_t>(kept)));
    EXPECT_EQ(summary, stoppedAt) << "the summary counts the rows kept";
    EXPECT_EQ(summary, SummaryText(program_)) << "the summary stands still once the scan stopped";
    ExpectRowsAsWalked(static_cast<size_t>(kept));

    // A scan afterwards runs to its end as always.
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program_, 0, boxes));
    EXPECT_EQ(FinalSummary(CANDIDATES, BytesOfFirstRows(expected_.size())), SummaryText(program_));
    CloseQuietly(program_, boxes);
}

// The close is sent as soon as the summary shows a file done; the program takes it from its queue at its next look,
// one of the twenty and more a delete of this many files lasts, and stops after the file in hand.
TEST_F(LongWork, ClosingDuringADeleteStopsAfterTheFileInHandAndExitsZero) {
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(SelectHistoryEntry(program_, 0, boxes));
    ASSERT_EQ(CANDIDATES, RowCount(program_));
    PostMessageA(program_.Dialog(), WM_COMMAND, MAKEWPARAM(ID_DELETE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(program_.Control(ID_DELETE)));
    bool closeSent = false;
    Watch watch = WatchSummary(program_, [&](const std::string& text) {
        if (text.rfind("Deleting: ", 0) == 0 && text.rfind("Deleting: 0 of", 0) != 0) {
            PostMessageA(program_.Dialog(), WM_CLOSE, 0, 0);
            closeSent = true;
        }
        return closeSent;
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
    while (gone < expected_.size() && !PathExists(expected_[gone].Directory + expected_[gone].Name)) ++gone;
    EXPECT_GT(gone, 0u);
    EXPECT_LT(gone, expected_.size()) << "closing stopped the delete";
    for (size_t row = gone; row < expected_.size(); ++row)
        ASSERT_TRUE(PathExists(expected_[row].Directory + expected_[row].Name)) << "nothing after the stop: " << row;
}

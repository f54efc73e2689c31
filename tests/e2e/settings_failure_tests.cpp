// A settings file that cannot be read or written: the messages the user sees, and what the program does next.
#include <gtest/gtest.h>

#include <windows.h>

#include "cleaner_controls.h"
#include "cleaner_steps.h"
#include "prepared_files.h"

namespace {

// The history entry written when a start finds no settings file; the second test expects it still
// in the file that the quiet first start created.
constexpr char PLACEHOLDER[] = "No Directory selected";
// Message boxes are compared whole against what the helpers collected, so title and text must
// match exactly.
const SeenMessageBox WRITE_FAILURE{"Ini Problem", "Unable to write to Ini file", true};
const SeenMessageBox NO_DIRECTORY{"Error", "No Directory selected", true};

// Holds a file open without sharing; another process holding it so makes every open of it fail.
class HeldFile {
public:
    // Share mode 0 with OPEN_EXISTING makes this open fail when the file is missing or already
    // open elsewhere, so callers check IsHeld before relying on the hold.
    void Hold(const std::string& path) {
        handle_ = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Resetting the handle after closing makes a second Release, or the destructor after an
    // explicit Release, do nothing.
    void Release() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }
    ~HeldFile() { Release(); }

private:
    // Starts invalid, so IsHeld is false and the destructor closes nothing when Hold was never
    // called or failed.
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// Each pass builds its own folder and HeldFile, so a hold or directory from one case cannot reach
// the next; an ASSERT failure ends the whole test, not just the pass.
TEST(SettingsFailures, UnusableSettingsFileGivesMessagesAndAnEmptyHistory) {
    enum class Obstacle { HeldOpenFromStart, IsADirectory };
    struct FailureCase {
        const char* Name;
        Obstacle How;
    };
    const FailureCase cases[] = {
        {"file held open by another process", Obstacle::HeldOpenFromStart},
        {"a directory in place of the file", Obstacle::IsADirectory},
    };
    // Flag 1 and one directory; in the held case this content must survive untouched, which shows
    // no write got through.
    const std::string earlierContent = SettingsLines({"1", "C:\\keep\\"});
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.Name);
        ScratchTree folder;
        HeldFile held;
        // The held case writes a real file first and then locks it, so the program meets a file
        // that exists but cannot be opened; the other case puts a directory where the file
        // belongs.
        if (failureCase.How == Obstacle::HeldOpenFromStart) {
            ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), earlierContent));
            held.Hold(SettingsPath(folder));
            ASSERT_TRUE(held.IsHeld());
        } else {
            ASSERT_TRUE(MakeDirectory(SettingsPath(folder)));
        }
        RunningProgram program;
        std::vector<SeenMessageBox> boxes;
        ASSERT_TRUE(StartAndWaitForDialog(program, folder, boxes));
        // The file counts as missing, and creating it fails.
        EXPECT_EQ(std::vector<SeenMessageBox>{WRITE_FAILURE}, boxes);
        EXPECT_TRUE(HistoryEntries(program).empty());
        EXPECT_FALSE(OptionChecked(program));

        // With no directory at all, a scan is refused like the placeholder.
        boxes.clear();
        // After the refused scan the option reads as checked, the list stays empty and the summary
        // keeps its start text.
        ASSERT_TRUE(ClickButton(program, 5, boxes));
        EXPECT_EQ(std::vector<SeenMessageBox>{NO_DIRECTORY}, boxes);
        EXPECT_TRUE(OptionChecked(program));
        EXPECT_TRUE(ReadFileList(program).empty());
        EXPECT_EQ("Give me Files !", SummaryText(program));

        boxes.clear();
        // Starting at 1 makes the later check for 0 show that Close stored the program's real exit
        // code.
        DWORD exitCode = 1;
        ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
        EXPECT_EQ(std::vector<SeenMessageBox>({WRITE_FAILURE, WRITE_FAILURE}), boxes) << "one per close event";
        EXPECT_EQ(0u, exitCode);
        // The hold shares nothing, so the file check below could not read the file until it is
        // released.
        held.Release();
        if (failureCase.How == Obstacle::HeldOpenFromStart) {
            ASSERT_NO_FATAL_FAILURE(ExpectSettingsFile(folder, earlierContent));
        } else {
            // The directory must still be there after close, so the program did not remove or
            // replace it.
            DWORD attributes = GetFileAttributesA(SettingsPath(folder).c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
        }
    }
}

// The quiet start on an empty folder creates the file with flag 1 and the placeholder; the file is
// locked only after that, so both write attempts at close fail and the first run's content stays.
TEST(SettingsFailures, SettingsThatCannotBeWrittenAtCloseGiveOneMessagePerCloseEvent) {
    ScratchTree folder;
    RunningProgram program;
    ASSERT_TRUE(StartQuietly(program, folder));
    std::vector<SeenMessageBox> boxes;
    HeldFile held;
    held.Hold(SettingsPath(folder));
    ASSERT_TRUE(held.IsHeld());
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    held.Release();
    EXPECT_EQ(std::vector<SeenMessageBox>({WRITE_FAILURE, WRITE_FAILURE}), boxes);
    EXPECT_EQ(0u, exitCode);
    ExpectSettingsFile(folder, SettingsLines({"1", PLACEHOLDER}), "the file of the first run stays as it was");
}

TEST(SettingsFailures, FileThatBecomesUnreadableBeforeTheDialogStartsGivesTheReadMessage) {
    ScratchTree folder;
    const std::string earlierContent = SettingsLines({"1", "C:\\keep\\"});
    ASSERT_TRUE(WriteWholeFile(SettingsPath(folder), earlierContent));
    RunningProgram program;
    HeldFile held;
    struct Hold {
        HeldFile* File;
        std::string Path;
    } hold{&held, SettingsPath(folder)};
    // The program has found the file at its start; it is taken away before the dialog reads it.
    auto holdNow = [](void* context) {
        auto* hold = static_cast<Hold*>(context);
        hold->File->Hold(hold->Path);
    };
    ASSERT_TRUE(program.StartStoppingAtDialogCreation(folder.Root(), holdNow, &hold));
    // Confirms that the callback ran and actually got the lock before the dialog was waited for.
    ASSERT_TRUE(held.IsHeld());
    std::vector<SeenMessageBox> boxes;
    ASSERT_TRUE(program.WaitForDialog(boxes));
    EXPECT_EQ(std::vector<SeenMessageBox>({{"Ini Problem", "Unable to read from Ini file", true}}), boxes);
    EXPECT_TRUE(HistoryEntries(program).empty());
    EXPECT_FALSE(OptionChecked(program));
    // Released before close so that the write at close can succeed.
    held.Release();

    // Readable again at close: the empty history and the option are written.
    boxes.clear();
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(0u, exitCode);
    ExpectSettingsFile(folder, SettingsLines({"0"}));
}

// Steps the end-to-end tests take again and again with the cleaner, checked as they go (see cleaner_steps.h).
#include "cleaner_steps.h"

// Starts the program and waits for its dialog, collecting the message boxes of its start.
::testing::AssertionResult StartAndWaitForDialog(RunningProgram& program, const ScratchTree& folder,
                                                 std::vector<SeenMessageBox>& boxes) {
    if (!program.Start(folder.Root())) {
        return ::testing::AssertionFailure() << "the program did not start";
    }
    if (!program.WaitForDialog(boxes)) {
        return ::testing::AssertionFailure() << "the dialog did not appear";
    }
    return ::testing::AssertionSuccess();
}

// Starts the program and waits for its dialog; a message box on the way fails the step.
::testing::AssertionResult StartQuietly(RunningProgram& program, const ScratchTree& folder) {
    std::vector<SeenMessageBox> boxes;
    ::testing::AssertionResult started = StartAndWaitForDialog(program, folder, boxes);
    if (started && !boxes.empty()) {
        return ::testing::AssertionFailure() << "unexpected message box: " << boxes[0].Text;
    }
    return started;
}

// Starts the program, waits for its dialog and scans the top history entry.
::testing::AssertionResult StartAndScanTopEntry(RunningProgram& program, const ScratchTree& folder,
                                                std::vector<SeenMessageBox>& boxes) {
    ::testing::AssertionResult started = StartAndWaitForDialog(program, folder, boxes);
    if (started && !SelectHistoryEntry(program, 0, boxes)) {
        return ::testing::AssertionFailure() << "the scan of the top history entry did not end";
    }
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

// Steps the end-to-end tests take again and again, checked as they go (see program_steps.h).
#include "program_steps.h"

::testing::AssertionResult StartQuietly(RunningProgram& program, const ScratchTree& folder) {
    // Each step returns at once with its own message, so a caller's ASSERT_TRUE names the step
    // that failed.
    if (!program.Start(folder.Root())) {
        return ::testing::AssertionFailure() << "the program did not start";
    }
    std::vector<SeenMessageBox> boxes;
    if (!program.WaitForDialog(boxes)) {
        return ::testing::AssertionFailure() << "the dialog did not appear";
    }
    // Any box shown before the dialog fails the start; only the first box's text is named.
    if (!boxes.empty()) {
        return ::testing::AssertionFailure() << "unexpected message box: " << boxes[0].Text;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartAndScanTopEntry(RunningProgram& program, const ScratchTree& folder,
                                                std::vector<SeenMessageBox>& boxes) {
    if (!program.Start(folder.Root())) {
        return ::testing::AssertionFailure() << "the program did not start";
    }
    if (!program.WaitForDialog(boxes)) {
        return ::testing::AssertionFailure() << "the dialog did not appear";
    }
    // Index 0 is the top entry; the boxes its scan raises are left for the caller to check.
    if (!SelectHistoryEntry(program, 0, boxes)) {
        return ::testing::AssertionFailure() << "the scan of the top history entry did not end";
    }
    return ::testing::AssertionSuccess();
}

void CloseQuietly(RunningProgram& program, std::vector<SeenMessageBox>& boxes) {
    // Starts nonzero, so the check for 0 below rests on the code Close reports.
    DWORD exitCode = 1;
    // A fatal failure here returns only from this helper, not from the calling test.
    ASSERT_TRUE(program.Close(CloseRequest::CloseMessage, boxes, exitCode));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(0u, exitCode);
}

void ExpectSettingsFile(const ScratchTree& folder, const std::string& content, const char* why) {
    std::string saved;
    // The reason is streamed into both checks; a missing file stops before the comparison.
    ASSERT_TRUE(ReadWholeFile(SettingsPath(folder), saved)) << why;
    EXPECT_EQ(content, saved) << why;
}

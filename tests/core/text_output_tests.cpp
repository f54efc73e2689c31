// Text output to standard output (redirected to a file) and the line-end rule of window output.
#include <gtest/gtest.h>

#include "core_internal.h"
#include "core_test_support.h"

#include <string.h>

#include <string>

namespace {

// Runs print with standard output redirected to a scratch file and gives what was written.
template <typename Print> std::string CapturedOutput(Print print) {
    ScratchTree directory;
    std::string path = directory.File("stdout.txt");
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    // Standard output points at the file only while print runs. The saved handle is restored
    // before the file is closed.
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    print();
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(file);
    return ReadWholeFile(path);
}

}  // namespace

TEST(TextOutput, ConsoleItemsFormattedByType) {
    struct Case {
        const char* Name;
        std::string Actual;
        std::string Expected;
    };
    // On the console an integer is followed by one blank with none before it, and a double gets a
    // blank in the sign position and two decimals. The 8-bit tags print the character of the low
    // byte, so 0x142 prints 'B', and the 16-bit tags use the low 16 bits. A TAG_WINDOW that is not
    // the first item prints as a number. Doubles and 64-bit integers each take 8 bytes of the
    // argument list: 1.0, 5000000000 and 1 print as " 1.00", "5000000000 " and "1 ", followed by
    // "|".
    const Case cases[] = {
        {"string then int", CapturedOutput([] { PrintValues(2, TAG_STRING, "x=", TAG_INT, 5); }), "x=5 "},
        {"double", CapturedOutput([] { PrintValues(1, TAG_FLOAT64, 2.5); }), " 2.50"},
        {"negative double", CapturedOutput([] { PrintValues(1, TAG_FLOAT64, -2.5); }), "-2.50"},
        {"char", CapturedOutput([] { PrintValues(2, TAG_UINT8, 65, TAG_INT8, 0x142); }), "AB"},
        {"int64", CapturedOutput([] { PrintValues(1, TAG_INT64, -1LL); }), "-1 "},
        {"uint64", CapturedOutput([] { PrintValues(1, TAG_UINT64, 18446744073709551615ULL); }),
         "18446744073709551615 "},
        {"uint32", CapturedOutput([] { PrintValues(1, TAG_UINT, 4000000000u); }), "4000000000 "},
        {"int32", CapturedOutput([] { PrintValues(1, TAG_INT, -7); }), "-7 "},
        {"uint16", CapturedOutput([] { PrintValues(1, TAG_UINT16, 0x1FFFF); }), "65535 "},
        {"int16", CapturedOutput([] { PrintValues(1, TAG_INT16, 0xFFFF); }), "-1 "},
        {"float", CapturedOutput([] { PrintValues(1, TAG_FLOAT32, PictureFloat(0.5f)); }), " 0.50"},
        {"wide", CapturedOutput([] { PrintValues(1, TAG_WSTRING, L"wide"); }), "wide"},
        {"other tag", CapturedOutput([] { PrintValues(1, TAG_NONE, 7); }), "7 "},
        {"window tag later", CapturedOutput([] { PrintValues(2, TAG_STRING, "w", TAG_WINDOW, 12); }), "w12 "},
        {"mixed 64-bit words", CapturedOutput([] {
             PrintValues(4, TAG_FLOAT64, 1.0, TAG_INT64, 5000000000LL, TAG_UINT64, 1ULL, TAG_STRING, "|");
         }),
         " 1.005000000000 1 |"},
        {"no line end added", CapturedOutput([] {
             PrintValues(1, TAG_STRING, "a\r\n");
             PrintValues(1, TAG_STRING, "b");
         }),
         "a\r\nb"},
        {"nothing", CapturedOutput([] { PrintValues(0); }), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

TEST(TextOutput, OutputBeyondTheBufferIsCut) {
    std::string longText(40000, 'w');
    std::string written =
        CapturedOutput([&] { PrintValues(3, TAG_STRING, "head", TAG_STRING, longText.c_str(), TAG_INT, 1); });
    // The output buffer holds 32768 bytes and anything beyond is dropped; 4 + 40000 characters
    // already exceed it.
    EXPECT_EQ(written.size(), 32768u);
    EXPECT_EQ(written.substr(0, 5), "headw");
    std::string exact(32766, 'e');
    // 32766 characters leave room for only 2 more, so just "12" of the number is written.
    written = CapturedOutput([&] { PrintValues(2, TAG_STRING, exact.c_str(), TAG_INT, 12345); });
    EXPECT_EQ(written, exact + "12");
}

TEST(TextOutput, WindowOutputDropsOneTrailingLineEnd) {
    struct Case {
        const char* Text;
        int32_t Expected;
    };
    // At most one trailing line end, CR LF or a lone LF, is dropped, so "ab\n\n" and "a\r\n\r\n"
    // both keep 3. A trailing lone CR is kept, so "ab\r" stays at 3.
    const Case cases[] = {
        {"ab\r\n", 2}, {"\n", 0}, {"\r\n", 0},      {"ab\r", 3}, {"ab\n\n", 3},
        {"ab", 2},     {"", 0},   {"a\r\n\r\n", 3}, {"\r", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowTextLength(c.Text, static_cast<int32_t>(strlen(c.Text))), c.Expected) << c.Text;
}

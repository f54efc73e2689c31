// String functions: tables of cases, word-wise length and copy at every alignment and at a page's end.
#include <gtest/gtest.h>

#include "core_test_support.h"

#include <string.h>

#include <string>

// Each call's result goes through Take into a std::string while the array is built. MidPart
// positions are 1-based, so "abcdef" from 3 for 2 gives "cd".
TEST(Strings, LeftPartMidPartAndTrimming) {
    struct Case {
        std::string Actual;
        const char* Expected;
    };
    // A count below zero gives "" from LeftPart, Spaces and RepeatChar, but a negative MidPart
    // count means the rest of the text. A MidPart start of 0 or below counts from the first
    // character, and a start past the end gives "". Trimming removes only spaces and tabs, so CR
    // and LF survive on either side. CharToString keeps only the low byte: 0x141 gives 0x41, the
    // same "A" as 65, and 0 gives an empty string.
    const Case cases[] = {
        {Take(LeftPart("abc", 2)), "ab"},
        {Take(LeftPart("abc", -1)), ""},
        {Take(LeftPart("abc", 10)), "abc"},
        {Take(LeftPart("", 3)), ""},
        {Take(MidPart("abcdef", 3, 2)), "cd"},
        {Take(MidPart("abcdef", 3, -1)), "cdef"},
        {Take(MidPart("abcdef", 0, 2)), "ab"},
        {Take(MidPart("abcdef", -40, 3)), "abc"},
        {Take(MidPart("abcdef", 7, 2)), ""},
        {Take(MidPart("abcdef", 5, 10)), "ef"},
        {Take(MidPart("abcdef", 2, 0)), ""},
        {Take(MidPart("abcdef", 6, 1)), "f"},
        // start + count beyond the signed 32-bit range still stops at the end of the text
        {Take(MidPart("abcdef", 3, INT32_MAX)), "cdef"},
        {Take(MidPart("abcdef", INT32_MAX, INT32_MAX)), ""},
        {Take(MidPart("abcdef", INT32_MIN, INT32_MAX)), "abcdef"},
        {Take(MidPart("", 1, 5)), ""},
        {Take(TrimLeft("\t  ab")), "ab"},
        {Take(TrimLeft("  a b  ")), "a b  "},
        {Take(TrimLeft("\r\nab")), "\r\nab"},
        {Take(TrimRight("ab \t")), "ab"},
        {Take(TrimRight("  a b")), "  a b"},
        {Take(TrimRight("ab\r\n")), "ab\r\n"},
        {Take(TrimLeft("   ")), ""},
        {Take(TrimRight("   ")), ""},
        {Take(TrimRight(" \t \t")), ""},
        {Take(UpperCase("Vara zurured.aout")), "VARA ZURURED.AOUT"},
        {Take(UpperCase("listbox")), "LISTBOX"},
        {Take(DuplicateString("copy")), "copy"},
        {Take(CharToString(65)), "A"},
        {Take(CharToString(0x141)), "A"},
        {Take(CharToString(0)), ""},
        {Take(Spaces(0)), ""},
        {Take(Spaces(-5)), ""},
        {Take(Spaces(3)), "   "},
        {Take(RepeatChar(3, 'x')), "xxx"},
        {Take(RepeatChar(-1, 'x')), ""},
    };
    // The index is streamed into each failure so a failing entry can be found in the table.
    for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index)
        EXPECT_EQ(cases[index].Actual, cases[index].Expected) << "case " << index;
}

TEST(Strings, FindSubstringPositions) {
    struct Case {
        const char* Text;
        const char* Sub;
        uint32_t Start;
        uint32_t Expected;
    };
    // FindSubstring gives a 1-based position, or 0 when there is no match. A start of 0 acts as 1,
    // and a start past the last character, an empty pattern or empty text all give 0. Matching is
    // case-sensitive, so ".a" misses ".A". An attempt that fails after a partial match does not
    // skip the characters it compared, so "aab" is found in "aaab" at 2.
    const Case cases[] = {
        {"x.A.AOUT", ".A", 1, 2},     {"x.A.AOUT", ".A", 3, 4}, {"x.A.AOUT", ".A", 0, 2},
        {"x.A.AOUT", ".A", 9, 0},     {"x.A.AOUT", ".A", 8, 0}, {"x.A.AOUT", "T", 8, 8},
        {"x.A.AOUT", "", 1, 0},       {"", ".A", 1, 0},         {"", "", 0, 0},
        {"x.A", ".a", 1, 0},          {"aaab", "aab", 1, 2},    {"abc", "abcd", 1, 0},
        {"abc", "c", 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSubstring(c.Text, c.Sub, c.Start), c.Expected)
            << "\"" << c.Sub << "\" in \"" << c.Text << "\" from " << c.Start;
    }
}

TEST(Strings, CharacterCodesAndAssignment) {
    EXPECT_EQ(FirstCharCode(""), 0u);
    // "\xC8" gives 200, so the first byte is read as unsigned.
    EXPECT_EQ(FirstCharCode("\xC8z"), 200u);
    EXPECT_EQ(FirstCharCode("A"), 65u);

    StringVariable variable;
    // The '#' fill shows that the copy writes its own terminator instead of relying on earlier
    // zeros.
    memset(variable, '#', sizeof(variable));
    std::string longText(300, 'q');
    longText[253] = 'L';
    // Only the first 254 characters are kept, so the 'L' at index 253 is the last one copied.
    AssignString(variable, longText.c_str());
    EXPECT_EQ(std::string(variable), longText.substr(0, 254));
    EXPECT_EQ(variable[253], 'L');

    AssignResult(variable, ConcatStrings({"a", "b"}));
    EXPECT_STREQ(variable, "ab");
}

// Source and destination each start 0 to 3 bytes past a 16-byte boundary, and lengths run from 0
// to 39. This meets every pairing of a misaligned start with a partial last word.
TEST(Strings, LengthCopyAndAppendAtEveryAlignment) {
    alignas(16) char source[80];
    alignas(16) char destination[96];
    for (int sourceOffset = 0; sourceOffset < 4; ++sourceOffset) {
        for (int destinationOffset = 0; destinationOffset < 4; ++destinationOffset) {
            for (int length = 0; length < 40; ++length) {
                char* text = source + sourceOffset;
                // Because of the 'z' fill after the terminator, a length routine that read past
                // the NUL would still see nonzero bytes and report too much.
                memset(source, 'z', sizeof(source));
                for (int index = 0; index < length; ++index) text[index] = static_cast<char>('a' + index % 26);
                text[length] = '\0';
                ASSERT_EQ(StringLength(text), static_cast<uint32_t>(length));
                // The '#' fill makes any stray write past the terminator visible at target[length
                // + 1].
                memset(destination, '#', sizeof(destination));
                char* target = destination + destinationOffset;
                // CopyString returns its destination pointer.
                ASSERT_EQ(CopyString(target, text), target);
                ASSERT_STREQ(target, text);
                // Nothing is written after the terminator.
                ASSERT_EQ(target[length + 1], '#') << sourceOffset << "/" << destinationOffset << "/" << length;
            }
        }
    }
    // AppendString returns the buffer, and appending an empty string leaves it unchanged.
    char buffer[32] = "Vara ";
    EXPECT_EQ(AppendString(buffer, "Zurured"), buffer);
    EXPECT_STREQ(buffer, "Vara Zurured");
    AppendString(buffer, "");
    EXPECT_STREQ(buffer, "Vara Zurured");
    // Bytes with the high bit set count as characters; only a zero byte ends the string.
    EXPECT_EQ(StringLength("\xFF\x80\x01"), 3u);
}

TEST(Strings, ReadingStopsInsideTheStorageOfAStringAtTheEndOfAPage) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    // Two pages are committed and the second is then made inaccessible. Any read past the first
    // page's last byte therefore raises an access violation.
    auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD oldProtection;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &oldProtection));
    char destination[64];
    for (int length = 0; length < 12; ++length) {
        // The terminator is the last readable byte; any read beyond it faults.
        char* text = pages + page - 1 - length;
        memset(text, 'k', length);
        text[length] = '\0';
        EXPECT_EQ(StringLength(text), static_cast<uint32_t>(length));
        for (int offset = 0; offset < 4; ++offset) {
            CopyString(destination + offset, text);
            EXPECT_EQ(std::string(destination + offset), std::string(length, 'k'));
        }
        EXPECT_EQ(Take(DuplicateString(text)), std::string(length, 'k'));
        // From position 2, a text of length n gives n - 1 characters. For lengths 0 and 1 the
        // start lies past the end, so the result is empty.
        EXPECT_EQ(Take(MidPart(text, 2, INT32_MAX)), std::string(length > 1 ? length - 1 : 0, 'k'));
        EXPECT_EQ(Take(LeftPart(text, INT32_MAX)), std::string(length, 'k'));
        // "kx" never occurs, so the search has to scan up to the terminator and stop there.
        EXPECT_EQ(FindSubstring(text, "kx", 1), 0u);
        EXPECT_EQ(Take(TrimRight(text)), std::string(length, 'k'));
    }
    // A size of 0 with MEM_RELEASE frees the whole reservation from its base.
    VirtualFree(pages, 0, MEM_RELEASE);
}

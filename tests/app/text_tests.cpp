// Pure text rules of the application: extensions, size and summary texts, settings path.
#include "app_test_support.h"

// Copies a runtime-allocated text into a std::string and frees it with MemFree, so each check can
// compare the result inline without leaking. A null pointer becomes "<null>", so a missing result
// fails the comparison instead of crashing.
static std::string TakeText(char* text) {
    std::string copy = text ? text : "<null>";
    if (text) MemFree(text);
    return copy;
}

// The cases fix the rules. The extension starts at the last dot and keeps that dot: "g." gives "."
// and "h" gives "". Blanks and tabs around the name are ignored, so "  k.o \t" gives ".O". A dot
// before the last backslash does not count, so "dir.x\\name" gives "".
TEST(AppText, FileExtensionTakesUpperCasePartFromLastDot) {
    struct Case {
        const wchar_t* Name;
        const wchar_t* Extension;
    } cases[] = {
        {L"a.o", L".O"},
        {L"B.O", L".O"},
        {L"c.a", L".A"},
        {L"d.aout", L".AOUT"},
        {L".o", L".O"},
        {L"e.obj", L".OBJ"},
        {L"f.out", L".OUT"},
        {L"g.", L"."},
        {L"h", L""},
        {L"i.o.bak", L".BAK"},
        {L"j.x.o", L".O"},
        {L"", L""},
        {L"  k.o \t", L".O"},
        {L"\tm.a", L".A"},
        {L"dir.x\\name", L""},
        {L"C:\\a.b\\c.Aout", L".AOUT"},
        {L"x.\u00E9", L".\u00C9"},  // upper case beyond ASCII too
    };
    for (const Case& c : cases) EXPECT_EQ(FileExtension(c.Name), c.Extension);
}

TEST(AppText, FileExtensionOfNameLongerThanTextVariableIsNotCut) {
    // A 255-character name whose last character changes the extension: cutting it would make it ".O".
    std::wstring name(250, L'n');
    // 250 'n' characters plus the five characters ".o.ob" make exactly 255. Losing the final "b"
    // would leave ".o.o", whose extension is ".O".
    name += L".o.ob";
    ASSERT_EQ(name.size(), 255u);
    EXPECT_EQ(FileExtension(name.c_str()), L".OB");
}

// The expected texts fix the layout. 0 is nine characters wide (eight blanks, then "0") and 1,234
// is ten (five blanks). Longer numbers get no padding.
TEST(AppText, SizeTextKeepsLeadingBlanksAndShowsWholeSixtyFourBitSize) {
    struct Case {
        int64_t Size;
        const char* Text;
    } cases[] = {
        {0, "        0"},
        {1234, "     1,234"},
        {123456789, "123,456,789"},
        {1234567890, "1,234,567,890"},
        {2147483648LL, "2,147,483,648"},
        {3LL << 30, "3,221,225,472"},
        {5000000000LL, "5,000,000,000"},
    };
    // The cases from 2147483648 upward need more than 32 bits; 3LL << 30 is 3,221,225,472. A size
    // cut to 32 bits would give a different text.
    for (const Case& c : cases) EXPECT_EQ(TakeText(SizeText(c.Size)), c.Text) << c.Size;
}

// The count is written without grouping (40000 stays "40000") while the total is grouped.
// 4294967296 + 1234 must read 4,294,968,530; a total cut to 32 bits would read 1,234.
TEST(AppText, SummaryTextCountsFilesAndGroupsTotal) {
    struct Case {
        int32_t Count;
        int64_t Total;
        const char* Line;
    } cases[] = {
        {3, 1234567, " 3 Files found, using 1,234,567 Bytes"},
        {0, 0, " 0 Files found, using 0 Bytes"},
        {1, 1234, " 1 Files found, using 1,234 Bytes"},
        {2, 2100000000, " 2 Files found, using 2,100,000,000 Bytes"},
        {2, 4294967296LL + 1234, " 2 Files found, using 4,294,968,530 Bytes"},
        {40000, 1234567890123LL, " 40000 Files found, using 1,234,567,890,123 Bytes"},
    };
    for (const Case& c : cases) EXPECT_EQ(TakeText(SummaryText(c.Count, c.Total)), c.Line) << c.Total;
}

// "Vara Zurured.ini" is 16 characters. A start of 238 gives a 254-character path, which fits; 239
// would give 255, which is refused.
TEST(AppText, SettingsPathIsLeftEmptyRatherThanCut) {
    struct Case {
        size_t StartLength;
        bool Fits;
    } cases[] = {{3, true}, {100, true}, {238, true}, {239, false}, {254, false}};
    for (const Case& c : cases) {
        // "C:" plus StartLength - 3 'd' characters plus a backslash makes exactly StartLength
        // characters. StartLength must be at least 3 because the subtraction is done in size_t.
        std::string start = "C:" + std::string(c.StartLength - 3, 'd') + "\\";
        ASSERT_EQ(start.size(), c.StartLength);
        // The path starts as "junk", so the refused cases show that BuildSettingsPath empties it
        // rather than leaving the old text.
        StringVariable path = "junk";
        int32_t result = BuildSettingsPath(start.c_str(), path);
        if (c.Fits) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(std::string(path), start + "Vara Zurured.ini");
        } else {
            EXPECT_EQ(result, -1) << c.StartLength;
            EXPECT_STREQ(path, "") << c.StartLength;
        }
    }
}

// The first outcome equals the deleted count; the later entries add up to "left ticked". In the
// second case 1 + 1 + 2 = 4, and in the third 3 + 2 = 5. Zero outcomes are left out of the list,
// and a count of 1 gives "file" rather than "files". The first case sets only six outcomes, so the
// seventh is zero.
TEST(AppText, DeleteReportCountsWhatWasDeletedAndWhyTheRestWasLeft) {
    struct Case {
        int32_t Deleted;
        int64_t Bytes;
        int32_t Outcomes[DELETE_OUTCOMES];  // deleted, changed, in use, read-only, denied, gone, unnameable
        const char* Text;
    } cases[] = {
        {1148,
         282762618,
         {1148, 9, 0, 0, 0, 0},
         "1,148 files deleted (282,762,618 bytes); 9 left ticked: 9 changed since the search or reaching another file"},
        {1,
         5,
         {1, 0, 1, 1, 0, 2},
         "1 file deleted (5 bytes); 4 left ticked: 1 in use by another program, 1 read-only, 2 already gone"},
        {0,
         0,
         {0, 0, 0, 0, 3, 0, 2},
         "0 files deleted (0 bytes); 5 left ticked: 3 access denied, 2 named with characters Windows does not allow"},
    };
    for (const Case& c : cases) {
        char* text = DeleteReportText(c.Deleted, c.Bytes, c.Outcomes);
        EXPECT_STREQ(c.Text, text);
        MemFree(text);
    }
}

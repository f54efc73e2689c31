// Number to text, text to number and 64-bit decimal text.
#include <gtest/gtest.h>

#include "core_test_support.h"

#include <math.h>

#include <string>

// Output is a blank, then the sign, then the digits; whole values within the 64-bit range print
// without decimals, others with DisplayPrecision places, so 2^63 gets ".00" and 123.456 becomes "
// 123.46"; -0.0 prints as " 0".
TEST(Numbers, NumberToTextGivesBlankSignDigitsAndDisplayPrecision) {
    struct Case {
        double Value;
        const char* Expected;
    };
    const Case cases[] = {
        {7, " 7"},
        {5, " 5"},
        {-5, " -5"},
        {0, " 0"},
        {-0.0, " 0"},
        {1.5, " 1.50"},
        {2.5, " 2.50"},
        {-0.25, " -0.25"},
        {2147483648.0, " 2147483648"},
        {3000000000.0, " 3000000000"},
        {-9007199254740992.0, " -9007199254740992"},
        {-9223372036854775808.0, " -9223372036854775808"},   // -2^63, the smallest 64-bit integer
        {9223372036854775808.0, " 9223372036854775808.00"},  // 2^63 is past the largest
        {0.001, " 0.00"},
        {123.456, " 123.46"},
        {1e20, " 100000000000000000000.00"},
        {HUGE_VAL, " Infinity"},
        {-HUGE_VAL, " -Infinity"},
        {__builtin_nan(""), " NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(NumberToText(c.Value)), c.Expected) << c.Value;
    // DisplayPrecision is global state, so it is saved and restored for the tests that follow.
    int32_t saved = DisplayPrecision;
    DisplayPrecision = 4;
    EXPECT_EQ(Take(NumberToText(0.5)), " 0.5000");
    DisplayPrecision = 0;
    // At precision 0, 3.75 rounds to " 4".
    EXPECT_EQ(Take(NumberToText(3.75)), " 4");
    // A precision beyond the 512-byte block is cut, never written past it.
    DisplayPrecision = 2000;
    // 511 characters plus the terminator fill the 512-byte block.
    EXPECT_EQ(Take(NumberToText(0.5)).size(), 511u);
    DisplayPrecision = saved;
}

// A comma every three digits counted from the right, no leading blank, and INT64_MIN keeps all 19
// digits.
TEST(Numbers, GroupedNumberTextGroupsThousandsWithoutBlanks) {
    struct Case {
        int64_t Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {-999999, "-999,999"},
        {100000000000LL, "100,000,000,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        char* text = GroupedNumberText(c.Value);
        EXPECT_STREQ(c.Text, text) << c.Value;
        MemFree(text);
    }
}

// Blanks and tabs are skipped but a newline is not; only '-' is taken as a sign, so "+5" gives 0;
// reading stops at the first character that does not fit, so commas, exponents and a second point
// end the number.
TEST(Numbers, TextToNumberReadsTheLeadingDecimalNumber) {
    struct Case {
        const char* Text;
        double Expected;
    };
    const Case cases[] = {
        {"  12", 12},     {"\t-3.5", -3.5}, {"1,000", 1},   {"1e3", 1},
        {"+5", 0},        {".5", 0.5},      {"", 0},        {"abc", 0},
        {"7x", 7},        {"1.2.3", 1.2},   {" - 4", -0.0}, {"0042", 42},
        {"-12.5", -12.5}, {"\n5", 0},       {"1", 1},       {"123456789012", 123456789012.0},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.Text), c.Expected) << "\"" << c.Text << "\"";
    // A lone "-" gives negative zero, which still compares equal to 0.0.
    EXPECT_TRUE(signbit(TextToNumber("-")));
    EXPECT_EQ(TextToNumber("-"), 0.0);
    EXPECT_EQ(TextToNumber(nullptr), 0.0);
}

// FormatSigned64 and FormatUnsigned64 get the value as two 32-bit halves and write the digits, a
// trailing blank and a terminator, returning the length without the terminator; the same bits give
// "-1" signed and "18446744073709551615" unsigned.
TEST(Numbers, SixtyFourBitDecimalTextWithTrailingBlank) {
    struct Case {
        uint64_t Bits;
        bool Signed;
        const char* Expected;
    };
    const Case cases[] = {
        {0, true, "0 "},
        {0, false, "0 "},
        {static_cast<uint64_t>(-1LL), true, "-1 "},
        {static_cast<uint64_t>(-1LL), false, "18446744073709551615 "},
        {0x8000000000000000ull, true, "-9223372036854775808 "},
        {0x8000000000000000ull, false, "9223372036854775808 "},
        {0x7FFFFFFFFFFFFFFFull, true, "9223372036854775807 "},
        {5000000000ull, true, "5000000000 "},
        {4294967295ull, true, "4294967295 "},
    };
    for (const Case& c : cases) {
        char text[32];
        // The '#' fill makes STREQ fail unless a terminator was really written.
        memset(text, '#', sizeof(text));
        // For 5000000000, the high half is 1 and the low half is 705032704.
        uint32_t low = static_cast<uint32_t>(c.Bits);
        uint32_t high = static_cast<uint32_t>(c.Bits >> 32);
        uint32_t written = c.Signed ? FormatSigned64(text, low, high) : FormatUnsigned64(text, low, high);
        EXPECT_STREQ(text, c.Expected);
        EXPECT_EQ(written, strlen(c.Expected));
    }
}

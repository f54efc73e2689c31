// Pure text rules of the application: extensions, path splitting, size and summary texts, settings path.
#include "app_test_support.h"

static std::string TakeText(char* text) {
    std::string copy = text ? text : "<null>";
    if (text) MemFree(text);
    return copy;
}

TEST(AppText, FileExtensionTakesUpperCasePartFromLastDot) {
    struct Case {
        const char* Name;
        const char* Extension;
    } cases[] = {
        {"a.o", ".O"},     {"B.O", ".O"},     {"c.a", ".A"},      {"d.aout", ".AOUT"}, {".o", ".O"},
        {"e.obj", ".OBJ"}, {"f.out", ".OUT"}, {"g.", "."},        {"h", ""},           {"i.o.bak", ".BAK"},
        {"j.x.o", ".O"},   {"", ""},          {"  k.o \t", ".O"}, {"dir.x\\name", ""}, {"C:\\a.b\\c.Aout", ".AOUT"},
        {"\tm.a", ".A"},
    };
    for (const Case& c : cases) EXPECT_EQ(TakeText(FileExtension(c.Name)), c.Extension) << c.Name;
}

TEST(AppText, FileExtensionOfNameLongerThanTextVariableIsNotCut) {
    // A 255-character name whose last character changes the extension: cutting it would make it ".O".
    std::string name(250, 'n');
    name += ".o.ob";
    ASSERT_EQ(name.size(), 255u);
    EXPECT_EQ(TakeText(FileExtension(name.c_str())), ".OB");
}

TEST(AppText, SplitPathKeepsBackslashWithDirectory) {
    struct Case {
        const char* Path;
        const char* Name;
        const char* Directory;
    } cases[] = {
        {"C:\\a\\b.o", "b.o", "C:\\a\\"},          {"C:\\a\\", "", "C:\\a\\"}, {"b.o", "b.o", ""},       {"", "", ""},
        {"  C:\\x y\\z.o\t ", "z.o", "C:\\x y\\"}, {"\\top", "top", "\\"},     {"a\\\\b", "b", "a\\\\"},
    };
    for (const Case& c : cases) {
        StringVariable name = "junk";
        StringVariable directory = "junk";
        EXPECT_EQ(SplitPath(c.Path, name, directory), 0);
        EXPECT_STREQ(name, c.Name) << c.Path;
        EXPECT_STREQ(directory, c.Directory) << c.Path;
    }
}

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
    for (const Case& c : cases) EXPECT_EQ(TakeText(SizeText(c.Size)), c.Text) << c.Size;
}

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

TEST(AppText, SettingsPathIsLeftEmptyRatherThanCut) {
    struct Case {
        size_t StartLength;
        bool Fits;
    } cases[] = {{3, true}, {100, true}, {238, true}, {239, false}, {254, false}};
    for (const Case& c : cases) {
        std::string start = "C:" + std::string(c.StartLength - 3, 'd') + "\\";
        ASSERT_EQ(start.size(), c.StartLength);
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

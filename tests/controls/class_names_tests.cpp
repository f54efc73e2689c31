// Class names read and compared upper-cased, on real windows.
#include "control_test_support.h"

// HasClassName compares the whole name without regard to case. Lower case matches, but a prefix or
// a longer name does not, and an empty name or a null window gives false.
TEST(ClassNames, ComparedWholeAndWithoutRegardToCase) {
    HostWindow host;
    HWND listView = host.AddChild(WC_LISTVIEWA, "", LVS_REPORT, 1);
    HWND statusBar = host.AddChild(STATUSCLASSNAMEA, "", 0, 2);
    struct Case {
        const char* Name;
        HWND Window;
        const char* ClassName;
        bool Expected;
    } cases[] = {
        {"upper-case constant", listView, UPPER_LIST_VIEW_CLASS, true},
        {"the platform's spelling", listView, WC_LISTVIEWA, true},
        {"lower case", listView, "syslistview32", true},
        {"a prefix of the class", listView, "SysListView", false},
        {"the class and more", listView, "SysListView32X", false},
        {"another class", listView, UPPER_STATUS_BAR_CLASS, false},
        {"the longest served class", statusBar, UPPER_STATUS_BAR_CLASS, true},
        {"empty name", listView, "", false},
        {"no window", nullptr, UPPER_LIST_VIEW_CLASS, false},
    };
    for (const Case& test : cases) EXPECT_EQ(test.Expected, HasClassName(test.Window, test.ClassName)) << test.Name;

    // ReadUpperClassName returns the number of characters it wrote. A 4-byte buffer holds three
    // characters plus the terminator, so it returns 3 and "SYS". A null window returns 0 and
    // leaves an empty string.
    char upper[CLASS_NAME_CAPACITY];
    EXPECT_EQ(lstrlenA(UPPER_LIST_VIEW_CLASS), ReadUpperClassName(listView, upper, sizeof upper));
    EXPECT_STREQ(UPPER_LIST_VIEW_CLASS, upper);
    char cut[4];
    EXPECT_EQ(3, ReadUpperClassName(listView, cut, sizeof cut));
    EXPECT_STREQ("SYS", cut) << "cut to the capacity, terminated";
    EXPECT_EQ(0, ReadUpperClassName(nullptr, upper, sizeof upper));
    EXPECT_STREQ("", upper);
}

// List box, combo box, button and text routines on real controls of both list classes.
#include "control_test_support.h"

#include <string>

namespace {

constexpr int LIST_ID = 11;
constexpr int COMBO_ID = 12;
constexpr int EDIT_ID = 13;
constexpr int CHECK_ID = 14;
constexpr int STATIC_ID = 15;
constexpr int RADIO_ID = 16;

// A host with one control of each class the routines meet.
struct ListHost {
    HostWindow Host;
    HWND List;
    HWND Combo;
    HWND Edit;
    HWND Check;
    HWND Static;
    HWND Radio;
    ListHost() {
        List = Host.AddChild("LISTBOX", "", LBS_HASSTRINGS | LBS_NOTIFY, LIST_ID, 10, 10, 150, 100);
        Combo = Host.AddChild("ComboBox", "", CBS_DROPDOWN | CBS_HASSTRINGS, COMBO_ID, 170, 10, 150, 150);
        Edit = Host.AddChild("EDIT", "edit text", 0, EDIT_ID, 10, 120, 150, 24);
        Check = Host.AddChild("BUTTON", "check", BS_AUTOCHECKBOX, CHECK_ID, 10, 150, 150, 24);
        Static = Host.AddChild("STATIC", "label", 0, STATIC_ID, 10, 180, 150, 24);
        Radio = Host.AddChild("BUTTON", "option", BS_AUTORADIOBUTTON, RADIO_ID, 10, 210, 150, 24);
    }
};

// Takes a runtime string result, checks it is a real string, and frees it.
std::string TakeString(char* text) {
    EXPECT_NE(nullptr, text);
    if (text == nullptr) return "<null>";
    std::string copy = text;
    MemFree(text);
    return copy;
}

const int LIST_IDS[] = {LIST_ID, COMBO_ID};

}  // namespace

// After the four inserts the list reads first, empty, second, last. Index 0 puts an entry at the
// front and -1 appends; the empty string goes in at 1. Each successful insert answers 0.
TEST(ListCommands, InsertCountReadAndDeleteOnBothClasses) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    for (int id : LIST_IDS) {
        SCOPED_TRACE(id == LIST_ID ? "list box" : "combo box");
        EXPECT_EQ(0, GetListCount(record, id));
        EXPECT_EQ(0, InsertListString(record, id, 0, "C:\\second\\"));
        EXPECT_EQ(0, InsertListString(record, id, 0, "C:\\first\\"));
        EXPECT_EQ(0, InsertListString(record, id, -1, "C:\\last\\"));
        EXPECT_EQ(0, InsertListString(record, id, 1, ""));
        EXPECT_EQ(4, GetListCount(record, id));
        struct Case {
            int Index;
            const char* Expected;
        } cases[] = {{0, "C:\\first\\"}, {1, ""}, {2, "C:\\second\\"}, {3, "C:\\last\\"}, {4, ""}, {-1, ""}};
        // Indices 4 and -1 lie outside the four entries. Both read back as an empty string rather
        // than null, so an out-of-range read is not a failure here.
        for (const Case& test : cases)
            EXPECT_EQ(test.Expected, TakeString(GetListString(record, id, test.Index))) << "index " << test.Index;
        // Deleting index 1 removes the empty entry, so "second" moves from index 2 to index 1 and
        // the count drops to 3.
        EXPECT_EQ(0, DeleteListString(record, id, 1));
        EXPECT_EQ(3, GetListCount(record, id));
        EXPECT_EQ("C:\\second\\", TakeString(GetListString(record, id, 1)));
    }
}

TEST(ListCommands, FailureValuesForMissingControlsAndOtherClasses) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    // A value-initialised record, named "closed" in the cases, must get the same failure answers
    // as a wrong class or an id no child has.
    DialogRecord closed{};
    struct Case {
        const char* Name;
        DialogRecord* Record;
        int Id;
    } cases[] = {
        {"edit", record, EDIT_ID},       {"check box", record, CHECK_ID},     {"static", record, STATIC_ID},
        {"missing control", record, 99}, {"closed record", &closed, LIST_ID},
    };
    for (const Case& test : cases) {
        // The count answers -1 and a read answers an empty string. Insert, select and delete
        // answer 0 whether they fail or succeed, so only the count and the read show failure by
        // value.
        EXPECT_EQ(-1, GetListCount(test.Record, test.Id)) << test.Name;
        EXPECT_EQ("", TakeString(GetListString(test.Record, test.Id, 0))) << test.Name;
        EXPECT_EQ(0, IsListItemSelected(test.Record, test.Id, 0)) << test.Name;
        EXPECT_EQ(0, InsertListString(test.Record, test.Id, 0, "ignored")) << test.Name;
        EXPECT_EQ(0, SetListSelection(test.Record, test.Id, 0)) << test.Name;
        EXPECT_EQ(0, DeleteListString(test.Record, test.Id, 0)) << test.Name;
    }
    // Insert also answers 0 on success. The unchanged edit text is what shows that inserting into
    // a non-list control did nothing.
    EXPECT_EQ("edit text", ReadWindowText(host.Edit)) << "nothing reached the edit control";
}

TEST(ListCommands, SelectionQueriesWithAndWithoutASelection) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    for (int id : LIST_IDS) {
        SCOPED_TRACE(id == LIST_ID ? "list box" : "combo box");
        // Entries are appended, giving indices 0 to 3. The loops below also probe -1 and 4, just
        // outside the list.
        for (const char* entry : {"zero", "one", "two", "three"}) InsertListString(record, id, -1, entry);
        for (int index = -1; index < 5; ++index)
            EXPECT_EQ(0, IsListItemSelected(record, id, index)) << "no selection, index " << index;
        // Selecting index 2 makes only that index answer 1. Selecting -1 afterwards clears it.
        SetListSelection(record, id, 2);
        for (int index = -1; index < 5; ++index)
            EXPECT_EQ(index == 2 ? 1 : 0, IsListItemSelected(record, id, index)) << "entry 2 selected, index " << index;
        SetListSelection(record, id, -1);
        EXPECT_EQ(0, IsListItemSelected(record, id, 2)) << "selection cleared";
    }
}

TEST(ListCommands, GetListStringReadsLongEntriesWhole) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    // The 1000 characters end in a distinct letter, so a read cut off at any shorter fixed buffer
    // would differ at the end.
    std::string longEntry(1000, 'q');
    longEntry[999] = 'z';
    for (int id : LIST_IDS) {
        InsertListString(record, id, 0, longEntry.c_str());
        EXPECT_EQ(longEntry, TakeString(GetListString(record, id, 0)));
    }
}

TEST(ListCommands, GetListStringWithoutHeapRoomAnswersNullAndTouchesNoEntry) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    for (int id : LIST_IDS) {
        SCOPED_TRACE(id == LIST_ID ? "list box" : "combo box");
        InsertListString(record, id, 0, "C:\\kept\\");
        {
            // While heap room is withheld, every read answers null. This holds even for a missing
            // entry or another class, which otherwise answer an empty string. Afterwards the entry
            // count and text must be as before.
            HeapWithheld withheld;
            EXPECT_EQ(nullptr, GetListString(record, id, 0)) << "an entry";
            EXPECT_EQ(nullptr, GetListString(record, id, 5)) << "a missing entry";
            EXPECT_EQ(nullptr, GetListString(record, STATIC_ID, 0)) << "another class";
        }
        EXPECT_EQ(1, GetListCount(record, id));
        EXPECT_EQ("C:\\kept\\", TakeString(GetListString(record, id, 0)));
    }
}

TEST(ButtonCommands, CheckStatesOnButtonsAndFailureOnOtherClasses) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    struct Case {
        int Id;
        int32_t Set;
        int32_t Expected;
    } cases[] = {{CHECK_ID, 1, 1}, {CHECK_ID, 0, 0}, {RADIO_ID, 1, 1}, {RADIO_ID, 0, 0}};
    // A new check box reads 0 before anything is set.
    EXPECT_EQ(0, GetButtonCheck(record, CHECK_ID)) << "a new check box is clear";
    for (const Case& test : cases) {
        // Each set answers 0. BM_GETCHECK, sent to the control directly, shows the state reached
        // the real button and not only the routine's reading of it.
        EXPECT_EQ(0, SetButtonCheck(record, test.Id, test.Set));
        EXPECT_EQ(test.Expected, GetButtonCheck(record, test.Id)) << "id " << test.Id << " set " << test.Set;
        EXPECT_EQ(test.Expected, SendMessageA(GetDlgItem(host.Host.Window(), test.Id), BM_GETCHECK, 0, 0));
    }
    // Non-buttons and a missing id read as -1. Setting a check on an edit control still answers 0.
    EXPECT_EQ(-1, GetButtonCheck(record, EDIT_ID));
    EXPECT_EQ(-1, GetButtonCheck(record, LIST_ID));
    EXPECT_EQ(-1, GetButtonCheck(record, 99));
    EXPECT_EQ(0, SetButtonCheck(record, EDIT_ID, 1));
}

TEST(TextCommands, SetControlTextOnAnyClass) {
    ListHost host;
    DialogRecord* record = &host.Host.Record;
    // Text is set on four classes, the combo box among them. Each is read back from the window
    // itself.
    HWND controls[] = {host.Edit, host.Static, host.Check, host.Combo};
    for (HWND control : controls) {
        EXPECT_EQ(0, SetControlText(record, GetDlgCtrlID(control), "12 files, 4096 bytes"));
        EXPECT_EQ("12 files, 4096 bytes", ReadWindowText(control));
    }
    // A closed record and a missing id both answer 0, so the return value alone does not reveal
    // failure here.
    DialogRecord closed{};
    EXPECT_EQ(0, SetControlText(&closed, EDIT_ID, "nothing"));
    EXPECT_EQ(0, SetControlText(record, 99, "nothing"));
}

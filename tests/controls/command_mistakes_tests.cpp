// Mistakes a programmer can see: a numbered command given an argument it ignores, an argument of a kind it does not
// take, or a number its family lacks says so in the runtime's debug output, one line per mistake, on real controls
// of every family; the command's result and effect stay what they are without the check.
#include "control_test_support.h"

#include <string>
#include <vector>

namespace {

// Ids of the host window's children; the two edit controls take their ids from EditDialog.
constexpr int LIST_ID = 1;
constexpr int STATUS_ID = 2;
constexpr int TOOLBAR_ID = 3;
// Stands in every slot a command takes nothing in, so each case lists exactly four arguments.
const TypedArgument NONE = ArgNone();

// A global, because CaptureDebugOutput is a plain WINAPI function with no context. RunCases clears
// it before each case.
std::vector<std::string> DebugLines;

// Stores each line exactly as written, trailing newline included; Line() builds its expected lines
// with that newline.
void WINAPI CaptureDebugOutput(LPCSTR text) { DebugLines.push_back(text); }

// Redirects the runtime's debug output into DebugLines while it lives.
class CapturedDebugOutput {
public:
    // Saves the current hook before replacing it, so the destructor can put it back when the
    // object goes out of scope.
    CapturedDebugOutput() : Saved(RuntimeDebugOutput) {
        DebugLines.clear();
        RuntimeDebugOutput = CaptureDebugOutput;
    }
    ~CapturedDebugOutput() { RuntimeDebugOutput = Saved; }
    // Copying is forbidden because a copy would restore the saved hook a second time.
    CapturedDebugOutput(const CapturedDebugOutput&) = delete;
    CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

private:
    DebugOutputProc Saved;
};

// The control a case addresses
enum Target { LIST_VIEW, STATUS_BAR, TOOLBAR, EDIT, RICH_EDIT };

// One control of every family: a list view with one column and the row "kept", a status bar and a toolbar in a
// host window; an edit and a rich edit holding two lines in a runtime dialog.
class EveryFamily {
public:
    // The list view gets one column and the row "kept", so reading a cell returns 4 and a row
    // count can be checked. Both edits hold two lines, so the start of the second line is not 0.
    EveryFamily() {
        Host.AddChild(WC_LISTVIEWA, "", LVS_REPORT, LIST_ID, 0, 0, 380, 150);
        Host.AddChild(STATUSCLASSNAMEA, "", 0, STATUS_ID, 0, 0, 0, 0);
        Host.AddChild(TOOLBARCLASSNAMEA, "", 0, TOOLBAR_ID, 0, 0, 0, 0);
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<char*>("File");
        SendMessageA(Control(LIST_VIEW), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        LVITEMA row = {};
        row.mask = LVIF_TEXT;
        row.pszText = const_cast<char*>("kept");
        SendMessageA(Control(LIST_VIEW), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
        SetWindowTextA(Control(EDIT), "alpha\r\nbeta");
        SetWindowTextA(Control(RICH_EDIT), "alpha\r\nbeta");
    }

    // The ids are ordered as the Target enum. A new Target needs its id at the same position.
    int Id(Target target) const {
        const int ids[] = {LIST_ID, STATUS_ID, TOOLBAR_ID, EditDialog::EDIT_ID, EditDialog::RICH_EDIT_ID};
        return ids[target];
    }
    // The edits live in the dialog's record and the other controls in the host's record.
    // CommonControlCommand finds the control by id within the record it is given.
    DialogRecord* Record(Target target) {
        return target == EDIT || target == RICH_EDIT ? &Dialog.Record : &Host.Record;
    }
    HWND Control(Target target) { return GetDlgItem(Record(target)->Window, Id(target)); }
    // Passes the four slots to CommonControlCommand in order. The result is returned unchanged so
    // a case can compare it with Expected.
    int32_t Run(Target target, int32_t command, const TypedArgument (&arguments)[4]) {
        return CommonControlCommand(Record(target), Id(target), command, arguments[0], arguments[1], arguments[2],
                                    arguments[3]);
    }
    // A debug-output line as the runtime writes it: the command, the control by id and class, what is wrong.
    std::string Line(Target target, const std::string& command, const std::string& wrong) {
        // The class is read from the live window, so the expected line carries whatever class the
        // system reports. If the read fails, the empty default leaves "()" in the line.
        char className[256] = "";
        GetClassNameA(Control(target), className, sizeof className);
        return "CommonControlCommand: " + command + " on control " + std::to_string(Id(target)) + " (" + className +
               ") " + wrong + "\n";
    }

    // 400 by 300 leaves room for the 380 by 150 list view built in the constructor.
    HostWindow Host{400, 300};
    EditDialog Dialog;
};

// A mistake as the debug output names it: the command ("NAME (number)", or "command N" for a number the family
// lacks) and what is wrong
struct Mistake {
    // Command is matched text for text, so a number the family lacks is written "command N" with
    // no constant.
    const char* Command;
    const char* Wrong;
};

// A call, the result it gives with or without the check, and the mistakes it makes
struct Case {
    const char* Name;
    Target Control;
    int32_t Command;
    TypedArgument Arguments[4];
    // One value serves both with and without the check, so each case also shows the check leaves
    // the result unchanged.
    int32_t Expected;
    // Listed in the order the debug lines are expected; an empty list means the call must write
    // nothing.
    std::vector<Mistake> Mistakes;
};

// The capture lives for every case. DebugLines is cleared before each call, so a case's lines are
// compared alone and in order. Expected lines come from the same controls, so their ids and class
// names match.
void RunCases(EveryFamily& controls, const std::vector<Case>& cases) {
    CapturedDebugOutput capture;
    for (const Case& test : cases) {
        DebugLines.clear();
        EXPECT_EQ(test.Expected, controls.Run(test.Control, test.Command, test.Arguments)) << test.Name;
        std::vector<std::string> expected;
        for (const Mistake& mistake : test.Mistakes)
            expected.push_back(controls.Line(test.Control, mistake.Command, mistake.Wrong));
        EXPECT_EQ(expected, DebugLines) << test.Name;
    }
}

// Asks the list view how wide the text is in its own font, so the column-width check does not
// depend on system metrics.
int StringWidth(HWND listView, const char* text) {
    return static_cast<int>(SendMessageA(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
}

}  // namespace

TEST(CommandMistakes, AnIgnoredArgumentIsNamedAndStaysIgnored) {
    EveryFamily controls;
    int32_t variable = 7;
    StringVariable cell = "";
    // The results of reading a button's width, a text length and a line start are taken from the
    // controls before the cases run, so they follow the system rather than fixed numbers.
    int32_t buttonWidth = LOWORD(SendMessageA(controls.Control(TOOLBAR), TB_GETBUTTONSIZE, 0, 0));
    int32_t textLength = GetWindowTextLengthA(controls.Control(RICH_EDIT));
    // The character index where "beta" starts in the plain edit, after "alpha\r\n", which is 7.
    int32_t secondLine = static_cast<int32_t>(SendMessageA(controls.Control(EDIT), EM_LINEINDEX, 1, 0));
    std::vector<Case> cases = {
        {"a width passed to insert a column",
         LIST_VIEW,
         LIST_VIEW_INSERT_COLUMN,
         {ArgInt(0), ArgText("Name"), ArgInt(120), NONE},
         0,
         {{"LIST_VIEW_INSERT_COLUMN (4)", "ignores argument 3 (an integer)"}}},
        {"a storage size passed to get a cell's text",
         LIST_VIEW,
         LIST_VIEW_GET_ITEM_TEXT,
         {ArgInt(0), ArgInt(0), ArgTextRef(cell), ArgInt(20)},
         4,
         {{"LIST_VIEW_GET_ITEM_TEXT (6)", "ignores argument 4 (an integer)"}}},
        {"text passed to a command without arguments",
         LIST_VIEW,
         LIST_VIEW_GET_ITEM_COUNT,
         {ArgText("rows"), NONE, NONE, NONE},
         1,
         {{"LIST_VIEW_GET_ITEM_COUNT (16)", "ignores argument 1 (text)"}}},
        {"a part passed to re-fit a status bar",
         STATUS_BAR,
         STATUS_BAR_FIT_PARENT,
         {NONE, ArgInt(1), NONE, NONE},
         0,
         {{"STATUS_BAR_FIT_PARENT (2)", "ignores argument 2 (an integer)"}}},
        {"a record passed to read a button's width",
         TOOLBAR,
         TOOLBAR_GET_BUTTON_WIDTH,
         {ArgRecord(&controls.Host.Record), NONE, NONE, NONE},
         buttonWidth,
         {{"TOOLBAR_GET_BUTTON_WIDTH (7)", "ignores argument 1 (a record)"}}},
        {"two arguments passed to read a rich edit's length",
         RICH_EDIT,
         EDIT_GET_TEXT_LENGTH,
         {NONE, ArgFloat(1.0f), NONE, ArgIntRef(&variable)},
         textLength,
         {{"EDIT_GET_TEXT_LENGTH (18)", "ignores argument 2 (a floating-point number)"},
          {"EDIT_GET_TEXT_LENGTH (18)", "ignores argument 4 (an integer variable)"}}},
        {"a second number passed to find a line's start",
         EDIT,
         EDIT_LINE_INDEX,
         {ArgInt(1), ArgInt(99), NONE, NONE},
         secondLine,
         {{"EDIT_LINE_INDEX (187)", "ignores argument 2 (an integer)"}}},
    };
    RunCases(controls, cases);
    HWND listView = controls.Control(LIST_VIEW);
    // The column is as wide as "Name" plus the width of "XX", whatever number was passed as the
    // width.
    EXPECT_EQ(StringWidth(listView, "Name") + StringWidth(listView, "XX"), ListView_GetColumnWidth(listView, 0))
        << "the column is as wide as its heading, not as the width passed";
    // The 20 given as a storage size had no effect: the whole text "kept" was read, and the
    // command returned its length of 4.
    EXPECT_STREQ("kept", cell);
    EXPECT_EQ(7, variable);
}

TEST(CommandMistakes, AnArgumentOfAKindTheCommandDoesNotTakeIsNamed) {
    EveryFamily controls;
    int32_t start = 5;
    // Tagged TAG_INT16. The message reports the raw tag number rather than a kind word.
    int16_t shortRow = 0;
    // The case puts the array's address into a plain TAG_INT argument, so the edges arrive by
    // value rather than as an array by reference.
    int32_t edges[2] = {50, -1};
    // Only the TAG_BINARYFILE kind of this reference matters; the null value is never reached in
    // the case.
    void* binaryFile = nullptr;
    StringVariable line = "";
    std::vector<Case> cases = {
        {"a number as a row's text",
         LIST_VIEW,
         LIST_VIEW_INSERT_ITEM,
         {ArgInt(0), ArgInt(5), NONE, NONE},
         0,
         {{"LIST_VIEW_INSERT_ITEM (3)", "takes text as argument 2, not an integer"}}},
        {"a cell's text without its column",
         LIST_VIEW,
         LIST_VIEW_SET_ITEM_TEXT,
         {ArgInt(0), NONE, ArgText("changed"), NONE},
         0,
         {{"LIST_VIEW_SET_ITEM_TEXT (5)", "lacks argument 2 (an integer)"}}},
        {"null text to find",
         LIST_VIEW,
         LIST_VIEW_FIND_ITEM,
         {ArgText(nullptr), NONE, NONE, NONE},
         0,
         {{"LIST_VIEW_FIND_ITEM (14)", "takes text as argument 1, not null text"}}},
        {"a 16-bit row variable",
         LIST_VIEW,
         LIST_VIEW_DELETE_ITEM,
         {ArgReference(&shortRow, TAG_INT16), NONE, NONE, NONE},
         0,
         {{"LIST_VIEW_DELETE_ITEM (2)", "takes an integer as argument 1, not a variable of type tag 30"}}},
        {"the parts' edges not by reference",
         STATUS_BAR,
         STATUS_BAR_SET_PARTS,
         {ArgInt(2), {reinterpret_cast<uint32_t>(edges), TAG_INT}, NONE, NONE},
         0,
         {{"STATUS_BAR_SET_PARTS (0)", "takes an integer array by reference as argument 2, not an integer"}}},
        {"a float as a button and a number as its tip",
         TOOLBAR,
         TOOLBAR_SET_TOOLTIP,
         {ArgFloat(101.0f), ArgInt(3), NONE, NONE},
         0,
         {{"TOOLBAR_SET_TOOLTIP (9)", "takes an integer as argument 1, not a floating-point number"},
          {"TOOLBAR_SET_TOOLTIP (9)", "takes text as argument 2, not an integer"}}},
        {"the selection into a value",
         EDIT,
         EDIT_GET_SELECTION,
         {ArgInt(start), ArgIntRef(&start), NONE, NONE},
         0,
         {{"EDIT_GET_SELECTION (16)", "takes an integer variable as argument 1, not an integer"}}},
        {"a search without its case flag",
         RICH_EDIT,
         EDIT_FIND_TEXT,
         {ArgText("beta"), ArgInt(0), NONE, NONE},
         0,
         {{"EDIT_FIND_TEXT (5)", "lacks argument 3 (an integer)"}}},
        {"a binary file to stream in",
         RICH_EDIT,
         EDIT_STREAM_IN,
         {ArgReference(&binaryFile, TAG_BINARYFILE), ArgInt(0), NONE, NONE},
         0,
         {{"EDIT_STREAM_IN (34)", "takes a text file variable or text as argument 1, not a binary file variable"}}},
        {"a storage size given as text: the line is read into a string variable's room",
         EDIT,
         EDIT_GET_LINE,
         {ArgInt(0), ArgTextRef(line), ArgText("3"), NONE},
         0,
         {{"EDIT_GET_LINE (11)", "takes an integer or nothing as argument 3, not text"}}},
    };
    RunCases(controls, cases);
    // After all the cases the list still holds exactly the one row it was built with.
    EXPECT_EQ(1, ListView_GetItemCount(controls.Control(LIST_VIEW)));
    EXPECT_EQ(5, start);
    EXPECT_STREQ("alpha", line) << "an optional argument of the wrong kind leaves the default";
}

// A number the family lacks is reported as "command N", with no constant, and the message names
// the family. Edit and rich edit share "an edit command", and a negative number is written as it
// is.
TEST(CommandMistakes, ANumberTheFamilyLacksIsNamed) {
    EveryFamily controls;
    std::vector<Case> cases = {
        {"list view 17",
         LIST_VIEW,
         17,
         {ArgInt(0), NONE, NONE, NONE},
         0,
         {{"command 17", "is not a list-view command"}}},
        {"edit 30", EDIT, 30, {NONE, NONE, NONE, NONE}, 0, {{"command 30", "is not an edit command"}}},
        {"rich edit 39",
         RICH_EDIT,
         39,
         {ArgText("x"), NONE, NONE, NONE},
         0,
         {{"command 39", "is not an edit command"}}},
        {"status bar 3", STATUS_BAR, 3, {NONE, NONE, NONE, NONE}, 0, {{"command 3", "is not a status-bar command"}}},
        {"toolbar -1", TOOLBAR, -1, {NONE, NONE, NONE, NONE}, 0, {{"command -1", "is not a toolbar command"}}},
    };
    RunCases(controls, cases);
}

TEST(CommandMistakes, ACallThatFitsSaysNothing) {
    EveryFamily controls;
    // The row comes through an integer variable. {0, TAG_UINT} builds an argument directly with an
    // unsigned tag, which is accepted where an integer is taken.
    int32_t row = 0;
    int32_t start = -1;
    int32_t end = -1;
    int32_t edges[2] = {50, -1};
    StringVariable cell = "";
    StringVariable line = "";
    // EM_GETSEL packs the start in the low word and the end in the high word. The command's result
    // is expected to equal this packed value, and start to equal its low word.
    int32_t selection = static_cast<int32_t>(SendMessageA(controls.Control(EDIT), EM_GETSEL, 0, 0));
    // Read from the rich edit itself, so the expected result of finding "beta" follows that
    // control's own line indexing.
    int32_t secondLine = static_cast<int32_t>(SendMessageA(controls.Control(RICH_EDIT), EM_LINEINDEX, 1, 0));
    std::vector<Case> cases = {
        {"insert a column", LIST_VIEW, LIST_VIEW_INSERT_COLUMN, {ArgInt(1), ArgText("Size"), NONE, NONE}, 1, {}},
        {"a cell's text, the row through a variable",
         LIST_VIEW,
         LIST_VIEW_GET_ITEM_TEXT,
         {ArgIntRef(&row), {0, TAG_UINT}, ArgTextRef(cell), NONE},
         4,
         {}},
        {"parts", STATUS_BAR, STATUS_BAR_SET_PARTS, {ArgInt(2), ArgIntRef(edges), NONE, NONE}, 0, {}},
        {"a part's text with drawing flags",
         STATUS_BAR,
         STATUS_BAR_SET_TEXT,
         {ArgInt(1 | SBT_POPOUT), ArgText("raised"), NONE, NONE},
         0,
         {}},
        {"auto size", TOOLBAR, TOOLBAR_AUTOSIZE, {NONE, NONE, NONE, NONE}, 0, {}},
        {"the selection into two variables",
         EDIT,
         EDIT_GET_SELECTION,
         {ArgIntRef(&start), ArgIntRef(&end), NONE, NONE},
         selection,
         {}},
        {"a line without a storage size", EDIT, EDIT_GET_LINE, {ArgInt(1), ArgTextRef(line), NONE, NONE}, 0, {}},
        {"a search with its case flag",
         RICH_EDIT,
         EDIT_FIND_TEXT,
         {ArgText("beta"), ArgInt(0), ArgInt(1), NONE},
         secondLine,
         {}},
        {"stream in from text", RICH_EDIT, EDIT_STREAM_IN, {ArgText("gamma"), ArgInt(0), NONE, NONE}, 5, {}},
    };
    RunCases(controls, cases);
    // Reading the cell through a row variable and an unsigned column still gives the row's text.
    EXPECT_STREQ("kept", cell);
    // EDIT_GET_LINE with no storage size reads the whole second line.
    EXPECT_STREQ("beta", line);
    EXPECT_EQ(LOWORD(selection), start);
    // Streaming in replaced the rich edit's two lines with "gamma"; the case's result of 5 is that
    // text's length.
    EXPECT_EQ("gamma", ReadWindowText(controls.Control(RICH_EDIT)));
}

// Numbered list-view, status-bar and toolbar commands, the text copies of every family, and SendControlMessage, on
// real common controls.
#include "control_test_support.h"

#include <string.h>

#include <algorithm>

namespace {

// Control ids of the host's children. Each test builds its own HostWindow, so an id only has to be
// distinct among the children of one test's host.
constexpr int LIST_ID = 1;
constexpr int STATUS_ID = 2;
constexpr int TOOLBAR_ID = 3;
constexpr int STATIC_ID = 4;

// The empty argument for every slot a call leaves out. Command defaults its last four slots to it,
// so most calls name only the arguments the command reads.
const TypedArgument NONE = ArgNone();

// Passes the host's record to CommonControlCommand, so a test names only the control id, the
// command number and the arguments the command reads. The slots it leaves out reach the command as
// NONE.
int32_t Command(HostWindow& host, int id, int command, TypedArgument a1 = NONE, TypedArgument a2 = NONE,
                TypedArgument a3 = NONE, TypedArgument a4 = NONE) {
    return CommonControlCommand(&host.Record, id, command, a1, a2, a3, a4);
}

// Report style is what gives the list view columns and subitems, so cell text in column 1 and
// above can be set and read back.
HWND AddListView(HostWindow& host) { return host.AddChild(WC_LISTVIEWA, "", LVS_REPORT, LIST_ID, 0, 0, 380, 200); }

// Reads a cell straight from the control, without the command layer, so a test sees what a command
// really stored. For a row or column that does not exist the buffer stays empty and the result is
// "".
std::string CellText(HWND listView, int row, int column) {
    char buffer[1024] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(listView, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// The pixel width the list view gives a text in its current font. The column-width test builds its
// expected widths from this measure.
int StringWidth(HWND listView, const char* text) {
    return static_cast<int>(SendMessageA(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text)));
}

}  // namespace

// Only a list view found in a record that has a window answers the count command. The STATIC
// child, an id with no child, a record whose Window was never set and an unlisted command number
// must each give 0, where the real list view gives 1.
TEST(ListViewCommands, RecognisesOnlyTheServedClassesOfAnOpenWindow) {
    HostWindow host;
    HWND listView = AddListView(host);
    host.AddChild("STATIC", "text", 0, STATIC_ID, 0, 220, 100, 20);
    LVITEMA row = {};
    // One empty row, so a recognised list view answers 1 and cannot be mistaken for a rejected
    // case, which answers 0.
    SendMessageA(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
    // A value-initialised record has no window, like a dialog that is not open.
    DialogRecord closed{};
    struct Case {
        const char* Name;
        DialogRecord* Record;
        int Id;
        int32_t Expected;
    } cases[] = {
        {"list view by its mixed-case class", &host.Record, LIST_ID, 1},
        {"static control", &host.Record, STATIC_ID, 0},
        {"missing control", &host.Record, 77, 0},
        {"record without a window", &closed, LIST_ID, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Expected,
                  CommonControlCommand(test.Record, test.Id, LIST_VIEW_GET_ITEM_COUNT, NONE, NONE, NONE, NONE))
            << test.Name;
    }
    EXPECT_EQ(0, CommonControlCommand(&host.Record, LIST_ID, LIST_VIEW_GET_ITEM_COUNT + 1, NONE, NONE, NONE, NONE))
        << "unlisted command";
}

// The row commands end to end. Two inserts at index 0 push "b.o" down to row 1, and the insert at
// 2 appends "c.o", so the rows are a.o, b.o, c.o before the set commands change row 1's column 1
// and rename row 2.
TEST(ListViewCommands, InsertSetGetCountAndDeleteRows) {
    HostWindow host;
    HWND listView = AddListView(host);
    // Insert-column returns the new column's index. Column 1 must exist before SET_ITEM_TEXT can
    // write a subitem there, so ASSERT stops the test when it is missing.
    ASSERT_EQ(0, Command(host, LIST_ID, LIST_VIEW_INSERT_COLUMN, ArgInt(0), ArgText("File")));
    ASSERT_EQ(1, Command(host, LIST_ID, LIST_VIEW_INSERT_COLUMN, ArgInt(1), ArgText("Directory")));
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_INSERT_ITEM, ArgInt(0), ArgText("b.o")));
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_INSERT_ITEM, ArgInt(0), ArgText("a.o")));
    int32_t row = 2;
    // The row may also come through a reference to an integer variable. The result is the index
    // the control really gave the row, here 2, the end of a two-row list.
    EXPECT_EQ(2, Command(host, LIST_ID, LIST_VIEW_INSERT_ITEM, ArgIntRef(&row), ArgText("c.o")));
    EXPECT_EQ(3, Command(host, LIST_ID, LIST_VIEW_GET_ITEM_COUNT));

    // The row is read through the variable passed by reference.
    row = 1;
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_SET_ITEM_TEXT, ArgIntRef(&row), ArgInt(1), ArgText("C:\\work\\")));
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_SET_ITEM_TEXT, ArgInt(2), ArgInt(0), ArgText("renamed.o")));
    EXPECT_EQ("a.o", CellText(listView, 0, 0));
    EXPECT_EQ("C:\\work\\", CellText(listView, 1, 1));
    EXPECT_EQ("b.o", CellText(listView, 1, 0));
    EXPECT_EQ("renamed.o", CellText(listView, 2, 0));

    StringVariable cell = "";
    // The result counts the characters copied: C, colon, backslash, w, o, r, k and backslash make
    // 8, because each escaped backslash is one character.
    EXPECT_EQ(8, Command(host, LIST_ID, LIST_VIEW_GET_ITEM_TEXT, ArgInt(1), ArgInt(1), ArgTextRef(cell)));
    EXPECT_STREQ("C:\\work\\", cell);

    // Deleting row 0 removes "a.o", so "b.o" moves up to row 0, as the next check reads.
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_DELETE_ITEM, ArgInt(0)));
    EXPECT_EQ(2, Command(host, LIST_ID, LIST_VIEW_GET_ITEM_COUNT));
    EXPECT_EQ("b.o", CellText(listView, 0, 0));
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_DELETE_ALL_ITEMS));
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_GET_ITEM_COUNT));
}

namespace {

// The same value as TOOLBAR_ID, but this id names a child of the EditDialog and not of a
// HostWindow, so the two never meet.
constexpr int COPY_LIST_ID = 3;
// Fill byte for the whole destination. Any byte after the copy's terminator that no longer holds
// it was written by the command.
constexpr char UNTOUCHED = '#';

// The letters of the alphabet over and over: a text whose every cut shows where it was made.
std::string Letters(size_t length) {
    // For length 28 the text is the alphabet and then "ab", because index 26 maps back to 'a'
    // through index % 26.
    std::string text(length, ' ');
    for (size_t index = 0; index < length; ++index) text[index] = static_cast<char>('a' + index % 26);
    return text;
}

// A runtime dialog with a rich edit and a list view whose row and column of one index hold the same source text.
struct CopySources {
    // Text i becomes the heading of column i and the text of the row inserted at index i. So
    // LIST_VIEW_GET_COLUMN and LIST_VIEW_GET_ITEM_TEXT with index i both read texts[i]. The list
    // view is made a child of the dialog's window with COPY_LIST_ID, so Dialog.Record can find it.
    explicit CopySources(const std::vector<std::string>& texts) : Texts(texts) {
        HWND listView = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 620, 10, 70, 200,
                                        Dialog.Record.Window, reinterpret_cast<HMENU>(COPY_LIST_ID),
                                        ProgramModuleHandle(), nullptr);
        for (size_t index = 0; index < texts.size(); ++index) {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            // The width plays no part in the copy. Only the heading text is read back.
            column.cx = 50;
            column.pszText = const_cast<char*>(texts[index].c_str());
            SendMessageA(listView, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
            LVITEMA row = {};
            row.mask = LVIF_TEXT;
            row.iItem = static_cast<int>(index);
            row.pszText = const_cast<char*>(texts[index].c_str());
            // Rows are inserted at their own index in order, so each one appends and row i, column
            // 0 holds texts[i].
            SendMessageA(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
        }
    }

    // Runs a command that copies the source's text into the caller's variable, with the stray argument in every
    // place the command does not use.
    int32_t Copy(int32_t command, int source, TypedArgument text, TypedArgument stray) {
        // The rich edit gets the source text on every call, but only the edit commands read it.
        // The list-view commands ignore it.
        HWND rich = Dialog.Control(EditDialog::RICH_EDIT_ID);
        SetWindowTextA(rich, Texts[source].c_str());
        // A selection from 0 to -1 covers all the text, so EDIT_GET_SELECTED_TEXT copies the whole
        // source, just as the stream-out copies all of it.
        SendMessageA(rich, EM_SETSEL, 0, -1);
        switch (command) {
        case LIST_VIEW_GET_ITEM_TEXT:
            // The cell command takes row, column and destination, so only the fourth slot is
            // unused and gets the stray.
            return CommonControlCommand(&Dialog.Record, COPY_LIST_ID, command, ArgInt(source), ArgInt(0), text, stray);
        case LIST_VIEW_GET_COLUMN:
            // The heading command takes an index and a destination. The last two slots get the
            // stray.
            return CommonControlCommand(&Dialog.Record, COPY_LIST_ID, command, ArgInt(source), text, stray, stray);
        case EDIT_GET_SELECTED_TEXT:
            // The selected-text command reads only its first slot. The other three slots get the
            // stray.
            return Dialog.Command(EditDialog::RICH_EDIT_ID, command, text, stray, stray, stray);
        default:
            // The default case serves EDIT_STREAM_OUT. Its second slot gets 0 here and the last
            // two get the stray.
            return Dialog.Command(EditDialog::RICH_EDIT_ID, command, text, ArgInt(0), stray, stray);
        }
    }

    // Dialog is declared before Texts, so it is built first. Its window therefore exists when the
    // constructor body makes the list view a child of Dialog.Record.Window.
    EditDialog Dialog;
    std::vector<std::string> Texts;
};

}  // namespace

// A command that copies text into a string variable writes the characters and their terminator and nothing else:
// an argument the command does not use names no size, whatever its tag.
TEST(CommonControlCommand, TextCopiesEndRightAfterTheirCharactersWithinTheStringVariable) {
    // One source that fits and one of 600 letters. The long one shows where the copy was cut,
    // because the expected text below is cut to STRING_VARIABLE_CHARACTERS by substr.
    CopySources sources({"abc", Letters(600)});
    struct CommandCase {
        const char* Name;
        int32_t Command;
        // True where the command returns the number of characters copied. The heading command only
        // has to return nonzero.
        bool ResultIsCount;
    } commands[] = {
        {"list view 6, cell text", LIST_VIEW_GET_ITEM_TEXT, true},
        {"list view 9, column heading", LIST_VIEW_GET_COLUMN, false},
        {"edit 17, selected text", EDIT_GET_SELECTED_TEXT, true},
        {"edit 33, stream out into a text", EDIT_STREAM_OUT, true},
    };
    // Read by the variable stray case through its address, so it must outlive every call in the
    // loops below.
    int32_t thousand = 1000;
    // Strays that, if read as a size, would allow a copy far beyond the string variable (1000, as
    // a signed, unsigned or referenced value), would cut it short (8), or would block it (0), and
    // a text. None of them may change what is copied.
    struct StrayCase {
        const char* Name;
        TypedArgument Argument;
    } strays[] = {
        {"none", NONE},
        {"integer 1000", ArgInt(1000)},
        {"integer variable holding 1000", ArgIntRef(&thousand)},
        {"unsigned 1000", {1000, TAG_UINT}},
        {"integer 8", ArgInt(8)},
        {"integer 0", ArgInt(0)},
        {"text", ArgText("1000")},
    };
    for (const CommandCase& command : commands) {
        for (const StrayCase& stray : strays) {
            for (int source = 0; source < 2; ++source) {
                // For "abc" substr leaves the text whole. For the 600 letters it keeps only the
                // first STRING_VARIABLE_CHARACTERS.
                std::string expected = sources.Texts[source].substr(0, STRING_VARIABLE_CHARACTERS);
                // The string variable, then three times as much that belongs to someone else.
                std::vector<char> bytes(4 * STRING_VARIABLE_SIZE, UNTOUCHED);
                // The command gets the start of the vector as its string variable. The rest of the
                // 4 * STRING_VARIABLE_SIZE bytes stands for the memory that follows it.
                int32_t result = sources.Copy(command.Command, source, ArgTextRef(bytes.data()), stray.Argument);
                std::string where = std::string(command.Name) + ", stray " + stray.Name + ", source of " +
                                    std::to_string(sources.Texts[source].size());
                // strnlen stops at the end of the vector, so a copy with no terminator is still
                // read within bounds and fails the comparison.
                EXPECT_EQ(expected, std::string(bytes.data(), strnlen(bytes.data(), bytes.size()))) << where;
                if (command.ResultIsCount) {
                    EXPECT_EQ(static_cast<int32_t>(expected.size()), result) << where;
                } else {
                    EXPECT_NE(0, result) << where;
                }
                // Characters plus terminator. For "abc" that is 4, so every byte from index 4
                // onward must still hold '#'.
                size_t written = expected.size() + 1;
                auto changed =
                    std::find_if(bytes.begin() + written, bytes.end(), [](char byte) { return byte != UNTOUCHED; });
                // On failure the message names the offset of the first byte that was changed.
                EXPECT_EQ(bytes.end(), changed) << where << ": byte " << (changed - bytes.begin()) << " written";
            }
        }
    }
}

// Each new column's width is the heading's width plus the width of "XX", both measured in the list
// view's own font. The empty heading therefore gets just the "XX" width.
TEST(ListViewCommands, ColumnsGetTheHeadingWidthPlusTwoLetters) {
    HostWindow host;
    HWND listView = AddListView(host);
    const char* headings[] = {"File", "Directory", "File Size", ""};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(column, Command(host, LIST_ID, LIST_VIEW_INSERT_COLUMN, ArgInt(column), ArgText(headings[column])));
        int expected = StringWidth(listView, headings[column]) + StringWidth(listView, "XX");
        EXPECT_EQ(expected, Command(host, LIST_ID, LIST_VIEW_GET_COLUMN_WIDTH, ArgInt(column))) << headings[column];
        // The width is read both through the command and from the control, so the command cannot
        // pass by just echoing a stored number.
        EXPECT_EQ(expected, ListView_GetColumnWidth(listView, column)) << headings[column];
    }
    // A new heading refits the column by the same rule, now measured on "Folder name".
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_SET_COLUMN, ArgInt(1), ArgText("Folder name")));
    EXPECT_EQ(StringWidth(listView, "Folder name") + StringWidth(listView, "XX"), ListView_GetColumnWidth(listView, 1));
    StringVariable heading = "";
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_GET_COLUMN, ArgInt(1), ArgTextRef(heading)));
    EXPECT_STREQ("Folder name", heading);

    // An explicit width overrides the rule, and the command reads it back unchanged.
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_SET_COLUMN_WIDTH, ArgInt(2), ArgInt(100)));
    EXPECT_EQ(100, Command(host, LIST_ID, LIST_VIEW_GET_COLUMN_WIDTH, ArgInt(2)));
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_DELETE_COLUMN, ArgInt(3)));
    // A column that no longer exists reads as width 0 through the command.
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_GET_COLUMN_WIDTH, ArgInt(3))) << "deleted column";
}

TEST(ListViewCommands, SelectionStateFindAndTopIndex) {
    HostWindow host;
    AddListView(host);
    Command(host, LIST_ID, LIST_VIEW_INSERT_COLUMN, ArgInt(0), ArgText("File"));
    const char* names[] = {"one.o", "two.o", "three.o", "two.o.bak"};
    // Each row is inserted at its own index, so row i holds names[i].
    for (int row = 0; row < 4; ++row) Command(host, LIST_ID, LIST_VIEW_INSERT_ITEM, ArgInt(row), ArgText(names[row]));
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_GET_SELECTED_COUNT));
    // Only row 2 is selected. The table below expects 2 for that row and 0 for every other row.
    EXPECT_NE(0, Command(host, LIST_ID, LIST_VIEW_SELECT_ITEM, ArgInt(2)));
    struct StateCase {
        int Row;
        int32_t Expected;
    } states[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}};
    for (const StateCase& test : states) {
        EXPECT_EQ(test.Expected, Command(host, LIST_ID, LIST_VIEW_GET_ITEM_SELECTED, ArgInt(test.Row)))
            << "row " << test.Row;
    }
    EXPECT_EQ(1, Command(host, LIST_ID, LIST_VIEW_GET_SELECTED_COUNT));

    struct FindCase {
        const char* Text;
        int32_t Expected;
    } finds[] = {{"one.o", 0}, {"two.o", 1}, {"two.o.bak", 3}, {"missing.o", -1}};
    for (const FindCase& test : finds)
        EXPECT_EQ(test.Expected, Command(host, LIST_ID, LIST_VIEW_FIND_ITEM, ArgText(test.Text))) << test.Text;
    // Four short rows fit within the view's 200 pixels, so nothing is scrolled and the top index
    // is 0.
    EXPECT_EQ(0, Command(host, LIST_ID, LIST_VIEW_GET_TOP_INDEX));
}

// Each case gives one argument with the wrong tag or leaves out a needed one. The command must
// return 0 and leave the control as it was, which is checked after all cases through the row
// count, the column count, the text and the selection.
TEST(ListViewCommands, ArgumentsOfTheWrongKindSendNothing) {
    HostWindow host;
    HWND listView = AddListView(host);
    Command(host, LIST_ID, LIST_VIEW_INSERT_COLUMN, ArgInt(0), ArgText("File"));
    Command(host, LIST_ID, LIST_VIEW_INSERT_ITEM, ArgInt(0), ArgText("kept"));
    struct Case {
        const char* Name;
        int Command;
        TypedArgument A1, A2, A3;
    } cases[] = {
        {"insert row with a float row", LIST_VIEW_INSERT_ITEM, ArgFloat(1.0f), ArgText("x"), NONE},
        {"insert row with a number as text", LIST_VIEW_INSERT_ITEM, ArgInt(1), ArgInt(5), NONE},
        {"insert row without text", LIST_VIEW_INSERT_ITEM, ArgInt(1), NONE, NONE},
        {"set text with an omitted column", LIST_VIEW_SET_ITEM_TEXT, ArgInt(0), NONE, ArgText("changed")},
        {"set text with a number as text", LIST_VIEW_SET_ITEM_TEXT, ArgInt(0), ArgInt(0), ArgInt(7)},
        {"insert column with a record as heading", LIST_VIEW_INSERT_COLUMN, ArgInt(1), ArgRecord(&host.Record), NONE},
        {"delete row with text", LIST_VIEW_DELETE_ITEM, ArgText("0"), NONE, NONE},
        {"select row with a float", LIST_VIEW_SELECT_ITEM, ArgFloat(0.0f), NONE, NONE},
        {"find with a number", LIST_VIEW_FIND_ITEM, ArgInt(0), NONE, NONE},
    };
    for (const Case& test : cases)
        EXPECT_EQ(0, Command(host, LIST_ID, test.Command, test.A1, test.A2, test.A3)) << test.Name;
    // Still the one row and one column from the setup, so no insert got through.
    EXPECT_EQ(1, ListView_GetItemCount(listView));
    EXPECT_EQ(1, Header_GetItemCount(ListView_GetHeader(listView)));
    EXPECT_EQ("kept", CellText(listView, 0, 0));
    EXPECT_EQ(0u, ListView_GetSelectedCount(listView));
}

TEST(StatusBarCommands, PartsTextAndRefit) {
    HostWindow host;
    // Size 0 by 0 is enough, since the checks below read only the parts, the text and the bar's
    // width.
    HWND statusBar = host.AddChild(STATUSCLASSNAMEA, "", 0, STATUS_ID, 0, 0, 0, 0);
    int32_t edges[3] = {100, 200, -1};
    // The part edges come as a count plus a reference to the array's first element. The -1 edge
    // runs the last part to the right side of the bar.
    EXPECT_EQ(0, Command(host, STATUS_ID, STATUS_BAR_SET_PARTS, ArgInt(3), ArgIntRef(&edges[0])));
    EXPECT_EQ(3, SendMessageA(statusBar, SB_GETPARTS, 0, 0));
    int readEdges[3] = {};
    SendMessageA(statusBar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(readEdges));
    EXPECT_EQ(100, readEdges[0]);
    EXPECT_EQ(200, readEdges[1]);

    int32_t twoEdges[2] = {50, -1};
    // The same kind of array given as a plain integer holding its address. The command must not
    // read it as an array, so the bar keeps its three parts.
    EXPECT_EQ(
        0, Command(host, STATUS_ID, STATUS_BAR_SET_PARTS, ArgInt(2), {reinterpret_cast<uint32_t>(twoEdges), TAG_INT}));
    EXPECT_EQ(3, SendMessageA(statusBar, SB_GETPARTS, 0, 0)) << "an array not passed by reference is not used";

    struct TextCase {
        uint32_t Part;
        const char* Text;
    } texts[] = {{0, "Ready"}, {2, "12 files"}, {1 | SBT_POPOUT, "raised"}};
    for (const TextCase& test : texts) {
        EXPECT_EQ(0, Command(host, STATUS_ID, STATUS_BAR_SET_TEXT, ArgInt(static_cast<int32_t>(test.Part)),
                             ArgText(test.Text)));
        char buffer[64] = "";
        // SB_GETTEXTA returns the length in the low word and the drawing type in the high word.
        // The flags given in bits 8 to 15 of the part argument must come back there.
        LRESULT lengthAndFlags =
            SendMessageA(statusBar, SB_GETTEXTA, test.Part & 0xFF, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(test.Text, buffer);
        EXPECT_EQ(test.Part & 0xFF00, static_cast<uint32_t>(HIWORD(lengthAndFlags))) << "drawing flags pass through";
    }
    // A number in place of the text. Only the return value is checked here.
    EXPECT_EQ(0, Command(host, STATUS_ID, STATUS_BAR_SET_TEXT, ArgInt(0), ArgInt(5)));

    // The parent is resized to 600 by 400 without moving. The bar is then refitted by the command.
    SetWindowPos(host.Window(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(0, Command(host, STATUS_ID, STATUS_BAR_FIT_PARENT));
    RECT client;
    RECT bar;
    GetClientRect(host.Window(), &client);
    GetWindowRect(statusBar, &bar);
    // The client rectangle starts at 0, so its right edge is the parent's client width, and the
    // bar's window width must equal it.
    EXPECT_EQ(client.right, bar.right - bar.left) << "the bar spans the resized parent";
}

namespace {

// A toolbar with two buttons, command ids 101 and 102, the second a check button.
HWND AddToolbar(HostWindow& host, uint32_t style = 0) {
    // TB_BUTTONSTRUCTSIZE has to come before TB_ADDBUTTONSA so the toolbar reads the TBBUTTON
    // array with the right layout. iBitmap -2 is I_IMAGENONE, a button without an image.
    HWND toolbar = host.AddChild(TOOLBARCLASSNAMEA, "", style, TOOLBAR_ID, 0, 0, 0, 0);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {};
    buttons[0].iBitmap = -2;
    buttons[0].idCommand = 101;
    buttons[0].fsState = TBSTATE_ENABLED;
    buttons[0].fsStyle = TBSTYLE_BUTTON;
    buttons[1].iBitmap = -2;
    buttons[1].idCommand = 102;
    buttons[1].fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
    buttons[1].fsStyle = TBSTYLE_CHECK;
    SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
    return toolbar;
}

// The number of strings a toolbar holds: the index the next added string receives.
int StringCount(HWND toolbar) {
    // TB_ADDSTRINGA returns the index of the first string it adds, which is the count held before
    // the call. The list "probe" ends with two terminators, counting the literal's own, so it adds
    // one string.
    return static_cast<int>(SendMessageA(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>("probe\0")));
}

}  // namespace

// The bar separates the strings. A trailing bar adds no empty string, and an empty list adds none.
// Each case gets a fresh host and toolbar, so the counts do not add up.
TEST(ToolbarCommands, StringListsWithAndWithoutTheTrailingBar) {
    struct Case {
        const char* List;
        int ExpectedStrings;
    } cases[] = {
        {"Open|Save|Close|", 3},
        {"Open|Save", 2},
        {"Single", 1},
        {"", 0},
    };
    for (const Case& test : cases) {
        HostWindow host;
        HWND toolbar = AddToolbar(host);
        EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_ADD_STRINGS, ArgText(test.List)));
        EXPECT_EQ(test.ExpectedStrings, StringCount(toolbar)) << test.List;
    }
}

TEST(ToolbarCommands, ButtonsSizesStylesAndTips) {
    HostWindow host;
    HWND toolbar = AddToolbar(host, TBSTYLE_TOOLTIPS);
    // The first pair of checks compares the commands with what the toolbar itself reports. The
    // second pair checks that it kept the 40 by 30 that was asked for.
    EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_SET_BUTTON_SIZE, ArgInt(40), ArgInt(30)));
    LRESULT size = SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(LOWORD(size), Command(host, TOOLBAR_ID, TOOLBAR_GET_BUTTON_WIDTH));
    EXPECT_EQ(HIWORD(size), Command(host, TOOLBAR_ID, TOOLBAR_GET_BUTTON_HEIGHT));
    EXPECT_EQ(40, Command(host, TOOLBAR_ID, TOOLBAR_GET_BUTTON_WIDTH));
    EXPECT_EQ(30, Command(host, TOOLBAR_ID, TOOLBAR_GET_BUTTON_HEIGHT));

    // Enable with 0 disables button 101, so TB_ISBUTTONENABLED reads 0.
    EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_ENABLE_BUTTON, ArgInt(101), ArgInt(0)));
    EXPECT_EQ(0, SendMessageA(toolbar, TB_ISBUTTONENABLED, 101, 0));
    // Button 102 was added checked and as a check button. Button 101 was not checked.
    EXPECT_NE(0, Command(host, TOOLBAR_ID, TOOLBAR_IS_BUTTON_CHECKED, ArgInt(102)));
    EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_IS_BUTTON_CHECKED, ArgInt(101)));

    // 0x100 lies beyond the byte-wide fsStyle. Only BTNS_CHECK may reach the button.
    EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_SET_BUTTON_STYLE, ArgInt(101), ArgInt(0x100 | BTNS_CHECK)));
    TBBUTTONINFOA information = {};
    information.cbSize = sizeof information;
    information.dwMask = TBIF_STYLE;
    SendMessageA(toolbar, TB_GETBUTTONINFOA, 101, reinterpret_cast<LPARAM>(&information));
    EXPECT_EQ(BTNS_CHECK, information.fsStyle) << "only the low byte is the style";

    // TBSTYLE_TOOLTIPS makes the toolbar create its tooltip control. ASSERT stops the test without
    // one, because the text check below reads from it.
    HWND tooltip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tooltip);
    EXPECT_EQ(0, Command(host, TOOLBAR_ID, TOOLBAR_SET_TOOLTIP, ArgInt(101), ArgText("Open a file")));
    char tip[80] = "";
    TOOLINFOA tool = {};
    // The V1 size is the smallest TOOLINFOA layout. The tool is found by the toolbar window and
    // button 101's command id.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = toolbar;
    tool.uId = 101;
    tool.lpszText = tip;
    SendMessageA(tooltip, TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ("Open a file", tip);

    HostWindow plain;
    HWND noTips = AddToolbar(plain);
    // Removes the toolbar's tooltip control. Setting a tip must then still return 0 with nothing
    // to send it to.
    SendMessageA(noTips, TB_SETTOOLTIPS, 0, 0);
    EXPECT_EQ(0, Command(plain, TOOLBAR_ID, TOOLBAR_SET_TOOLTIP, ArgInt(101), ArgText("nowhere")));
}

// The window argument may be a handle given as a signed or unsigned number, a reference to an
// unsigned variable, or a record, direct or by reference. With a nonzero control id the target is
// the record's child with that id. The expected values assume that the host class answers WM_APP +
// 1 with the handle of the window that received it, and WM_APP with its lParam.
TEST(SendControlMessage, WindowAndLParamArguments) {
    HostWindow host;
    HWND child = host.AddChild(HOST_WINDOW_CLASS, "", 0, 9);
    HWND window = host.Window();
    // Handles and pointers are cast to uint32_t here and below, which compiles only where they are
    // 32 bits wide.
    uint32_t handleVariable = reinterpret_cast<uint32_t>(window);
    struct WindowCase {
        const char* Name;
        TypedArgument Window;
        int ControlId;
        HWND Expected;
    } windows[] = {
        {"handle as integer", {handleVariable, TAG_INT}, 0, window},
        {"handle as unsigned", ArgWindow(window), 0, window},
        {"handle through a variable", ArgReference(&handleVariable, TAG_UINT), 0, window},
        {"record", ArgRecord(&host.Record), 0, window},
        {"record by reference", ArgRecordRef(&host.Record), 0, window},
        {"child of a record", ArgRecord(&host.Record), 9, child},
        {"missing child", ArgRecord(&host.Record), 10, nullptr},
        {"text is no window", ArgText("window"), 0, nullptr},
        {"float is no window", ArgFloat(1.0f), 0, nullptr},
    };
    // A missing child, a text and a float name no window, so their expected result is a null
    // handle, sent as 0.
    for (const WindowCase& test : windows) {
        EXPECT_EQ(reinterpret_cast<int32_t>(test.Expected),
                  SendControlMessage(test.Window, WM_APP + 1, 0, ArgInt(0), test.ControlId))
            << test.Name;
    }

    // Integer and unsigned references send the value they hold, 1234. Records and texts send their
    // address, whether they are given directly or by reference.
    int32_t variable = 1234;
    const char* text = "text";
    struct LParamCase {
        const char* Name;
        TypedArgument LParam;
        uint32_t Expected;
    } lParams[] = {
        {"integer", ArgInt(77), 77},
        {"integer variable sends its value", ArgIntRef(&variable), 1234},
        {"unsigned variable sends its value", ArgReference(&variable, TAG_UINT), 1234},
        {"record by reference sends its address", ArgRecordRef(&host.Record), reinterpret_cast<uint32_t>(&host.Record)},
        {"text sends its address", ArgText(text), reinterpret_cast<uint32_t>(text)},
        {"text by reference sends its address", ArgTextRef(const_cast<char*>(text)), reinterpret_cast<uint32_t>(text)},
    };
    for (const LParamCase& test : lParams) {
        EXPECT_EQ(static_cast<int32_t>(test.Expected),
                  SendControlMessage(ArgRecord(&host.Record), WM_APP, 0, test.LParam, 0))
            << test.Name;
    }
}

// After a command that changes the toolbar's size, the record's ClientChild is resized to fill the
// rest of the client area. The 10 by 10 STATIC shows whether that happened. Auto size refits only
// the vertical bottom bar here.
TEST(ToolbarCommands, ResizingCommandsRefitTheFramesClientChild) {
    struct Case {
        const char* Name;
        uint32_t Style;
        int Command;
        bool Refits;
    } cases[] = {
        {"button size, top bar", 0, TOOLBAR_SET_BUTTON_SIZE, true},
        {"bitmap size, top bar", 0, TOOLBAR_SET_BITMAP_SIZE, true},
        {"string list, top bar", 0, TOOLBAR_ADD_STRINGS, true},
        {"auto size, top bar", 0, TOOLBAR_AUTOSIZE, false},
        {"auto size, bottom bar", CCS_BOTTOM, TOOLBAR_AUTOSIZE, false},
        {"auto size, vertical bottom bar", CCS_BOTTOM | CCS_VERT, TOOLBAR_AUTOSIZE, true},
    };
    for (const Case& test : cases) {
        HostWindow host;
        HWND toolbar = AddToolbar(host, test.Style);
        HWND clientChild = host.AddChild("STATIC", "", 0, 50, 0, 0, 10, 10);
        // The record's ClientChild is what a refit resizes. It is set for each case and cleared
        // before the host is destroyed.
        host.Record.ClientChild = clientChild;
        // ADD_STRINGS takes a bar-separated list. The size commands take 24 and 24 as width and
        // height.
        TypedArgument a1 = test.Command == TOOLBAR_ADD_STRINGS ? ArgText("One|Two|") : ArgInt(24);
        EXPECT_EQ(0, Command(host, TOOLBAR_ID, test.Command, a1, ArgInt(24)));
        RECT child;
        GetWindowRect(clientChild, &child);
        // The child was refitted if either of its sides grew past the 10 pixels it was made with.
        bool refitted = child.right - child.left > 10 || child.bottom - child.top > 10;
        EXPECT_EQ(test.Refits, refitted) << test.Name;
        host.Record.ClientChild = nullptr;
        (void)toolbar;
    }
    // A host whose ClientChild is unset still gets 0 from the command.
    HostWindow dialogLike;
    AddToolbar(dialogLike);
    EXPECT_EQ(0, Command(dialogLike, TOOLBAR_ID, TOOLBAR_SET_BUTTON_SIZE, ArgInt(30), ArgInt(30)))
        << "no client child: nothing to refit";
}

// Numbered edit and rich-edit commands, on a real edit and a real rich edit in a runtime dialog.
#include "control_test_support.h"

#include <richedit.h>
#include <string.h>

namespace {

constexpr int EDIT = EditDialog::EDIT_ID;
constexpr int RICH = EditDialog::RICH_EDIT_ID;
// Every byte of a GuardedBuffer starts as this value, so any byte past the allowed storage that
// differs from it was written by a command.
constexpr unsigned char GUARD = 0xCD;

struct EditKind {
    const char* Name;
    int Id;
};
// The tests that loop over these kinds run the same steps on the plain edit and on the rich edit.
const EditKind BOTH_KINDS[] = {{"edit", EDIT}, {"rich edit", RICH}};

void SetText(HWND control, const char* text) { SetWindowTextA(control, text); }

CHARFORMATA ReadCharFormat(HWND richEdit, WPARAM scope) {
    CHARFORMATA format = {};
    // cbSize must be set before EM_GETCHARFORMAT fills the structure. The scope argument chooses
    // SCF_DEFAULT or SCF_SELECTION.
    format.cbSize = sizeof format;
    SendMessageA(richEdit, EM_GETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
    return format;
}

void Select(HWND control, int start, int end) { SendMessageA(control, EM_SETSEL, start, end); }

// A buffer of the given storage size followed by guard bytes that no command may touch.
struct GuardedBuffer {
    // The whole array is filled with GUARD. Only the first Size bytes count as the command's
    // storage.
    explicit GuardedBuffer(int size) : Size(size) { memset(Bytes, GUARD, sizeof Bytes); }
    char* Text() { return Bytes; }
    bool GuardsIntact() const {
        // The check runs from Size to the end of the array, so a command that stays within its
        // storage leaves every checked byte untouched.
        for (size_t index = Size; index < sizeof Bytes; ++index) {
            if (static_cast<unsigned char>(Bytes[index]) != GUARD) return false;
        }
        return true;
    }
    int Size;
    // The array has 64 bytes to spare past a string variable, giving room to detect writes beyond
    // STRING_VARIABLE_SIZE.
    char Bytes[STRING_VARIABLE_SIZE + 64];
};

void PutTextOnClipboard(HWND owner, const char* text) {
    // ASSERT_TRUE returns from this void helper on failure, so nothing else is done when the
    // clipboard cannot be opened.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A null text leaves the clipboard emptied, which the paste tests use for "nothing to paste".
    // Tests also call it this way at the end so the clipboard is left empty.
    if (text != nullptr) {
        // Clipboard data must be a moveable global block. After SetClipboardData the system owns
        // it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
        memcpy(GlobalLock(block), text, strlen(text) + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

}  // namespace

TEST(EditCommands, WrongKindsAndUnlistedNumbersSendNothing) {
    EditDialog dialog;
    for (const EditKind& kind : BOTH_KINDS) {
        HWND control = dialog.Control(kind.Id);
        SetText(control, "unchanged");
        Select(control, 0, 0);
        // start is later passed as the only variable of a selection read, and it must still be 5
        // afterwards. That proves the rejected command wrote nothing into it.
        int32_t start = 5;
        int32_t end = 6;
        struct Case {
            const char* Name;
            int32_t Command;
            TypedArgument A1, A2;
        } cases[] = {
            {"number 30", 30, ArgText("x"), ArgInt(1)},
            {"number 39", 39, ArgText("x"), ArgInt(1)},
            {"replace with an integer", EDIT_REPLACE_SELECTION, ArgInt(7), ArgNone()},
            {"select with a float", EDIT_SET_SELECTION, ArgFloat(1.0f), ArgInt(3)},
            {"limit with text", EDIT_LIMIT_TEXT, ArgText("3"), ArgNone()},
            {"selection into values", EDIT_GET_SELECTION, ArgInt(start), ArgInt(end)},
            {"selection into one variable", EDIT_GET_SELECTION, ArgIntRef(&start), ArgInt(end)},
            {"find an integer", EDIT_FIND_TEXT, ArgInt(1), ArgInt(0)},
            {"stream a float", EDIT_STREAM_IN, ArgFloat(1.0f), ArgInt(0)},
        };
        // The limit is read before the cases, so any change made by a rejected command shows up in
        // the comparison afterwards.
        LRESULT limit = SendMessageA(control, EM_GETLIMITTEXT, 0, 0);
        for (const Case& test : cases)
            EXPECT_EQ(0, dialog.Command(kind.Id, test.Command, test.A1, test.A2)) << kind.Name << ": " << test.Name;
        EXPECT_EQ("unchanged", ReadWindowText(control)) << kind.Name;
        // The variable starts at 1, so reading 0 shows that EM_GETSEL overwrote it with the
        // untouched selection start.
        DWORD selectionStart = 1;
        SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), 0);
        EXPECT_EQ(0u, selectionStart) << kind.Name;
        EXPECT_EQ(limit, SendMessageA(control, EM_GETLIMITTEXT, 0, 0)) << kind.Name;
        EXPECT_EQ(5, start) << kind.Name;
    }
}

TEST(EditCommands, LinesSelectionModifyAndUndoOnBothKinds) {
    EditDialog dialog;
    for (const EditKind& kind : BOTH_KINDS) {
        HWND control = dialog.Control(kind.Id);
        SetText(control, "alpha\r\nbeta\r\ngamma");
        // The second line's index comes from the control itself, so the expectations follow
        // however that kind counts the line break.
        int32_t secondLine = static_cast<int32_t>(SendMessageA(control, EM_LINEINDEX, 1, 0));
        EXPECT_EQ(3, dialog.Command(kind.Id, EDIT_GET_LINE_COUNT)) << kind.Name;
        EXPECT_EQ(secondLine, dialog.Command(kind.Id, EDIT_LINE_INDEX, ArgInt(1))) << kind.Name;
        // secondLine + 2 falls inside "beta", so the line number returned is 1.
        EXPECT_EQ(1, dialog.Command(kind.Id, EDIT_LINE_FROM_CHAR, ArgInt(secondLine + 2))) << kind.Name;
        EXPECT_EQ(4, dialog.Command(kind.Id, EDIT_LINE_LENGTH, ArgInt(secondLine))) << kind.Name;
        EXPECT_EQ(GetWindowTextLengthA(control), dialog.Command(kind.Id, EDIT_GET_TEXT_LENGTH)) << kind.Name;

        // The selection is set from the two integers and read back into the caller's variables.
        int32_t from = secondLine;
        // The range secondLine to secondLine + 4 covers exactly "beta", which the replacement
        // below turns into "BETA".
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgIntRef(&from), ArgInt(secondLine + 4));
        int32_t start = -1;
        int32_t end = -1;
        dialog.Command(kind.Id, EDIT_GET_SELECTION, ArgIntRef(&start), ArgIntRef(&end));
        EXPECT_EQ(secondLine, start) << kind.Name;
        EXPECT_EQ(secondLine + 4, end) << kind.Name;

        // The modify flag is cleared first, so the nonzero reading after the replacement proves
        // the replacement set it.
        dialog.Command(kind.Id, EDIT_SET_MODIFY, ArgInt(0));
        EXPECT_EQ(0, dialog.Command(kind.Id, EDIT_GET_MODIFY)) << kind.Name;
        dialog.Command(kind.Id, EDIT_REPLACE_SELECTION, ArgText("BETA"));
        EXPECT_EQ("alpha\r\nBETA\r\ngamma", ReadWindowText(control)) << kind.Name;
        EXPECT_NE(0, dialog.Command(kind.Id, EDIT_GET_MODIFY)) << kind.Name;
        EXPECT_NE(0, dialog.Command(kind.Id, EDIT_CAN_UNDO)) << kind.Name;
        dialog.Command(kind.Id, EDIT_UNDO);
        EXPECT_EQ("alpha\r\nbeta\r\ngamma", ReadWindowText(control)) << kind.Name;

        // Characters 0 to 5 are "alpha", so clearing them leaves the text starting with the line
        // break.
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(0), ArgInt(5));
        dialog.Command(kind.Id, EDIT_CLEAR);
        EXPECT_EQ("\r\nbeta\r\ngamma", ReadWindowText(control)) << kind.Name;

        dialog.Command(kind.Id, EDIT_LIMIT_TEXT, ArgInt(40));
        EXPECT_EQ(40, dialog.Command(kind.Id, EDIT_GET_LIMIT_TEXT)) << kind.Name;
    }
}

TEST(EditCommands, ScrollingUndoBufferAndEventMask) {
    EditDialog dialog;
    std::string lines;
    for (int line = 0; line < 60; ++line) lines += "line " + std::to_string(line) + "\r\n";
    for (const EditKind& kind : BOTH_KINDS) {
        HWND control = dialog.Control(kind.Id);
        SetText(control, lines.c_str());
        // Scrolling 100 lines up puts the first line at the top whatever the control showed
        // before.
        SendMessageA(control, EM_LINESCROLL, 0, -100);
        EXPECT_EQ(0, dialog.Command(kind.Id, EDIT_GET_FIRST_VISIBLE_LINE)) << kind.Name;
        // Characters go in wParam and lines in lParam: scrolling by (0, 7) moves seven lines down.
        dialog.Command(kind.Id, EDIT_LINE_SCROLL, ArgInt(0), ArgInt(7));
        EXPECT_EQ(7, dialog.Command(kind.Id, EDIT_GET_FIRST_VISIBLE_LINE)) << kind.Name;

        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(0), ArgInt(4));
        dialog.Command(kind.Id, EDIT_REPLACE_SELECTION, ArgText("LINE"));
        EXPECT_NE(0, dialog.Command(kind.Id, EDIT_CAN_UNDO)) << kind.Name;
        // After the replacement can be undone, emptying the undo buffer must make EDIT_CAN_UNDO
        // answer 0.
        dialog.Command(kind.Id, EDIT_EMPTY_UNDO_BUFFER);
        EXPECT_EQ(0, dialog.Command(kind.Id, EDIT_CAN_UNDO)) << kind.Name;
    }

    HWND rich = dialog.Control(RICH);
    int32_t before = dialog.Command(RICH, EDIT_GET_EVENT_MASK);
    // Setting the mask answers the previous mask. The control's own EM_GETEVENTMASK is compared
    // below to show that the command reached it.
    EXPECT_EQ(before, dialog.Command(RICH, EDIT_SET_EVENT_MASK, ArgInt(ENM_CHANGE | ENM_SELCHANGE)));
    EXPECT_EQ(ENM_CHANGE | ENM_SELCHANGE, dialog.Command(RICH, EDIT_GET_EVENT_MASK));
    EXPECT_EQ(static_cast<LRESULT>(ENM_CHANGE | ENM_SELCHANGE), SendMessageA(rich, EM_GETEVENTMASK, 0, 0));
}

TEST(EditCommands, FindTextWithAndWithoutCase) {
    EditDialog dialog;
    SetText(dialog.Control(RICH), "Hello hello HELLO");
    struct Case {
        const char* Sought;
        int32_t Start;
        int32_t IgnoreCase;
        int32_t Expected;
    } cases[] = {
        {"hello", 0, 0, 6}, {"hello", 0, 1, 0},   {"hello", 1, 1, 6},  {"HELLO", 0, 0, 12},
        {"HELLO", 0, 1, 0}, {"absent", 0, 1, -1}, {"Hello", 1, 0, -1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.Expected, dialog.Command(RICH, EDIT_FIND_TEXT, ArgText(test.Sought), ArgInt(test.Start),
                                                ArgInt(test.IgnoreCase)))
            << test.Sought << " from " << test.Start << " ignoring case " << test.IgnoreCase;
    }
}

TEST(EditCommands, CharacterFormatsOfTheDefaultAndTheSelection) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    SetText(rich, "formatted text");
    // The face has 40 characters, but CHARFORMATA keeps 32 bytes for it. The stored name is the
    // first 31 characters plus the terminator.
    const char* longFace = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    struct Case {
        const char* Name;
        int32_t Command;
        const char* Face;
        int32_t Points, Bold;
        uint32_t Flags;
        DWORD Effects;
        BYTE CharSet;
        const char* StoredFace;
    } cases[] = {
        {"default, italic and underline in set 1", EDIT_SET_DEFAULT_FONT, "Arial", 12, 0,
         0x10000 | FONT_ITALIC | FONT_UNDERLINE, CFE_ITALIC | CFE_UNDERLINE, 1, "Arial"},
        {"default, bold strike-out", EDIT_SET_DEFAULT_FONT, "Courier New", 10, 1, FONT_STRIKEOUT,
         CFE_BOLD | CFE_STRIKEOUT, 0, "Courier New"},
        {"selection, long face", EDIT_SET_SELECTION_FONT, longFace, 9, 0, 0, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        {"selection, everything", EDIT_SET_SELECTION_FONT, "Arial", 20, 1,
         FONT_ITALIC | FONT_UNDERLINE | FONT_STRIKEOUT, CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT, 0,
         "Arial"},
    };
    // Only these four effect bits are compared, so other effect bits the control reports do not
    // matter.
    const DWORD effectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT;
    for (const Case& test : cases) {
        // The first nine characters are reselected before each case, so the selection font always
        // applies to "formatted".
        Select(rich, 0, 9);
        EXPECT_EQ(0, dialog.Command(RICH, test.Command, ArgText(test.Face), ArgInt(test.Points), ArgInt(test.Bold),
                                    ArgInt(static_cast<int32_t>(test.Flags))))
            << test.Name;
        CHARFORMATA format = ReadCharFormat(rich, test.Command == EDIT_SET_DEFAULT_FONT ? SCF_DEFAULT : SCF_SELECTION);
        // Heights are kept in twips, 20 to the point. For example, 12 points is read back as 240.
        EXPECT_EQ(test.Points * 20, format.yHeight) << test.Name;
        EXPECT_EQ(test.Effects, format.dwEffects & effectBits) << test.Name;
        EXPECT_EQ(test.CharSet, format.bCharSet) << test.Name;
        EXPECT_STREQ(test.StoredFace, format.szFaceName) << test.Name;
    }
}

TEST(EditCommands, ColoursOffsetAndAlignment) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    SetText(rich, "coloured text");
    dialog.Command(RICH, EDIT_SET_DEFAULT_COLOR, ArgInt(RGB(200, 10, 20)));
    CHARFORMATA standard = ReadCharFormat(rich, SCF_DEFAULT);
    EXPECT_EQ(RGB(200, 10, 20), standard.crTextColor);
    // CFE_AUTOCOLOR must be off for crTextColor to be the colour used, so the command has to clear
    // it.
    EXPECT_EQ(0u, standard.dwEffects & CFE_AUTOCOLOR);

    Select(rich, 0, 8);
    dialog.Command(RICH, EDIT_SET_SELECTION_COLOR, ArgInt(RGB(0, 120, 0)));
    EXPECT_EQ(RGB(0, 120, 0), ReadCharFormat(rich, SCF_SELECTION).crTextColor);

    // The last offset is 0, so the selection ends with no offset. yOffset is read back in the same
    // units that were sent.
    for (int32_t offset : {100, -60, 0}) {
        dialog.Command(RICH, EDIT_SET_OFFSET, ArgInt(offset));
        EXPECT_EQ(offset, ReadCharFormat(rich, SCF_SELECTION).yOffset);
    }

    for (int32_t alignment : {PFA_CENTER, PFA_RIGHT, PFA_LEFT}) {
        dialog.Command(RICH, EDIT_SET_ALIGNMENT, ArgInt(alignment));
        PARAFORMAT paragraph = {};
        paragraph.cbSize = sizeof paragraph;
        SendMessageA(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
        EXPECT_EQ(alignment, paragraph.wAlignment);
    }
}

TEST(EditCommands, MarginsSetBothSides) {
    EditDialog dialog;
    EXPECT_EQ(0, dialog.Command(EDIT, EDIT_SET_MARGINS, ArgInt(5), ArgInt(17)));
    LRESULT margins = SendMessageA(dialog.Control(EDIT), EM_GETMARGINS, 0, 0);
    // EM_GETMARGINS packs the left margin in the low word and the right margin in the high word.
    EXPECT_EQ(5, LOWORD(margins));
    EXPECT_EQ(17, HIWORD(margins));
    // Only the rich edit's result is checked; its margins are not read back.
    EXPECT_EQ(0, dialog.Command(RICH, EDIT_SET_MARGINS, ArgInt(5), ArgInt(17)));
}

TEST(EditCommands, TargetDeviceWrapsAtTheWindowNeverOrAtALineWidth) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    std::string words;
    for (int index = 0; index < 60; ++index) words += "word ";
    SetText(rich, words.c_str());
    // Each call sets the target, checks that the command answered 0, and returns the rich edit's
    // line count under that target.
    auto linesWith = [&](int32_t target) {
        EXPECT_EQ(0, dialog.Command(RICH, EDIT_SET_TARGET_DEVICE, ArgInt(target)));
        return dialog.Command(RICH, EDIT_GET_LINE_COUNT);
    };
    int32_t atWindow = linesWith(0);
    // With target 1 the 300 characters of words stay on one line.
    int32_t never = linesWith(1);
    // 5000 twips are about 3.5 inches, narrower than the 600-pixel control.
    int32_t atWidth = linesWith(5000);
    EXPECT_EQ(1, never);
    EXPECT_GT(atWindow, 1);
    EXPECT_GT(atWidth, atWindow);
    // Going back to 0 must give the same count as the first time, showing that the window-wrapping
    // setting is restored.
    EXPECT_EQ(atWindow, linesWith(0));
}

TEST(EditCommands, GetLineStaysWithinTheCallersStorage) {
    EditDialog dialog;
    std::string longLine(300, 'L');
    // Lines are compared as they were written, so the rich edit does not wrap them.
    dialog.Command(RICH, EDIT_SET_TARGET_DEVICE, ArgInt(1));
    for (const EditKind& kind : BOTH_KINDS) {
        SetText(dialog.Control(kind.Id), ("short line\r\n\r\n" + longLine).c_str());
        struct Case {
            const char* Name;
            int32_t Line;
            TypedArgument Storage;
            int GuardFrom;
            std::string Expected;
        } cases[] = {
            {"whole line, string variable", 0, ArgNone(), STRING_VARIABLE_SIZE, "short line"},
            {"cut to a storage of 6 bytes", 0, ArgInt(6), 6, "short"},
            {"empty line", 1, ArgNone(), STRING_VARIABLE_SIZE, ""},
            {"long line, string variable", 2, ArgNone(), STRING_VARIABLE_SIZE, std::string(254, 'L')},
            {"long line, storage of 2 bytes", 2, ArgInt(2), 2, "L"},
            {"storage of 1 byte", 0, ArgInt(1), 1, ""},
        };
        for (Case& test : cases) {
            GuardedBuffer buffer(test.GuardFrom);
            EXPECT_EQ(0,
                      dialog.Command(kind.Id, EDIT_GET_LINE, ArgInt(test.Line), ArgText(buffer.Text()), test.Storage))
                << kind.Name << ": " << test.Name;
            // Rich edit 1.0 hands a line over with its paragraph end; only the line's own characters are compared.
            std::string line(buffer.Text(), strcspn(buffer.Text(), "\r\n"));
            EXPECT_EQ(test.Expected, line) << kind.Name << ": " << test.Name;
            EXPECT_TRUE(buffer.GuardsIntact()) << kind.Name << ": " << test.Name;
        }
    }
}

TEST(EditCommands, SelectedTextStaysWithinTheStringVariable) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    std::string text(400, 'S');
    // The first five characters become "first", which makes the kept prefix recognisable.
    text.replace(0, 5, "first");
    SetText(rich, text.c_str());
    struct Case {
        const char* Name;
        int SelectionEnd;
        int32_t Kept;
    } cases[] = {
        {"five characters", 5, 5},
        {"whole text into a string variable", 400, 254},
    };
    for (const Case& test : cases) {
        Select(rich, 0, test.SelectionEnd);
        GuardedBuffer buffer(STRING_VARIABLE_SIZE);
        // The return value is the number of characters kept. Selecting all 400 characters keeps
        // only 254 in the string variable.
        EXPECT_EQ(test.Kept, dialog.Command(RICH, EDIT_GET_SELECTED_TEXT, ArgText(buffer.Text()))) << test.Name;
        EXPECT_EQ(text.substr(0, test.Kept), std::string(buffer.Text())) << test.Name;
        EXPECT_TRUE(buffer.GuardsIntact()) << test.Name;
    }
}

TEST(EditCommands, SelectedTextWithoutHeapRoomIsEmpty) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    SetText(rich, "first line");
    Select(rich, 0, 5);
    GuardedBuffer buffer(STRING_VARIABLE_SIZE);
    int32_t kept = -1;
    {
        // HeapWithheld restores the heap when the inner scope ends, so the later call with the
        // heap back runs normally.
        HeapWithheld withheld;
        kept = dialog.Command(RICH, EDIT_GET_SELECTED_TEXT, ArgText(buffer.Text()));
    }
    EXPECT_EQ(0, kept);
    // With no heap the command answers 0 and leaves an empty string, not whatever the buffer held
    // before.
    EXPECT_STREQ("", buffer.Text());
    EXPECT_TRUE(buffer.GuardsIntact());
    EXPECT_EQ(5, dialog.Command(RICH, EDIT_GET_SELECTED_TEXT, ArgText(buffer.Text()))) << "with the heap back";
    EXPECT_STREQ("first", buffer.Text());
}

TEST(EditCommands, PasteSpecialTakesTheClipboardsFirstFormatOnlyWhenThereIsOne) {
    EditDialog dialog;
    HWND rich = dialog.Control(RICH);
    SetText(rich, "");
    // With an empty clipboard, paste special sends nothing and the rich edit stays empty.
    PutTextOnClipboard(dialog.Record.Window, nullptr);
    EXPECT_EQ(0, dialog.Command(RICH, EDIT_PASTE_SPECIAL));
    EXPECT_EQ("", ReadWindowText(rich));

    PutTextOnClipboard(dialog.Record.Window, "pasted");
    dialog.Command(RICH, EDIT_PASTE_SPECIAL);
    EXPECT_EQ("pasted", ReadWindowText(rich));
    // A plain edit cannot say that it can paste, so nothing is sent to it.
    SetText(dialog.Control(EDIT), "");
    EXPECT_EQ(0, dialog.Command(EDIT, EDIT_PASTE_SPECIAL));
    EXPECT_EQ("", ReadWindowText(dialog.Control(EDIT)));
    // The clipboard is emptied at the end so the test leaves it as it found it.
    PutTextOnClipboard(dialog.Record.Window, nullptr);
}

TEST(EditCommands, CopyCutAndPasteGoThroughTheClipboard) {
    EditDialog dialog;
    for (const EditKind& kind : BOTH_KINDS) {
        HWND control = dialog.Control(kind.Id);
        SetText(control, "cutme");
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(0), ArgInt(3));
        // Cutting characters 0 to 3 of "cutme" leaves "me" and puts "cut" on the clipboard.
        dialog.Command(kind.Id, EDIT_CUT);
        EXPECT_EQ("me", ReadWindowText(control)) << kind.Name;
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(2), ArgInt(2));
        // Pasting at position 2, the end of "me", gives "mecut".
        dialog.Command(kind.Id, EDIT_PASTE);
        EXPECT_EQ("mecut", ReadWindowText(control)) << kind.Name;
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(0), ArgInt(2));
        dialog.Command(kind.Id, EDIT_COPY);
        dialog.Command(kind.Id, EDIT_SET_SELECTION, ArgInt(5), ArgInt(5));
        // Copying "me" and pasting it at position 5, the end, gives "mecutme".
        dialog.Command(kind.Id, EDIT_PASTE);
        EXPECT_EQ("mecutme", ReadWindowText(control)) << kind.Name;
    }
    PutTextOnClipboard(dialog.Record.Window, nullptr);
}

// Numbered commands of edit and rich-edit controls: one table for both, the rich-edit messages sent to plain edits
// all the same.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <richedit.h>
#include <string.h>

namespace {

// Margin of every side of a printed page when the print command names none, in twips.
constexpr int32_t DEFAULT_PRINT_MARGIN = 770;
// Largest count the first word of an EM_GETLINE buffer can carry.
constexpr int32_t LARGEST_LINE_CAPACITY = 0xFFFF;
// Target-device values that switch wrapping at the window edge on (0) or off (1) instead of naming a line width.
constexpr int32_t WRAP_AT_WINDOW = 0;
constexpr int32_t WRAP_NEVER = 1;

// Where a simple command's message parameter comes from
enum ParameterSource { FROM_ZERO, FROM_A1, FROM_A2 };

// A command that only passes integer arguments on as wParam and lParam
struct SimpleEditCommand {
    int32_t Number;
    UINT Message;
    ParameterSource WParam;
    ParameterSource LParam;
};

const SimpleEditCommand SimpleEditCommands[] = {
    {EDIT_CAN_UNDO, EM_CANUNDO, FROM_ZERO, FROM_ZERO},
    {EDIT_CLEAR, WM_CLEAR, FROM_ZERO, FROM_ZERO},
    {EDIT_COPY, WM_COPY, FROM_ZERO, FROM_ZERO},
    {EDIT_CUT, WM_CUT, FROM_ZERO, FROM_ZERO},
    {EDIT_EMPTY_UNDO_BUFFER, EM_EMPTYUNDOBUFFER, FROM_ZERO, FROM_ZERO},
    {EDIT_GET_EVENT_MASK, EM_GETEVENTMASK, FROM_ZERO, FROM_ZERO},
    {EDIT_SET_EVENT_MASK, EM_SETEVENTMASK, FROM_ZERO, FROM_A1},
    {EDIT_GET_FIRST_VISIBLE_LINE, EM_GETFIRSTVISIBLELINE, FROM_ZERO, FROM_ZERO},
    {EDIT_LIMIT_TEXT, EM_LIMITTEXT, FROM_A1, FROM_ZERO},
    {EDIT_GET_LIMIT_TEXT, EM_GETLIMITTEXT, FROM_ZERO, FROM_ZERO},
    {EDIT_GET_LINE_COUNT, EM_GETLINECOUNT, FROM_ZERO, FROM_ZERO},
    {EDIT_GET_MODIFY, EM_GETMODIFY, FROM_ZERO, FROM_ZERO},
    {EDIT_SET_MODIFY, EM_SETMODIFY, FROM_A1, FROM_ZERO},
    {EDIT_SET_SELECTION, EM_SETSEL, FROM_A1, FROM_A2},
    {EDIT_GET_TEXT_LENGTH, WM_GETTEXTLENGTH, FROM_ZERO, FROM_ZERO},
    {EDIT_HIDE_SELECTION, EM_HIDESELECTION, FROM_A1, FROM_ZERO},
    {EDIT_LINE_FROM_CHAR, EM_LINEFROMCHAR, FROM_A1, FROM_ZERO},
    {EDIT_LINE_LENGTH, EM_LINELENGTH, FROM_A1, FROM_ZERO},
    {EDIT_LINE_SCROLL, EM_LINESCROLL, FROM_A1, FROM_A2},
    {EDIT_PASTE, WM_PASTE, FROM_ZERO, FROM_ZERO},
    {EDIT_UNDO, WM_UNDO, FROM_ZERO, FROM_ZERO},
    {EDIT_LINE_INDEX, EM_LINEINDEX, FROM_A1, FROM_ZERO},
};

// Reads the integer a parameter comes from; false when that argument is no integer.
bool ReadParameter(ParameterSource source, TypedArgument a1, TypedArgument a2, int32_t* value) {
    *value = 0;
    if (source == FROM_A1) return ReadIntegerArgument(a1, value);
    if (source == FROM_A2) return ReadIntegerArgument(a2, value);
    return true;
}

// Runs a command of the simple table; false when the number is not one of them.
bool RunSimpleCommand(HWND control, int32_t command, TypedArgument a1, TypedArgument a2, int32_t* result) {
    for (const SimpleEditCommand& row : SimpleEditCommands) {
        if (row.Number != command) continue;
        int32_t wParam = 0;
        int32_t lParam = 0;
        *result = 0;
        if (ReadParameter(row.WParam, a1, a2, &wParam) && ReadParameter(row.LParam, a1, a2, &lParam))
            *result = SendCommandMessage(control, row.Message, wParam, lParam);
        return true;
    }
    return false;
}

// Searches from a position to the end, ignoring case when the third argument is non-zero; the match or -1.
int32_t FindText(HWND control, TypedArgument textArgument, TypedArgument startArgument, TypedArgument ignoreCase) {
    char* text = nullptr;
    int32_t start = 0;
    int32_t anyCase = 0;
    if (!ReadTextArgument(textArgument, &text) || !ReadIntegerArgument(startArgument, &start) ||
        !ReadIntegerArgument(ignoreCase, &anyCase)) {
        return 0;
    }
    FINDTEXTA find = {};
    find.chrg.cpMin = start;
    find.chrg.cpMax = -1;
    find.lpstrText = text;
    return SendCommandMessage(control, EM_FINDTEXT, anyCase ? 0 : FR_MATCHCASE, reinterpret_cast<LPARAM>(&find));
}

// Copies one line into the caller's text, cut to its storage and always terminated; result 0.
int32_t GetLine(HWND control, TypedArgument lineArgument, TypedArgument textArgument, TypedArgument storageSize) {
    int32_t line = 0;
    char* buffer = nullptr;
    if (!ReadIntegerArgument(lineArgument, &line) || !ReadTextArgument(textArgument, &buffer)) return 0;
    int32_t characters = TextStorageCharacters(storageSize);
    if (characters < 0) return 0;
    // A one-byte storage has no room for the count word; it can only hold the empty string.
    if (characters == 0) {
        buffer[0] = '\0';
        return 0;
    }
    WORD capacity = static_cast<WORD>(characters > LARGEST_LINE_CAPACITY ? LARGEST_LINE_CAPACITY : characters);
    memcpy(buffer, &capacity, sizeof capacity);
    int32_t copied = SendCommandMessage(control, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    if (copied < 0) copied = 0;
    if (copied > capacity) copied = capacity;
    buffer[copied] = '\0';
    return 0;
}

// Lets the control write the selection's bounds into the caller's two variables.
int32_t GetSelection(HWND control, TypedArgument start, TypedArgument end) {
    int32_t unused = 0;
    if (!IsByReference(start.Tag) || !IsByReference(end.Tag)) return 0;
    if (!ReadIntegerArgument(start, &unused) || !ReadIntegerArgument(end, &unused)) return 0;
    return SendCommandMessage(control, EM_GETSEL, start.Value, end.Value);
}

// Copies the selected text into the caller's string variable, cut to what it keeps and terminated; the characters
// kept.
int32_t GetSelectedText(HWND control, TypedArgument textArgument) {
    char* buffer = nullptr;
    if (!ReadTextArgument(textArgument, &buffer)) return 0;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The control writes the whole selection; a paragraph end of rich edit 1.0 or a double-byte character may take
    // two bytes per position, so the whole copy goes to a block of twice the selection first.
    uint32_t room = (end > start ? end - start : 0) * 2 + 1;
    char* whole = static_cast<char*>(MemAlloc(room));
    if (whole == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    SendMessageA(control, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(whole));
    whole[room - 1] = '\0';
    int32_t kept = static_cast<int32_t>(strlen(whole));
    if (kept > STRING_VARIABLE_CHARACTERS) kept = STRING_VARIABLE_CHARACTERS;
    memcpy(buffer, whole, kept);
    buffer[kept] = '\0';
    MemFree(whole);
    return kept;
}

// Replaces the selection by a text, as a step that can be undone.
int32_t ReplaceSelection(HWND control, TypedArgument textArgument) {
    char* text = nullptr;
    if (!ReadTextArgument(textArgument, &text)) return 0;
    return SendCommandMessage(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// Sets the left and the right margin in pixels; result 0.
int32_t SetMargins(HWND control, TypedArgument leftArgument, TypedArgument rightArgument) {
    int32_t left = 0;
    int32_t right = 0;
    if (!ReadIntegerArgument(leftArgument, &left) || !ReadIntegerArgument(rightArgument, &right)) return 0;
    LPARAM margins = MAKELPARAM(static_cast<WORD>(left), static_cast<WORD>(right));
    SendCommandMessage(control, EM_SETMARGINS, EC_LEFTMARGIN, margins);
    SendCommandMessage(control, EM_SETMARGINS, EC_RIGHTMARGIN, margins);
    return 0;
}

// Wraps at the window edge (0), not at all (1), or at a line width in twips measured on the dialog's screen; 0.
int32_t SetTargetDevice(HWND control, TypedArgument widthArgument) {
    int32_t width = 0;
    if (!ReadIntegerArgument(widthArgument, &width)) return 0;
    if (width == WRAP_AT_WINDOW || width == WRAP_NEVER) {
        SendCommandMessage(control, EM_SETTARGETDEVICE, 0, width);
        return 0;
    }
    HWND dialog = GetParent(control);
    HDC screen = GetDC(dialog);
    SendCommandMessage(control, EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(screen), width);
    ReleaseDC(dialog, screen);
    return 0;
}

// Pastes the clipboard's first format when the control can take it; 0 when it cannot or the clipboard is empty.
int32_t PasteSpecial(HWND control) {
    UINT format = 0;
    if (OpenClipboard(nullptr)) {
        format = EnumClipboardFormats(0);
        CloseClipboard();
    }
    if (format == 0 || !SendMessageA(control, EM_CANPASTE, format, 0)) return 0;
    return SendCommandMessage(control, EM_PASTESPECIAL, format, 0);
}

// Prints the whole contents with the margin the argument names, or the default one; result 0.
int32_t Print(HWND control, TypedArgument marginArgument) {
    int32_t margin = DEFAULT_PRINT_MARGIN;
    if (!ReadIntegerArgument(marginArgument, &margin)) margin = DEFAULT_PRINT_MARGIN;
    return PrintRichEdit(control, margin);
}

}  // namespace

// Runs a numbered command on an edit or rich-edit control; 0 when nothing is sent.
int32_t EditControlCommand(HWND control, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3,
                           TypedArgument a4) {
    int32_t result = 0;
    if (RunSimpleCommand(control, command, a1, a2, &result)) return result;
    switch (command) {
    case EDIT_FIND_TEXT:
        return FindText(control, a1, a2, a3);
    case EDIT_GET_LINE:
        return GetLine(control, a1, a2, a3);
    case EDIT_GET_SELECTION:
        return GetSelection(control, a1, a2);
    case EDIT_GET_SELECTED_TEXT:
        return GetSelectedText(control, a1);
    case EDIT_REPLACE_SELECTION:
        return ReplaceSelection(control, a1);
    case EDIT_SET_DEFAULT_FONT:
        return SetRichEditFont(control, SCF_DEFAULT, a1, a2, a3, a4);
    case EDIT_SET_DEFAULT_COLOR:
        return SetRichEditColor(control, SCF_DEFAULT, a1);
    case EDIT_SET_SELECTION_FONT:
        return SetRichEditFont(control, SCF_SELECTION, a1, a2, a3, a4);
    case EDIT_SET_SELECTION_COLOR:
        return SetRichEditColor(control, SCF_SELECTION, a1);
    case EDIT_SET_MARGINS:
        return SetMargins(control, a1, a2);
    case EDIT_SET_TARGET_DEVICE:
        return SetTargetDevice(control, a1);
    case EDIT_STREAM_OUT:
        return StreamRichEdit(control, true, a1, a2);
    case EDIT_STREAM_IN:
        return StreamRichEdit(control, false, a1, a2);
    case EDIT_PASTE_SPECIAL:
        return PasteSpecial(control);
    case EDIT_SET_ALIGNMENT:
        return SetRichEditAlignment(control, a1);
    case EDIT_SET_OFFSET:
        return SetRichEditOffset(control, a1);
    case EDIT_PRINT:
        return Print(control, a1);
    }
    return 0;
}

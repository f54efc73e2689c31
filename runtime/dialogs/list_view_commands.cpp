// Numbered commands of list views: rows, columns, cell texts, selection and search.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <commctrl.h>
#include <string.h>

namespace {

// The bytes a get-text command lets the list view fill: the characters a string variable keeps and their terminator.
constexpr int32_t TEXT_CAPACITY = STRING_VARIABLE_LIMIT;

// Hands the text the list view copied into the runtime's own block over to the caller's string variable, ended right
// after its characters; the number of characters handed over. The block keeps the list view's writes away from the
// caller's bytes: Wine 8 leaves a copy cut to cchTextMax without its terminator, writes two bytes for an empty
// sub-item whatever the capacity, and writes past the terminator of a column heading.
int32_t HandOverText(const char* copied, char* text) {
    int32_t length = static_cast<int32_t>(strnlen(copied, STRING_VARIABLE_CHARACTERS));
    memcpy(text, copied, static_cast<size_t>(length));
    text[length] = '\0';
    return length;
}

// Column width: the heading's width plus two letters' margin, both measured by the list view in its own font.
int32_t HeadingWidth(HWND listView, const char* heading) {
    int32_t headingWidth = SendCommandMessage(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(heading));
    int32_t marginWidth = SendCommandMessage(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("XX"));
    return headingWidth + marginWidth;
}

// Sends a message whose wParam is the integer argument (a row or a column); 0 when the argument is no integer.
int32_t SendWithIndex(HWND listView, UINT message, TypedArgument index, LPARAM lParam = 0) {
    int32_t value = 0;
    if (!ReadIntegerArgument(index, &value)) return 0;
    return SendCommandMessage(listView, message, value, lParam);
}

// Inserts a row with its first column's text.
int32_t InsertItem(HWND listView, TypedArgument row, TypedArgument textArgument) {
    int32_t index = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(row, &index) || !ReadTextArgument(textArgument, &text)) return 0;
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = text;
    return SendCommandMessage(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

// Inserts a left-aligned column as wide as its heading and a two-letter margin.
int32_t InsertColumn(HWND listView, TypedArgument columnArgument, TypedArgument heading) {
    int32_t index = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadTextArgument(heading, &text)) return 0;
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = HeadingWidth(listView, text);
    column.pszText = text;
    column.iSubItem = 1;
    return SendCommandMessage(listView, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// Sets the text of one cell (row, sub-item).
int32_t SetItemText(HWND listView, TypedArgument row, TypedArgument subItem, TypedArgument textArgument) {
    int32_t index = 0;
    int32_t cell = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(row, &index) || !ReadIntegerArgument(subItem, &cell) ||
        !ReadTextArgument(textArgument, &text)) {
        return 0;
    }
    LVITEMA item = {};
    item.iSubItem = cell;
    item.pszText = text;
    return SendCommandMessage(listView, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
}

// Copies the text of one cell into the caller's string variable; the characters copied.
int32_t GetItemText(HWND listView, TypedArgument row, TypedArgument subItem, TypedArgument buffer) {
    int32_t index = 0;
    int32_t cell = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(row, &index) || !ReadIntegerArgument(subItem, &cell) || !ReadTextArgument(buffer, &text))
        return 0;
    char copied[STRING_VARIABLE_SIZE] = {};
    LVITEMA item = {};
    item.iSubItem = cell;
    item.pszText = copied;
    item.cchTextMax = TEXT_CAPACITY;
    SendCommandMessage(listView, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    return HandOverText(copied, text);
}

// Gives a column a new heading and the width that goes with it.
int32_t SetColumn(HWND listView, TypedArgument columnArgument, TypedArgument heading) {
    int32_t index = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadTextArgument(heading, &text)) return 0;
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = HeadingWidth(listView, text);
    column.pszText = text;
    return SendCommandMessage(listView, LVM_SETCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// Copies a column's heading into the caller's string variable; non-zero on success.
int32_t GetColumn(HWND listView, TypedArgument columnArgument, TypedArgument buffer) {
    int32_t index = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadTextArgument(buffer, &text)) return 0;
    char copied[STRING_VARIABLE_SIZE] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT;
    column.pszText = copied;
    column.cchTextMax = TEXT_CAPACITY;
    int32_t result = SendCommandMessage(listView, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    HandOverText(copied, text);
    return result;
}

// Sets a column's width in pixels (LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER fit it).
int32_t SetColumnWidth(HWND listView, TypedArgument columnArgument, TypedArgument widthArgument) {
    int32_t index = 0;
    int32_t width = 0;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadIntegerArgument(widthArgument, &width)) return 0;
    return SendCommandMessage(listView, LVM_SETCOLUMNWIDTH, index, width);
}

// Selects a row.
int32_t SelectItem(HWND listView, TypedArgument row) {
    int32_t index = 0;
    if (!ReadIntegerArgument(row, &index)) return 0;
    LVITEMA item = {};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    return SendCommandMessage(listView, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

// Finds the first row whose whole text is the given text; its index or -1.
int32_t FindItem(HWND listView, TypedArgument textArgument) {
    char* text = nullptr;
    if (!ReadTextArgument(textArgument, &text)) return 0;
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = text;
    return SendCommandMessage(listView, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
}

}  // namespace

// List-view commands 0 to 16.
int32_t ListViewCommand(HWND listView, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3) {
    switch (command) {
    case LIST_VIEW_DELETE_ALL_ITEMS:
        return SendCommandMessage(listView, LVM_DELETEALLITEMS, 0, 0);
    case LIST_VIEW_DELETE_COLUMN:
        return SendWithIndex(listView, LVM_DELETECOLUMN, a1);
    case LIST_VIEW_DELETE_ITEM:
        return SendWithIndex(listView, LVM_DELETEITEM, a1);
    case LIST_VIEW_INSERT_ITEM:
        return InsertItem(listView, a1, a2);
    case LIST_VIEW_INSERT_COLUMN:
        return InsertColumn(listView, a1, a2);
    case LIST_VIEW_SET_ITEM_TEXT:
        return SetItemText(listView, a1, a2, a3);
    case LIST_VIEW_GET_ITEM_TEXT:
        return GetItemText(listView, a1, a2, a3);
    case LIST_VIEW_GET_SELECTED_COUNT:
        return SendCommandMessage(listView, LVM_GETSELECTEDCOUNT, 0, 0);
    case LIST_VIEW_SET_COLUMN:
        return SetColumn(listView, a1, a2);
    case LIST_VIEW_GET_COLUMN:
        return GetColumn(listView, a1, a2);
    case LIST_VIEW_SET_COLUMN_WIDTH:
        return SetColumnWidth(listView, a1, a2);
    case LIST_VIEW_GET_COLUMN_WIDTH:
        return SendWithIndex(listView, LVM_GETCOLUMNWIDTH, a1);
    case LIST_VIEW_SELECT_ITEM:
        return SelectItem(listView, a1);
    case LIST_VIEW_GET_ITEM_SELECTED:
        return SendWithIndex(listView, LVM_GETITEMSTATE, a1, LVIS_SELECTED);
    case LIST_VIEW_FIND_ITEM:
        return FindItem(listView, a1);
    case LIST_VIEW_GET_TOP_INDEX:
        return SendCommandMessage(listView, LVM_GETTOPINDEX, 0, 0);
    case LIST_VIEW_GET_ITEM_COUNT:
        return SendCommandMessage(listView, LVM_GETITEMCOUNT, 0, 0);
    }
    return 0;
}

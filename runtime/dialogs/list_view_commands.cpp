// Numbered commands for list views, status bars and toolbars, chosen by the control's class name.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <commctrl.h>
#include <string.h>

#include <vector>

namespace {

// Capacity the get-text commands assume when the caller names none: one string variable.
constexpr int32_t DEFAULT_TEXT_CAPACITY = STRING_VARIABLE_SIZE;
// Largest capacity the get-text commands hand to the list view.
constexpr int32_t LARGEST_TEXT_CAPACITY = 32766;

// The capacity of a caller's text buffer: an integer argument when there is one, else one string variable.
int32_t BufferCapacity(TypedArgument capacityArgument) {
    int32_t capacity = 0;
    if (!ReadIntegerArgument(capacityArgument, &capacity)) return DEFAULT_TEXT_CAPACITY;
    if (capacity > LARGEST_TEXT_CAPACITY) return LARGEST_TEXT_CAPACITY;
    return capacity;
}

// Ends a copy cut to the buffer's capacity with a NUL; the number of characters the buffer now holds.
int32_t TerminateCopy(char* buffer, int32_t capacity, int32_t copied) {
    // Wine 8 leaves a copy that was cut to cchTextMax without its terminator.
    buffer[capacity - 1] = '\0';
    if (copied < 0) return 0;
    return copied < capacity ? copied : static_cast<int32_t>(strlen(buffer));
}

// Column width: the heading's width plus two letters' margin, both measured by the list view in its own font.
int32_t HeadingWidth(HWND listView, const char* heading) {
    int32_t headingWidth =
        static_cast<int32_t>(SendMessageA(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(heading)));
    int32_t marginWidth =
        static_cast<int32_t>(SendMessageA(listView, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("XX")));
    return headingWidth + marginWidth;
}

int32_t Send(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<int32_t>(SendMessageA(control, message, wParam, lParam));
}

// Sends a message whose wParam is the integer argument (a row or a column); 0 when the argument is no integer.
int32_t SendWithIndex(HWND listView, UINT message, TypedArgument index, LPARAM lParam = 0) {
    int32_t value = 0;
    if (!ReadIntegerArgument(index, &value)) return 0;
    return Send(listView, message, value, lParam);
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
    return Send(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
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
    return Send(listView, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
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
    return Send(listView, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
}

// Copies the text of one cell into the caller's buffer; the characters copied.
int32_t GetItemText(HWND listView, TypedArgument row, TypedArgument subItem, TypedArgument buffer,
                    TypedArgument capacityArgument) {
    int32_t index = 0;
    int32_t cell = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(row, &index) || !ReadIntegerArgument(subItem, &cell) || !ReadTextArgument(buffer, &text)) {
        return 0;
    }
    // The copy is bounded by the caller's buffer, not by the largest capacity a list view accepts.
    int32_t capacity = BufferCapacity(capacityArgument);
    if (capacity < 1) return 0;
    LVITEMA item = {};
    item.iSubItem = cell;
    item.pszText = text;
    item.cchTextMax = capacity;
    int32_t copied = Send(listView, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    return TerminateCopy(text, capacity, copied);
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
    return Send(listView, LVM_SETCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// Copies a column's heading into the caller's buffer; non-zero on success.
int32_t GetColumn(HWND listView, TypedArgument columnArgument, TypedArgument buffer, TypedArgument capacityArgument) {
    int32_t index = 0;
    char* text = nullptr;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadTextArgument(buffer, &text)) return 0;
    int32_t capacity = BufferCapacity(capacityArgument);
    if (capacity < 1) return 0;
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = capacity;
    int32_t result = Send(listView, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    TerminateCopy(text, capacity, 0);
    return result;
}

// Sets a column's width in pixels (LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER fit it).
int32_t SetColumnWidth(HWND listView, TypedArgument columnArgument, TypedArgument widthArgument) {
    int32_t index = 0;
    int32_t width = 0;
    if (!ReadIntegerArgument(columnArgument, &index) || !ReadIntegerArgument(widthArgument, &width)) return 0;
    return Send(listView, LVM_SETCOLUMNWIDTH, index, width);
}

// Selects a row.
int32_t SelectItem(HWND listView, TypedArgument row) {
    int32_t index = 0;
    if (!ReadIntegerArgument(row, &index)) return 0;
    LVITEMA item = {};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    return Send(listView, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

// Finds the first row whose whole text is the given text; its index or -1.
int32_t FindItem(HWND listView, TypedArgument textArgument) {
    char* text = nullptr;
    if (!ReadTextArgument(textArgument, &text)) return 0;
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = text;
    return Send(listView, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
}

// List-view commands 0 to 16.
int32_t ListViewCommand(HWND listView, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3,
                        TypedArgument a4) {
    switch (command) {
    case LIST_VIEW_DELETE_ALL_ITEMS:
        return Send(listView, LVM_DELETEALLITEMS, 0, 0);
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
        return GetItemText(listView, a1, a2, a3, a4);
    case LIST_VIEW_GET_SELECTED_COUNT:
        return Send(listView, LVM_GETSELECTEDCOUNT, 0, 0);
    case LIST_VIEW_SET_COLUMN:
        return SetColumn(listView, a1, a2);
    case LIST_VIEW_GET_COLUMN:
        return GetColumn(listView, a1, a2, a3);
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
        return Send(listView, LVM_GETTOPINDEX, 0, 0);
    case LIST_VIEW_GET_ITEM_COUNT:
        return Send(listView, LVM_GETITEMCOUNT, 0, 0);
    }
    return 0;
}

// Status-bar commands 0 to 2; the result is always 0.
int32_t StatusBarCommand(HWND statusBar, int32_t command, TypedArgument a1, TypedArgument a2) {
    int32_t first = 0;
    char* text = nullptr;
    switch (command) {
    case STATUS_BAR_SET_PARTS:
        if (!ReadIntegerArgument(a1, &first) || !IsByReference(a2.Tag) || a2.Value == 0) return 0;
        Send(statusBar, SB_SETPARTS, first, static_cast<LPARAM>(a2.Value));
        return 0;
    case STATUS_BAR_SET_TEXT:
        if (!ReadIntegerArgument(a1, &first) || !ReadTextArgument(a2, &text)) return 0;
        Send(statusBar, SB_SETTEXTA, first, reinterpret_cast<LPARAM>(text));
        return 0;
    case STATUS_BAR_FIT_PARENT:
        Send(statusBar, WM_SIZE, 0, 0);
        return 0;
    }
    return 0;
}

// Lets a frame window's client child fill the room its tool bars and status bars leave.
void RelayoutClientChild(DialogRecord* record) {
    if (record->ClientChild != nullptr) FitClientChild(record->Window, record->ClientChild);
}

// After TB_AUTOSIZE: repaint a bottom-aligned bar, and re-layout when it is also vertical.
void FollowAutoSize(DialogRecord* record, HWND toolbar) {
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(toolbar, GWL_STYLE));
    if ((style & BAR_ALIGNMENT_MASK) != CCS_BOTTOM) return;
    InvalidateRect(toolbar, nullptr, TRUE);
    if (style & CCS_VERT) RelayoutClientChild(record);
}

// Adds a "|"-separated list of names as toolbar strings; the copy is NUL-separated and ends in two NULs.
void AddToolbarStrings(DialogRecord* record, HWND toolbar, const char* names) {
    size_t length = strlen(names);
    std::vector<char> list(length + 3, '\0');
    memcpy(list.data(), names, length);
    for (size_t index = 0; index < length; ++index) {
        if (list[index] == '|') list[index] = '\0';
    }
    Send(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(list.data()));
    Send(toolbar, TB_AUTOSIZE, 0, 0);
    RelayoutClientChild(record);
}

// Toolbar commands 0 to 9.
int32_t ToolbarCommand(DialogRecord* record, HWND toolbar, int32_t command, TypedArgument a1, TypedArgument a2) {
    int32_t first = 0;
    int32_t second = 0;
    char* text = nullptr;
    switch (command) {
    case TOOLBAR_AUTOSIZE:
        Send(toolbar, TB_AUTOSIZE, 0, 0);
        FollowAutoSize(record, toolbar);
        return 0;
    case TOOLBAR_SET_BITMAP_SIZE:
    case TOOLBAR_SET_BUTTON_SIZE:
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        Send(toolbar, command == TOOLBAR_SET_BITMAP_SIZE ? TB_SETBITMAPSIZE : TB_SETBUTTONSIZE, 0,
             MAKELPARAM(first, second));
        RelayoutClientChild(record);
        return 0;
    case TOOLBAR_ENABLE_BUTTON:
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        Send(toolbar, TB_ENABLEBUTTON, first, second);
        return 0;
    case TOOLBAR_ADD_STRINGS:
        if (!ReadTextArgument(a1, &text)) return 0;
        AddToolbarStrings(record, toolbar, text);
        return 0;
    case TOOLBAR_SET_BUTTON_STYLE: {
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        TBBUTTONINFOA information = {};
        information.cbSize = sizeof information;
        information.dwMask = TBIF_STYLE;
        information.fsStyle = static_cast<BYTE>(second & 0xFF);
        Send(toolbar, TB_SETBUTTONINFOA, first, reinterpret_cast<LPARAM>(&information));
        return 0;
    }
    case TOOLBAR_IS_BUTTON_CHECKED:
        if (!ReadIntegerArgument(a1, &first)) return 0;
        return Send(toolbar, TB_ISBUTTONCHECKED, first, 0);
    case TOOLBAR_GET_BUTTON_WIDTH:
        return LOWORD(Send(toolbar, TB_GETBUTTONSIZE, 0, 0));
    case TOOLBAR_GET_BUTTON_HEIGHT:
        return HIWORD(Send(toolbar, TB_GETBUTTONSIZE, 0, 0));
    case TOOLBAR_SET_TOOLTIP: {
        if (!ReadIntegerArgument(a1, &first) || !ReadTextArgument(a2, &text)) return 0;
        HWND tooltip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
        if (tooltip == nullptr) return 0;
        TOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.hwnd = toolbar;
        tool.uId = static_cast<UINT_PTR>(first);
        tool.lpszText = text;
        Send(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
        return 0;
    }
    }
    return 0;
}

}  // namespace

// The control with the given id in the record's window, or null when there is no window or no such control.
HWND FindDialogControl(const DialogRecord* record, int32_t controlId) {
    if (record == nullptr || record->Window == nullptr) return nullptr;
    return GetDlgItem(record->Window, controlId);
}

// Reads an integer argument (signed or unsigned, by value or through its variable); false for any other kind.
bool ReadIntegerArgument(TypedArgument argument, int32_t* value) {
    uint32_t type = argument.Tag & TAG_TYPE_MASK;
    if (type != TAG_INT && type != TAG_UINT) return false;
    if (!IsByReference(argument.Tag)) {
        *value = static_cast<int32_t>(argument.Value);
        return true;
    }
    if (argument.Value == 0) return false;
    *value = *reinterpret_cast<const int32_t*>(argument.Value);
    return true;
}

// Reads a text argument (by value or by reference, the value is the characters' address); false for any other kind.
bool ReadTextArgument(TypedArgument argument, char** text) {
    if ((argument.Tag & TAG_TYPE_MASK) != TAG_STRING || argument.Value == 0) return false;
    *text = reinterpret_cast<char*>(argument.Value);
    return true;
}

// Runs a numbered command on a list view, edit, status bar or toolbar of the record's window; 0 when nothing is sent.
int32_t CommonControlCommand(DialogRecord* record, int32_t controlId, int32_t command, TypedArgument a1,
                             TypedArgument a2, TypedArgument a3, TypedArgument a4) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr) return 0;
    if (HasClassName(control, UPPER_LIST_VIEW_CLASS)) return ListViewCommand(control, command, a1, a2, a3, a4);
    if (HasClassName(control, UPPER_RICH_EDIT_CLASS) || HasClassName(control, UPPER_EDIT_CLASS)) {
        return EditControlCommand(control, command, a1, a2, a3, a4);
    }
    if (HasClassName(control, UPPER_STATUS_BAR_CLASS)) return StatusBarCommand(control, command, a1, a2);
    if (HasClassName(control, UPPER_TOOLBAR_CLASS)) return ToolbarCommand(record, control, command, a1, a2);
    return 0;
}

// Numbered commands of toolbars: sizes, buttons, string lists, tooltips; a frame's client child is re-fitted after
// the commands that change the bar's height.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

#include <string.h>

#include <vector>

namespace {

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
    SendCommandMessage(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(list.data()));
    SendCommandMessage(toolbar, TB_AUTOSIZE, 0, 0);
    RelayoutClientChild(record);
}

// Gives one button a new style byte.
void SetButtonStyle(HWND toolbar, int32_t commandId, int32_t style) {
    TBBUTTONINFOA information = {};
    information.cbSize = sizeof information;
    information.dwMask = TBIF_STYLE;
    information.fsStyle = static_cast<BYTE>(style & 0xFF);
    SendCommandMessage(toolbar, TB_SETBUTTONINFOA, commandId, reinterpret_cast<LPARAM>(&information));
}

// Gives one button's tooltip a new text; nothing when the toolbar has no tooltip control.
void SetButtonTooltip(HWND toolbar, int32_t commandId, char* text) {
    HWND tooltip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (tooltip == nullptr) return;
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = toolbar;
    tool.uId = static_cast<UINT_PTR>(commandId);
    tool.lpszText = text;
    SendCommandMessage(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

// Toolbar commands 0 to 9.
int32_t ToolbarCommand(DialogRecord* record, HWND toolbar, int32_t command, TypedArgument a1, TypedArgument a2) {
    int32_t first = 0;
    int32_t second = 0;
    char* text = nullptr;
    switch (command) {
    case TOOLBAR_AUTOSIZE:
        SendCommandMessage(toolbar, TB_AUTOSIZE, 0, 0);
        FollowAutoSize(record, toolbar);
        return 0;
    case TOOLBAR_SET_BITMAP_SIZE:
    case TOOLBAR_SET_BUTTON_SIZE:
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        SendCommandMessage(toolbar, command == TOOLBAR_SET_BITMAP_SIZE ? TB_SETBITMAPSIZE : TB_SETBUTTONSIZE, 0,
                           MAKELPARAM(first, second));
        RelayoutClientChild(record);
        return 0;
    case TOOLBAR_ENABLE_BUTTON:
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        SendCommandMessage(toolbar, TB_ENABLEBUTTON, first, second);
        return 0;
    case TOOLBAR_ADD_STRINGS:
        if (!ReadTextArgument(a1, &text)) return 0;
        AddToolbarStrings(record, toolbar, text);
        return 0;
    case TOOLBAR_SET_BUTTON_STYLE:
        if (!ReadIntegerArgument(a1, &first) || !ReadIntegerArgument(a2, &second)) return 0;
        SetButtonStyle(toolbar, first, second);
        return 0;
    case TOOLBAR_IS_BUTTON_CHECKED:
        if (!ReadIntegerArgument(a1, &first)) return 0;
        return SendCommandMessage(toolbar, TB_ISBUTTONCHECKED, first, 0);
    case TOOLBAR_GET_BUTTON_WIDTH:
        return LOWORD(SendCommandMessage(toolbar, TB_GETBUTTONSIZE, 0, 0));
    case TOOLBAR_GET_BUTTON_HEIGHT:
        return HIWORD(SendCommandMessage(toolbar, TB_GETBUTTONSIZE, 0, 0));
    case TOOLBAR_SET_TOOLTIP:
        if (!ReadIntegerArgument(a1, &first) || !ReadTextArgument(a2, &text)) return 0;
        SetButtonTooltip(toolbar, first, text);
        return 0;
    }
    return 0;
}

// Runtime dialogs and controls: definitions, templates, dispatch, handler tables, layout, control commands,
// looks, message boxes, owner drawing, rich-edit support.
#pragma once

#include "runtime_core.h"
#include "runtime_types.h"

#include <commctrl.h>
#include <richedit.h>

// The program's module, for templates, classes and resources
extern HINSTANCE ProgramModule;

// Dialog definitions and control records.
// Style bits the runtime takes for itself and removes before the system sees the style. The platform styles that
// share them cannot be passed: DS_CENTER (0x800) reads as "hidden" (centre with CenterWindow instead), on a
// control WS_SYSMENU (0x80000) reads as "hidden", and on a static WS_TABSTOP (0x10000) as "transparent".
constexpr uint32_t DIALOG_STYLE_HIDDEN = 0x800;         // a defined dialog starts hidden
constexpr uint32_t CONTROL_STYLE_HIDDEN = 0x80000;      // an added control starts hidden
constexpr uint32_t STATIC_STYLE_TRANSPARENT = 0x10000;  // a static shows what its parent has drawn under it
int32_t DefineDialog(DialogRecord* record, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                     DialogRecord* parent, const char* title, HandlerProc handler);
HWND AddCustomControl(DialogRecord* record, const char* className, const char* text, int32_t x, int32_t y,
                      int32_t width, int32_t height, uint32_t style, uint32_t extendedStyle, int32_t id);
void ReleaseDialogDefinitions();
[[noreturn]] void EndProgram();
// Always 0:
int32_t AddControl(DialogRecord* record, int32_t kind, const char* text, int32_t x, int32_t y, int32_t width,
                   int32_t height, uint32_t style, int32_t id);

// Running dialogs
int32_t RunDialogModal(DialogRecord* record, DialogRecord* parent);
HWND ShowDialogModeless(DialogRecord* record, DialogRecord* parent);

// Handler tables (always 0)
int32_t SetControlHandler(DialogRecord* record, int32_t controlId, int32_t notifyCode, HandlerProc handler);
int32_t SetMenuHandler(DialogRecord* record, int32_t menuId, HandlerProc handler);
int32_t SetMessageHandler(DialogRecord* record, uint32_t message, HandlerProc handler);
int32_t ReleaseHandlerTables(DialogRecord* record);

// Child-window layout
int32_t FitClientChild(HWND parent, HWND child);
// Always 0:
int32_t CenterWindow(DialogRecord* record);
int32_t GetWindowBounds(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height,
                        int32_t controlId);
int32_t GetClientSize(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height);
int32_t GetBitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height);
int32_t FillSolidRect(HDC context, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color);

// List-view and common-control commands
enum ListViewCommandNumber : int32_t {
    LIST_VIEW_DELETE_ALL_ITEMS = 0,
    LIST_VIEW_DELETE_COLUMN = 1,
    LIST_VIEW_DELETE_ITEM = 2,
    LIST_VIEW_INSERT_ITEM = 3,
    LIST_VIEW_INSERT_COLUMN = 4,
    LIST_VIEW_SET_ITEM_TEXT = 5,
    LIST_VIEW_GET_ITEM_TEXT = 6,
    LIST_VIEW_GET_SELECTED_COUNT = 7,
    LIST_VIEW_SET_COLUMN = 8,
    LIST_VIEW_GET_COLUMN = 9,
    LIST_VIEW_SET_COLUMN_WIDTH = 10,
    LIST_VIEW_GET_COLUMN_WIDTH = 11,
    LIST_VIEW_SELECT_ITEM = 12,
    LIST_VIEW_GET_ITEM_SELECTED = 13,
    LIST_VIEW_FIND_ITEM = 14,
    LIST_VIEW_GET_TOP_INDEX = 15,
    LIST_VIEW_GET_ITEM_COUNT = 16,
};
enum StatusBarCommandNumber : int32_t {
    STATUS_BAR_SET_PARTS = 0,
    STATUS_BAR_SET_TEXT = 1,
    STATUS_BAR_FIT_PARENT = 2,
};
enum ToolbarCommandNumber : int32_t {
    TOOLBAR_AUTOSIZE = 0,
    TOOLBAR_SET_BITMAP_SIZE = 1,
    TOOLBAR_SET_BUTTON_SIZE = 2,
    TOOLBAR_ENABLE_BUTTON = 3,
    TOOLBAR_ADD_STRINGS = 4,
    TOOLBAR_SET_BUTTON_STYLE = 5,
    TOOLBAR_IS_BUTTON_CHECKED = 6,
    TOOLBAR_GET_BUTTON_WIDTH = 7,
    TOOLBAR_GET_BUTTON_HEIGHT = 8,
    TOOLBAR_SET_TOOLTIP = 9,
};
enum EditCommandNumber : int32_t {
    EDIT_CAN_UNDO = 0,
    EDIT_CLEAR = 1,
    EDIT_COPY = 2,
    EDIT_CUT = 3,
    EDIT_EMPTY_UNDO_BUFFER = 4,
    EDIT_FIND_TEXT = 5,
    EDIT_GET_EVENT_MASK = 6,
    EDIT_SET_EVENT_MASK = 7,
    EDIT_GET_FIRST_VISIBLE_LINE = 8,
    EDIT_LIMIT_TEXT = 9,
    EDIT_GET_LIMIT_TEXT = 10,
    EDIT_GET_LINE = 11,
    EDIT_GET_LINE_COUNT = 12,
    EDIT_GET_MODIFY = 13,
    EDIT_SET_MODIFY = 14,
    EDIT_SET_SELECTION = 15,
    EDIT_GET_SELECTION = 16,
    EDIT_GET_SELECTED_TEXT = 17,
    EDIT_GET_TEXT_LENGTH = 18,
    EDIT_HIDE_SELECTION = 19,
    EDIT_LINE_FROM_CHAR = 20,
    EDIT_LINE_LENGTH = 21,
    EDIT_LINE_SCROLL = 22,
    EDIT_PASTE = 23,
    EDIT_REPLACE_SELECTION = 24,
    EDIT_SET_DEFAULT_FONT = 25,
    EDIT_SET_DEFAULT_COLOR = 26,
    EDIT_SET_SELECTION_FONT = 27,
    EDIT_SET_SELECTION_COLOR = 28,
    EDIT_SET_MARGINS = 29,
    EDIT_SET_TARGET_DEVICE = 31,
    EDIT_UNDO = 32,
    EDIT_STREAM_OUT = 33,
    EDIT_STREAM_IN = 34,
    EDIT_PASTE_SPECIAL = 35,
    EDIT_SET_ALIGNMENT = 36,
    EDIT_SET_OFFSET = 37,
    EDIT_PRINT = 38,
    EDIT_LINE_INDEX = 187,
};
int32_t CommonControlCommand(DialogRecord* record, int32_t controlId, int32_t command, TypedArgument a1 = ArgNone(),
                             TypedArgument a2 = ArgNone(), TypedArgument a3 = ArgNone(), TypedArgument a4 = ArgNone());
int32_t SendControlMessage(TypedArgument window, UINT message, WPARAM wParam, TypedArgument lParam, int32_t controlId);

// List box, combo box, button and text commands
int32_t GetListCount(DialogRecord* record, int32_t controlId);
char* GetListString(DialogRecord* record, int32_t controlId, int32_t index);
int32_t IsListItemSelected(DialogRecord* record, int32_t controlId, int32_t index);
int32_t GetButtonCheck(DialogRecord* record, int32_t controlId);
// Always 0:
int32_t InsertListString(DialogRecord* record, int32_t controlId, int32_t index, const char* text);
int32_t DeleteListString(DialogRecord* record, int32_t controlId, int32_t index);
int32_t SetListSelection(DialogRecord* record, int32_t controlId, int32_t index);
int32_t SetButtonCheck(DialogRecord* record, int32_t controlId, int32_t state);
int32_t SetControlText(DialogRecord* record, int32_t controlId, const char* text);

// Rich edit streams, printing and callback object
int32_t PrintRichEdit(HWND control, int32_t margin);

// Control fonts, colours and subclassing. A control answers WM_CTLCOLOR (sent to it by its parent's procedure)
// with its own colours; SubclassControl gives a control the program creates itself the runtime's procedures.
constexpr UINT WM_CTLCOLOR = 0x19;
constexpr uint32_t FONT_ITALIC = 0x1;
constexpr uint32_t FONT_UNDERLINE = 0x10;
constexpr uint32_t FONT_STRIKEOUT = 0x20;
// Always 0:
int32_t SubclassControl(HWND control, int32_t kind);
int32_t SetControlColor(DialogRecord* record, int32_t controlId, COLORREF text, COLORREF background);
int32_t SetHotColor(DialogRecord* record, int32_t controlId, COLORREF hot);
int32_t SetControlFont(DialogRecord* record, const char* face, int32_t points, int32_t weight, uint32_t flags,
                       int32_t controlId);

// Window properties a program sets on a control with SetPropA; the control removes them when it is destroyed
inline constexpr char PROP_NOTIFY_TAB[] = "NOTIFY_TAB";      // non-zero: Tab sends NOTIFY_CODE_TAB to the parent
inline constexpr char PROP_NOTIFY_ENTER[] = "NOTIFY_ENTER";  // non-zero: Enter sends NOTIFY_CODE_ENTER to the parent
inline constexpr char PROP_BORDER_WIDTH[] = "BORDERWIDTH";   // a custom button's border width in pixels (1 unset)
inline constexpr char PROP_HOT_BITMAP[] = "HOTBMP";          // a custom button's bitmaps: under the pointer, normal,
inline constexpr char PROP_NORMAL_BITMAP[] = "NORBMP";       // and selected; the button owns them from then on and
inline constexpr char PROP_SELECTED_BITMAP[] = "SELBMP";     // deletes them when it is destroyed

// Message box
int32_t ShowMessageBox(DialogRecord* owner, const char* text, const char* caption, uint32_t flags);

// Owner-drawn controls: what the runtime's procedures draw for push and custom buttons (always 0)
int32_t DrawPushButton(HWND button, const DRAWITEMSTRUCT* item);
int32_t DrawCustomButton(HWND button, const DRAWITEMSTRUCT* item);
int32_t DrawRegionBorder(HWND button, HDC context, HRGN region, int32_t pressed, int32_t borderWidth);

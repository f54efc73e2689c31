// Runtime dialogs and controls: definitions, templates, dispatch, handler tables, layout, control commands,
// looks, message boxes, owner drawing, rich-edit support.
#pragma once

#include "runtime_core.h"
#include "runtime_types.h"

// The program's module, for templates, classes and resources
extern HINSTANCE ProgramModule;

// Dialog definitions and control records
struct DialogListNode {
    DialogListNode* Next;
    DialogRecord* Record;
};
extern DialogListNode* DialogList;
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
int32_t AppendControlRecord(DialogRecord* record, uint32_t extendedStyle, const char* className, const char* text,
                            uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id,
                            int32_t kind, int32_t defaultFlag);

// Dialog templates and running dialogs
extern DialogRecord* PendingDialog;
uint32_t MeasureDialogTemplate(const DialogDefinition* definition);
int32_t RunDialogModal(DialogRecord* record, DialogRecord* parent);
HWND ShowDialogModeless(DialogRecord* record, DialogRecord* parent);
// Always 0:
int32_t RegisterDialogClass();
int32_t BuildDialogTemplate(void* block, const DialogDefinition* definition);

// Message dispatch
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ApplyControlSettings(DialogRecord* record);
int32_t DispatchToHandler(DialogRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam);

// Handler tables
struct IntMapEntry {
    IntMapEntry* Next;
    int32_t BucketIndex;
    int32_t Key;
    uint32_t Value;
};
struct IntMap {
    const char* Descriptor;
    IntMapEntry** Buckets;
    int32_t BucketCount;
    int32_t EntryCount;
    IntMapEntry* FreeEntries;
    int32_t Reserved;
    int32_t BlockSize;
    RuntimeList* Blocks;
};
struct HandlerTables {
    IntMap* ControlHandlers;
    IntMap* MenuHandlers;
    IntMap* Reserved;
    IntMap* MessageHandlers;
};
constexpr int32_t INTMAP_BUCKETS = 17;
constexpr int32_t INTMAP_BLOCK_SIZE = 10;
inline IntMapEntry* const INTMAP_BEFORE_START = reinterpret_cast<IntMapEntry*>(-1);
IntMap* IntMapCreate();
void IntMapInit(IntMap* map, int32_t bucketCount, int32_t blockSize);
IntMapEntry* IntMapFind(const IntMap* map, int32_t key);
uint32_t IntMapGet(const IntMap* map, int32_t key);
void IntMapSet(IntMap* map, int32_t key, uint32_t value);
void IntMapClear(IntMap* map);
IntMapEntry* IntMapIterateStart(const IntMap* map);
IntMapEntry* IntMapIterateNext(const IntMap* map, IntMapEntry** position);
int32_t DispatchHandlerTables(HWND window, uint32_t message);
// Always 0:
int32_t SetControlHandler(DialogRecord* record, int32_t controlId, int32_t notifyCode, HandlerProc handler);
int32_t SetMenuHandler(DialogRecord* record, int32_t menuId, HandlerProc handler);
int32_t SetMessageHandler(DialogRecord* record, uint32_t message, HandlerProc handler);
int32_t ReleaseHandlerTables(DialogRecord* record);

// Child-window layout
struct BarInsets {
    RECT Area;
    int32_t Found;
};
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
struct StreamCookie {
    uint32_t Kind;
    char* Text;
    HANDLE File;
    int32_t Position;
    int32_t Capacity;
    int32_t Length;
};
DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* done);
DWORD CALLBACK StreamOutCallback(DWORD_PTR cookie, LPBYTE buffer, LONG given, LONG* done);
int32_t PrintRichEdit(HWND control, int32_t margin);

// Control fonts, colours and subclassing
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

// Message box
int32_t ShowMessageBox(DialogRecord* owner, const char* text, const char* caption, uint32_t flags);
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam);

// Owner-drawn controls (always 0)
int32_t DrawPushButton(HWND button, const DRAWITEMSTRUCT* item);
int32_t DrawCustomButton(HWND button, const DRAWITEMSTRUCT* item);
int32_t DrawRegionBorder(HWND button, HDC context, HRGN region, int32_t pressed, int32_t borderWidth);

// Shared declarations of the runtime: typed arguments, window records, handler context, runtime messages.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

static_assert(sizeof(void*) == 4, "the runtime's records are 32-bit layouts");

// Type tags of typed arguments
enum TypeTag : uint32_t {
    TAG_STRING = 0,
    TAG_UINT8 = 1,
    TAG_INT = 2,
    TAG_FLOAT32 = 3,
    TAG_MEMORY = 5,
    TAG_FILE = 6,
    TAG_WINDOW = 9,
    TAG_BINARYFILE = 11,
    TAG_UINT16 = 13,
    TAG_FLOAT64 = 14,
    TAG_RECORD = 15,
    TAG_INT64 = 17,
    TAG_UINT64 = 18,
    TAG_UINT = 19,
    TAG_NONE = 22,
    TAG_INT16 = 30,
    TAG_INT8 = 31,
    TAG_WSTRING = 32,
    TAG_BYREF = 0x10000,
    TAG_TYPE_MASK = 0xFFFF,
};

// A value and its type tag
struct TypedArgument {
    uint32_t Value;
    uint32_t Tag;
};

// True when a tag carries any bit above the type (TAG_BYREF): the value is the address of the caller's variable
inline bool IsByReference(uint32_t tag) { return (tag & ~static_cast<uint32_t>(TAG_TYPE_MASK)) != 0; }

// Typed-argument constructors
inline TypedArgument ArgNone() { return {0, TAG_NONE}; }
inline TypedArgument ArgInt(int32_t value) { return {static_cast<uint32_t>(value), TAG_INT}; }
inline TypedArgument ArgIntRef(int32_t* variable) {
    return {reinterpret_cast<uint32_t>(variable), TAG_INT | TAG_BYREF};
}
inline TypedArgument ArgText(const char* text) { return {reinterpret_cast<uint32_t>(text), TAG_STRING}; }
inline TypedArgument ArgTextRef(char* variable) {
    return {reinterpret_cast<uint32_t>(variable), TAG_STRING | TAG_BYREF};
}
inline TypedArgument ArgRecord(const void* record) { return {reinterpret_cast<uint32_t>(record), TAG_RECORD}; }
inline TypedArgument ArgRecordRef(const void* record) {
    return {reinterpret_cast<uint32_t>(record), TAG_RECORD | TAG_BYREF};
}
inline TypedArgument ArgWindow(HWND window) { return {reinterpret_cast<uint32_t>(window), TAG_UINT}; }
inline TypedArgument ArgReference(const void* variable, uint32_t tag) {
    return {reinterpret_cast<uint32_t>(variable), tag | TAG_BYREF};
}

// String variables: 256 bytes holding at most 254 characters. Assignment copies with lstrcpynA and the limit 255
// (the characters and their terminator), so the variable's last byte stays 0.
constexpr int STRING_VARIABLE_SIZE = 256;
constexpr int STRING_VARIABLE_CHARACTERS = 254;
constexpr int STRING_VARIABLE_LIMIT = STRING_VARIABLE_CHARACTERS + 1;
typedef char StringVariable[STRING_VARIABLE_SIZE];

// Handlers: routines without arguments; the handler context tells them what happened
typedef int32_t (*HandlerProc)();

// Runtime messages: what a handler sees in place of the window messages they stand for
enum RuntimeMessage : uint32_t {
    RTM_CLOSEWINDOW = 0x8002,
    RTM_MENUPICK = 0x8003,
    RTM_CONTROL = 0x8004,
    RTM_SIZE = 0x8009,
    RTM_PAINTBACKGROUND = 0x800F,
};

// Reserved menu ids: the runtime arranges the client child's MDI windows when one of these is picked
enum ReservedMenuId : uint32_t {
    IDM_CASCADE = 0x8005,
    IDM_TILE = 0x8006,
    IDM_ARRANGEICONS = 0x8007,
};

// Control notifications of the runtime's own (high word of WM_COMMAND's wParam)
enum RuntimeNotifyCode : uint32_t {
    NOTIFY_CODE_ENTER = 0x0A00,
    NOTIFY_CODE_TAB = 0x0A01,
};

// Control kinds
enum ControlKind : int32_t {
    KIND_PUSHBUTTON = 1,
    KIND_CHECKBOX = 2,
    KIND_RADIOBUTTON = 3,
    KIND_EDIT = 4,
    KIND_LISTBOX = 5,
    KIND_COMBOBOX = 6,
    KIND_STATIC = 7,
    KIND_SCROLLBAR = 8,
    KIND_GROUPBOX = 9,
    KIND_RICHEDIT = 10,
    KIND_LISTVIEW = 11,
    KIND_STATUSBAR = 12,
    KIND_PLAINBUTTON = 13,
    KIND_TREEVIEW = 14,
    KIND_CUSTOMBUTTON = 20,
    KIND_CUSTOMCONTROL = 99,
};

// A control recorded before its dialog runs
struct ControlRecord {
    ControlRecord* Next;
    uint32_t Style;
    uint32_t ExtendedStyle;
    char* Text;
    char ClassName[32];
    int32_t Kind;
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
    int32_t Id;
    int32_t DefaultFlag;
};

// What a dialog is made of until it runs; geometry in dialog units
struct DialogDefinition {
    uint32_t Style;
    uint32_t ExtendedStyle;
    char Title[256];
    HWND Parent;
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
    int32_t UnitWidth;
    int32_t UnitHeight;
    ControlRecord* Controls;
    int32_t Modeless;
};

// A source of device contexts other than GetDC/ReleaseDC (an off-screen surface)
struct DrawingSurface {
    virtual HRESULT GetContext(HDC* context) = 0;
    virtual HRESULT ReleaseContext(HDC context) = 0;
};

// The record behind a program's dialog or window variable; programs address its fields by position. The reserved
// words (fields 10, 11, 15 and 25) are read by nothing: they keep the positions of the fields after them, and
// defining a dialog or opening a window sets them to fixed values.
struct DialogRecord {
    HWND Window;
    HBITMAP BackingBitmap;
    HFONT Font;
    HPEN Pen;
    HWND ClientChild;
    int32_t PositionX;
    int32_t PositionY;
    int32_t BackgroundMode;
    int32_t DrawingMode;
    int32_t Reserved10;  // reserved word: always set to 0
    int32_t Reserved11;  // reserved word: always set to 1
    COLORREF BackgroundColor;
    COLORREF WindowColor;
    uint32_t BackingFlags;
    int32_t Reserved15;  // reserved word: 1 in a dialog's record, 0 in a window's
    HCURSOR Cursor;
    HDC FixedContext2;  // while set, drawing commands draw into it as it is: set while a window's background is erased
    HDC LentContext;
    int32_t NestingCount;
    int32_t IsDialog;
    DialogDefinition* Definition;
    int32_t SurfaceFlag;  // non-zero: the window's context comes from SurfaceObject instead of GetDC and ReleaseDC
    DrawingSurface* SurfaceObject;
    HandlerProc Handler;
    int32_t Reserved25;  // reserved word: always set to 0
    HDC FixedContext1;   // while set, drawing commands draw into it as it is, before FixedContext2
};

// Backing-flag bits: the window keeps a backing bitmap; the bitmap may differ in size from the client area
constexpr uint32_t BACKING_BITMAP = 0x1;
constexpr uint32_t BACKING_SCALED = 0x10;

// The nine values a handler reads
struct HandlerContextValues {
    uint32_t Message;
    uint32_t WParam;
    uint32_t LParam;
    uint32_t MouseX;
    uint32_t MouseY;
    DialogRecord* Window;
    int32_t ControlId;
    int32_t MenuId;
    int32_t NotifyCode;
};
extern HandlerContextValues HandlerContext;

static_assert(sizeof(DialogRecord) == 26 * 4, "DialogRecord holds 26 fields of 32 bits");
static_assert(offsetof(DialogRecord, Window) == 0 * 4, "field 1");
static_assert(offsetof(DialogRecord, ClientChild) == 4 * 4, "field 5");
static_assert(offsetof(DialogRecord, BackgroundColor) == 11 * 4, "field 12");
static_assert(offsetof(DialogRecord, Cursor) == 15 * 4, "field 16");
static_assert(offsetof(DialogRecord, IsDialog) == 19 * 4, "field 20");
static_assert(offsetof(DialogRecord, Definition) == 20 * 4, "field 21");
static_assert(offsetof(DialogRecord, Handler) == 23 * 4, "field 24");
static_assert(offsetof(DialogRecord, FixedContext1) == 25 * 4, "field 26");
static_assert(offsetof(DialogDefinition, Title) == 8, "title after the two styles");
static_assert(offsetof(DialogDefinition, Parent) == 264, "parent after the 256-byte title");
static_assert(offsetof(DialogDefinition, Controls) == 264 + 7 * 4, "controls after the unit sizes");
static_assert(sizeof(DialogDefinition) == 264 + 9 * 4, "twelve fields");
static_assert(offsetof(ControlRecord, ClassName) == 16, "class name after the text pointer");
static_assert(offsetof(ControlRecord, Kind) == 48, "kind after the 32-byte class name");
static_assert(sizeof(ControlRecord) == 48 + 7 * 4, "twelve fields");
static_assert(sizeof(HandlerContextValues) == 9 * 4, "nine 32-bit values");

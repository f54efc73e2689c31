// Runtime dialogs: names and lookups shared between the dialog layer's own files and its tests.
#pragma once

#include "runtime_dialogs.h"
#include "runtime_types.h"

#include <commctrl.h>
#include <commdlg.h>

// Window class of the runtime's dialogs
inline constexpr char RUNTIME_DIALOG_CLASS[] = "DovavudiDlgClass";

// The dialog-unit font: the face and size every runtime dialog template names; dialog units are measured in it
struct DialogUnitFont {
    const char* Face;
    int32_t Points;
};
inline constexpr DialogUnitFont DIALOG_UNIT_FONT = {"MS Sans Serif", 8};

// System classes as ReadUpperClassName gives them
inline constexpr char UPPER_BUTTON_CLASS[] = "BUTTON";
inline constexpr char UPPER_EDIT_CLASS[] = "EDIT";
inline constexpr char UPPER_LIST_BOX_CLASS[] = "LISTBOX";
inline constexpr char UPPER_COMBO_BOX_CLASS[] = "COMBOBOX";
inline constexpr char UPPER_RICH_EDIT_CLASS[] = "RICHEDIT";
inline constexpr char UPPER_LIST_VIEW_CLASS[] = "SYSLISTVIEW32";
inline constexpr char UPPER_STATUS_BAR_CLASS[] = "MSCTLS_STATUSBAR32";
inline constexpr char UPPER_TOOLBAR_CLASS[] = "TOOLBARWINDOW32";

// The system's dialog class by name, as message boxes have it
inline constexpr char SYSTEM_DIALOG_CLASS[] = "#32770";

// Window properties of runtime dialogs and controls (those a program sets are in the public header)
inline constexpr char PROP_DIALOG_RECORD[] = "DLGPTR";
inline constexpr char PROP_HANDLER_TABLES[] = "KT_HANDLERS";
inline constexpr char PROP_PREVIOUS_PROCEDURE[] = "LPFN";
inline constexpr char PROP_TEXT_COLOR[] = "FGRND";
inline constexpr char PROP_BACKGROUND_COLOR[] = "BGRND";
inline constexpr char PROP_BACKGROUND_BRUSH[] = "BBRUSH";
inline constexpr char PROP_HOT_COLOR[] = "HTCLR";
inline constexpr char PROP_HOT_BRUSH[] = "HBRUSH";
inline constexpr char PROP_MOUSE_OVER[] = "DOHOT";
// The font SetControlFont made for a control, which the control owns whether or not it keeps and reports it
inline constexpr char PROP_CONTROL_FONT[] = "CFONT";

// Toolbar and status-bar styles that say which edge of the parent the bar sits on
constexpr uint32_t BAR_ALIGNMENT_MASK = CCS_TOP | CCS_NOMOVEY | CCS_BOTTOM;

// The unit sizes of the dialog-unit font on this display
void MeasureDialogUnitFont(int32_t* unitWidth, int32_t* unitHeight);

// Dialog units of a pixel rectangle, measured in the dialog-unit font's unit sizes
void PixelsToDialogUnits(int32_t unitWidth, int32_t unitHeight, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t* dialogUnits);

// Colour and draw requests handed on to the control they concern
LRESULT ReflectControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

// Process-local mirror of the window properties read on every message
enum MirroredProperty { MIRROR_PREVIOUS_PROCEDURE, MIRROR_DIALOG_RECORD };
void SetMirroredProperty(HWND window, MirroredProperty property, void* value);
void* RemoveMirroredProperty(HWND window, MirroredProperty property);
void* GetMirroredProperty(HWND window, MirroredProperty property);
void CountHandlerTables(int32_t change);
bool AnyHandlerTables();

// Pictures named by a control's text: a file path, a resource number or a resource name
HBITMAP LoadNamedBitmap(const char* name);
// True when the control runs the custom-button procedure, the only one with a hot look
bool IsCustomButton(HWND control);

// Runtime windows as dispatch and the control procedures meet them, through the steps the windows layer gives
struct RuntimeWindowServices {
    bool (*FindRecord)(HWND window, DialogRecord** record);
};
void SetRuntimeWindowServices(const RuntimeWindowServices* services);
bool FindRuntimeWindowRecord(HWND window, DialogRecord** record);

// Record reset shared by DefineDialog and OpenWindow; the kind is the is-dialog flag's value
enum RecordKind : int32_t { RECORD_OF_WINDOW = 0, RECORD_OF_DIALOG = 1 };
void ResetRecordHandlerAndContexts(DialogRecord* record, RecordKind kind, HandlerProc handler);
void ResetRecordCursorAndReservedWords(DialogRecord* record, RecordKind kind);

// The cursor rule of the dialog procedure and the runtime window procedure
void ApplyRecordCursor(HWND window, const DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT result);

// Centring a window on a reference rectangle within limits, as CenterWindow and the message box hook place them
enum CentringArithmetic { HALVE_CENTRE_AND_SIZE, HALVE_SPARE_SPACE };
POINT CentredPosition(const RECT& reference, SIZE size, const RECT& limits, CentringArithmetic arithmetic);

// Class names: read upper-cased, and compared upper-cased on both sides as the system compares them
constexpr int32_t CLASS_NAME_CAPACITY = 257;
int32_t ReadUpperClassName(HWND window, char* buffer, int32_t capacity);
bool HasClassName(HWND window, const char* className);

// The program's module: ProgramModule, filled in with the executable's own module while the program left it unset
HINSTANCE ProgramModuleHandle();

// Numbered control commands: the control a command addresses, its typed arguments, the message it sends
HWND FindDialogControl(const DialogRecord* record, int32_t controlId);
int32_t SendToControlWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
bool ReadIntegerArgument(TypedArgument argument, int32_t* value);
bool ReadTextArgument(TypedArgument argument, char** text);
int32_t TextStorageCharacters(TypedArgument storageSize);
int32_t SendCommandMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The numbered commands' signatures: for each family, every command's number, the name of its constant and the kind
// of each of its four arguments, as the family's own code reads them. CommonControlCommand checks each call against
// its row before the command runs and names every mistake in the runtime's debug output; docs/reference.md is
// written from these tables, and a test compares the two.
enum ArgumentKind : uint8_t {
    ARG_UNUSED,                 // nothing: whatever is passed there is ignored
    ARG_INTEGER,                // an integer, by value or read through the caller's variable
    ARG_OPTIONAL_INTEGER,       // an integer, or nothing (the command then takes its default)
    ARG_INTEGER_VARIABLE,       // the caller's integer variable by reference, which the command writes into
    ARG_INTEGER_ARRAY,          // the caller's integer array by reference, whose address the command passes on
    ARG_TEXT,                   // text the command reads
    ARG_TEXT_VARIABLE,          // the caller's string variable, which the command writes into
    ARG_FILE_OR_TEXT,           // an open text file variable or text, which the command reads from
    ARG_FILE_OR_TEXT_VARIABLE,  // an open text file variable or the caller's string variable, written to
};
constexpr int32_t COMMAND_ARGUMENTS = 4;
struct CommandSignature {
    int32_t Number;
    const char* Name;
    ArgumentKind Arguments[COMMAND_ARGUMENTS];
};
struct CommandFamily {
    const char* Heading;  // the family's section of the reference
    const char* Noun;     // what a command of the family is called in the debug output
    const CommandSignature* Commands;
    int32_t Count;
};
extern const CommandFamily LIST_VIEW_COMMAND_FAMILY;
extern const CommandFamily EDIT_COMMAND_FAMILY;
extern const CommandFamily STATUS_BAR_COMMAND_FAMILY;
extern const CommandFamily TOOLBAR_COMMAND_FAMILY;
constexpr int32_t COMMAND_FAMILY_COUNT = 4;
extern const CommandFamily* const COMMAND_FAMILIES[COMMAND_FAMILY_COUNT];
// The word the reference writes for a kind
const char* ArgumentKindWord(ArgumentKind kind);

// Checking a call against its family's table: the command's row (null for a number the family lacks), whether an
// argument is of a kind (for ARG_UNUSED: whether nothing was passed), and the check itself, which writes one line
// to the runtime's debug output for each mistake and changes nothing else.
const CommandSignature* FindCommandSignature(const CommandFamily& family, int32_t command);
bool ArgumentFitsKind(TypedArgument argument, ArgumentKind kind);
void CheckCommandArguments(const CommandFamily& family, HWND control, int32_t controlId, int32_t command,
                           const TypedArgument* arguments);

// Numbered control commands by family, chosen by CommonControlCommand from the control's class
int32_t ListViewCommand(HWND listView, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3);
int32_t EditControlCommand(HWND control, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3,
                           TypedArgument a4);
int32_t StatusBarCommand(HWND statusBar, int32_t command, TypedArgument a1, TypedArgument a2);
int32_t ToolbarCommand(DialogRecord* record, HWND toolbar, int32_t command, TypedArgument a1, TypedArgument a2);

// Rich-edit printing and the callback object. The print dialog is called through a pointer, so tests can answer
// it without a printer; they also count the callback objects alive.
typedef BOOL(WINAPI* PrintDialogProc)(LPPRINTDLGA dialog);
extern PrintDialogProc RichEditPrintDialog;
int32_t WholeInchesInTwips(int32_t pixels, int32_t pixelsPerInch);
struct IRichEditOleCallback;
IRichEditOleCallback* NewRichEditCallbackObject();
int32_t LiveRichEditCallbackObjects();

// Edit and rich-edit commands: the parts that live in their own files
int32_t SetRichEditFont(HWND control, WPARAM scope, TypedArgument face, TypedArgument points, TypedArgument bold,
                        TypedArgument flags);
int32_t SetRichEditColor(HWND control, WPARAM scope, TypedArgument color);
int32_t SetRichEditAlignment(HWND control, TypedArgument alignment);
int32_t SetRichEditOffset(HWND control, TypedArgument offset);
int32_t StreamRichEdit(HWND control, bool out, TypedArgument target, TypedArgument rtf);
int32_t AttachRichEditCallback(HWND control);

// Dialog definitions: every defined dialog in a list, and the control records behind AddControl
struct DialogListNode {
    DialogListNode* Next;
    DialogRecord* Record;
};
extern DialogListNode* DialogList;
int32_t AppendControlRecord(DialogRecord* record, uint32_t extendedStyle, const char* className, const char* text,
                            uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id,
                            int32_t kind, int32_t defaultFlag);

// Dialog templates: the dialog being created, the class, and the template built in memory
extern DialogRecord* PendingDialog;
uint32_t MeasureDialogTemplate(const DialogDefinition* definition);
int32_t RegisterDialogClass();
int32_t BuildDialogTemplate(void* block, const DialogDefinition* definition);

// Message dispatch
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ApplyControlSettings(DialogRecord* record);
int32_t DispatchToHandler(DialogRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam);

// Handler tables: the integer-keyed maps behind them, and their dispatch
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

// Child-window layout: the bars FitClientChild found and the area they leave
struct BarInsets {
    RECT Area;
    int32_t Found;
};

// Rich-edit streams: what a stream reads from or writes to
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

// Message boxes: the hook that centres a box on its owner
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam);

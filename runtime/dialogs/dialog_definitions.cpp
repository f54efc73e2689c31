// Dialog definitions: dialog records, recorded controls, the dialog-unit font and the list of defined dialogs.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <commctrl.h>

#include <math.h>

HINSTANCE ProgramModule;
DialogListNode* DialogList;

// The program's module for templates, classes and resources; the executable's own until the program sets one.
HINSTANCE ProgramModuleHandle() {
    if (ProgramModule == nullptr) ProgramModule = GetModuleHandleA(nullptr);
    return ProgramModule;
}

namespace {

// Set once the first control that needs the common controls has asked for them
bool CommonControlsInitialised;

// The rich-edit library, loaded once and kept for the whole run
HMODULE RichEditLibrary;

// Class name and style changes of one control kind
struct ControlKindRow {
    int32_t Kind;
    const char* ClassName;
    uint32_t StyleBits;
    uint32_t ExtendedStyle;
    bool OwnerDrawnUnlessBitmap;
    bool DefaultFromBitZero;
    bool NeedsCommonControls;
    bool ClientEdgeFromBorder;
};

const ControlKindRow ControlKindTable[] = {
    {KIND_PUSHBUTTON, "BUTTON", 0, 0, true, true, false, false},
    {KIND_CHECKBOX, "BUTTON", BS_AUTOCHECKBOX, 0, false, false, false, false},
    {KIND_RADIOBUTTON, "BUTTON", BS_AUTORADIOBUTTON, 0, false, false, false, false},
    {KIND_EDIT, "EDIT", WS_BORDER, WS_EX_CLIENTEDGE, false, false, false, false},
    {KIND_LISTBOX, "LISTBOX", WS_BORDER | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, false, false, false,
     false},
    {KIND_COMBOBOX, "COMBOBOX", WS_BORDER | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, false, false,
     false, false},
    {KIND_STATIC, "STATIC", 0, 0, false, false, false, false},
    {KIND_SCROLLBAR, "SCROLLBAR", 0, 0, false, false, false, false},
    {KIND_GROUPBOX, "BUTTON", BS_GROUPBOX, 0, false, false, false, false},
    {KIND_RICHEDIT, "RichEdit", 0, 0, false, false, true, true},
    {KIND_LISTVIEW, "SysListView32", 0, 0, false, false, true, false},
    {KIND_STATUSBAR, "msctls_statusbar32", 0, 0, false, false, true, false},
    {KIND_PLAINBUTTON, "BUTTON", 0, 0, false, true, false, false},
    {KIND_TREEVIEW, "SysTreeView32", 0, WS_EX_CLIENTEDGE, false, false, true, true},
    {KIND_CUSTOMBUTTON, "BUTTON", 0, 0, true, true, false, false},
};

const ControlKindRow* FindControlKind(int32_t kind) {
    for (const ControlKindRow& row : ControlKindTable) {
        if (row.Kind == kind) return &row;
    }
    return nullptr;
}

void InitialiseCommonControlsOnce() {
    if (CommonControlsInitialised) return;
    InitCommonControls();
    CommonControlsInitialised = true;
}

// A control as AddControl and AddCustomControl hand it on: final class, text and styles, pixel geometry, kind
struct NewControl {
    const char* ClassName;
    const char* Text;
    uint32_t Style;
    uint32_t ExtendedStyle;
    int32_t X;
    int32_t Y;
    int32_t Width;
    int32_t Height;
    int32_t Id;
    int32_t Kind;
    int32_t DefaultFlag;
};

// Dialog mode: the record has a definition and is a dialog's, so controls added to it are recorded, not created.
bool IsDialogMode(const DialogRecord* record) { return record->Definition && record->IsDialog; }

// A defined dialog takes any control (AppendControlRecord skips a repeated id); an open window only one whose id
// none of its children has.
bool CanAddControl(const DialogRecord* record, bool dialogMode, int32_t id) {
    return dialogMode || (record->Window && !GetDlgItem(record->Window, id));
}

// Records the control in the dialog's definition, in dialog units, or creates it in the open window and gives it
// the runtime procedure of its kind; result the created control, null when it was recorded or not created.
HWND RecordOrCreateControl(DialogRecord* record, bool dialogMode, const NewControl& control) {
    if (dialogMode) {
        int32_t dialogUnits[4];
        PixelsToDialogUnits(record->Definition->UnitWidth, record->Definition->UnitHeight, control.X, control.Y,
                            control.Width, control.Height, dialogUnits);
        AppendControlRecord(record, control.ExtendedStyle, control.ClassName, control.Text, control.Style,
                            dialogUnits[0], dialogUnits[1], dialogUnits[2], dialogUnits[3], control.Id, control.Kind,
                            control.DefaultFlag);
        return nullptr;
    }
    HWND window = CreateWindowExA(
        control.ExtendedStyle, control.ClassName ? control.ClassName : "", control.Text ? control.Text : "",
        control.Style, control.X, control.Y, control.Width, control.Height, record->Window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.Id)), ProgramModuleHandle(), nullptr);
    if (window) SubclassControl(window, control.Kind);
    return window;
}

// Copies text into a fixed field of the given size, cutting it so that it always ends in a zero.
void CopyIntoField(char* field, int32_t fieldSize, const char* text) { lstrcpynA(field, text ? text : "", fieldSize); }

// A new heap copy of the text (length + 1 bytes); an absent text gives an empty copy.
char* CopyText(const char* text) {
    if (!text) text = "";
    int32_t length = lstrlenA(text);
    char* copy = static_cast<char*>(AllocTyped(TAG_UINT8, length + 1));
    if (copy) CopyMemory(copy, text, length + 1);
    return copy;
}

}  // namespace

// Measures the dialog-unit font: average character width plus one and cell height, in pixels.
void MeasureDialogUnitFont(int32_t* unitWidth, int32_t* unitHeight) {
    LOGFONTA font;
    ZeroMemory(&font, sizeof(font));
    HDC context = CreateCompatibleDC(nullptr);
    // Asked for by point size, as the system sizes a template's 8-point font; a height of 8 pixels would give
    // a far smaller font wherever the face is scalable, and dialogs would come out too small.
    font.lfHeight = -MulDiv(DIALOG_UNIT_FONT.Points, GetDeviceCaps(context, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    lstrcpynA(font.lfFaceName, DIALOG_UNIT_FONT.Face, LF_FACESIZE);
    HFONT handle = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(context, handle);
    TEXTMETRICA metrics;
    ZeroMemory(&metrics, sizeof(metrics));
    GetTextMetricsA(context, &metrics);
    SelectObject(context, previous);
    DeleteObject(handle);
    DeleteDC(context);
    *unitWidth = metrics.tmAveCharWidth + 1;
    *unitHeight = metrics.tmHeight;
}

// Converts a pixel rectangle to dialog units; right and bottom edges are converted and the sizes derived from them.
void PixelsToDialogUnits(int32_t unitWidth, int32_t unitHeight, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t* dialogUnits) {
    if (unitWidth <= 0) unitWidth = 1;
    if (unitHeight <= 0) unitHeight = 1;
    // lrint rounds in the current mode, which the runtime keeps at nearest with ties to even
    int32_t left = static_cast<int32_t>(lrint(4.0 * x / unitWidth));
    int32_t top = static_cast<int32_t>(lrint(8.0 * y / unitHeight));
    int32_t right = static_cast<int32_t>(lrint(4.0 * (static_cast<double>(x) + width) / unitWidth));
    int32_t bottom = static_cast<int32_t>(lrint(8.0 * (static_cast<double>(y) + height) / unitHeight));
    dialogUnits[0] = left;
    dialogUnits[1] = top;
    dialogUnits[2] = right - left;
    dialogUnits[3] = bottom - top;
}

// Defines a dialog on the record: a new empty definition with the geometry in dialog units; result 1.
int32_t DefineDialog(DialogRecord* record, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                     DialogRecord* parent, const char* title, HandlerProc handler) {
    RegisterDialogClass();
    HWND parentWindow = parent ? parent->Window : nullptr;

    DialogDefinition* definition = static_cast<DialogDefinition*>(AllocTyped(TAG_RECORD, sizeof(DialogDefinition)));
    ResetRecordHandlerAndContexts(record, RECORD_OF_DIALOG, handler);
    ResetRecordCursorAndReservedWords(record, RECORD_OF_DIALOG);
    // What only a dialog's record resets: no window until the dialog runs, and drawing modes and colour of 0
    record->Window = nullptr;
    record->BackgroundMode = 0;
    record->DrawingMode = 0;
    record->BackgroundColor = 0;
    record->Definition = definition;
    if (!definition) return 1;

    // Without the hidden bit the dialog is made visible
    if (!(style & DIALOG_STYLE_HIDDEN)) style |= WS_VISIBLE;
    style &= ~DIALOG_STYLE_HIDDEN;
    definition->Style = style | WS_POPUP | DS_MODALFRAME | DS_SETFONT;
    definition->ExtendedStyle = 0;
    definition->Parent = parentWindow;
    CopyIntoField(definition->Title, sizeof(definition->Title), title);
    definition->Controls = nullptr;
    definition->Modeless = 0;

    MeasureDialogUnitFont(&definition->UnitWidth, &definition->UnitHeight);
    int32_t dialogUnits[4];
    PixelsToDialogUnits(definition->UnitWidth, definition->UnitHeight, x, y, width, height, dialogUnits);
    definition->X = dialogUnits[0];
    definition->Y = dialogUnits[1];
    definition->Width = dialogUnits[2];
    definition->Height = dialogUnits[3];

    DialogListNode* node = static_cast<DialogListNode*>(AllocTyped(TAG_RECORD, sizeof(DialogListNode)));
    if (node) {
        node->Record = record;
        DialogListNode** link = &DialogList;
        while (*link) link = &(*link)->Next;
        *link = node;
    }
    return 1;
}

// Records a control in a defined dialog, or creates it at once in an open window; result 0.
int32_t AddControl(DialogRecord* record, int32_t kind, const char* text, int32_t x, int32_t y, int32_t width,
                   int32_t height, uint32_t style, int32_t id) {
    bool dialogMode = IsDialogMode(record);
    if (!CanAddControl(record, dialogMode, id)) return 0;

    NewControl control = {"", text, style, 0, x, y, width, height, id, kind, 0};
    if (const ControlKindRow* row = FindControlKind(kind)) {
        control.ClassName = row->ClassName;
        control.Style |= row->StyleBits;
        control.ExtendedStyle = row->ExtendedStyle;
        if (row->ClientEdgeFromBorder) control.ExtendedStyle = (style & WS_BORDER) ? WS_EX_CLIENTEDGE : 0;
        if (row->OwnerDrawnUnlessBitmap && !(style & BS_BITMAP)) control.Style |= BS_OWNERDRAW;
        if (row->DefaultFromBitZero && (style & BS_DEFPUSHBUTTON)) control.DefaultFlag = 1;
        if (row->NeedsCommonControls) InitialiseCommonControlsOnce();
        if (kind == KIND_RICHEDIT && !RichEditLibrary) RichEditLibrary = LoadLibraryA("riched32.dll");
    }

    control.Style |= WS_CHILD | WS_VISIBLE;
    if (control.Style & CONTROL_STYLE_HIDDEN) control.Style &= ~(WS_VISIBLE | CONTROL_STYLE_HIDDEN);
    RecordOrCreateControl(record, dialogMode, control);
    // A status bar takes its share of a frame's client area at once.
    if (!dialogMode && kind == KIND_STATUSBAR && record->ClientChild)
        FitClientChild(record->Window, record->ClientChild);
    return 0;
}

// Records a control of any registered class, or creates it in an open window; result the new window or 0.
HWND AddCustomControl(DialogRecord* record, const char* className, const char* text, int32_t x, int32_t y,
                      int32_t width, int32_t height, uint32_t style, uint32_t extendedStyle, int32_t id) {
    bool dialogMode = IsDialogMode(record);
    if (!CanAddControl(record, dialogMode, id)) return nullptr;
    InitialiseCommonControlsOnce();
    NewControl control = {
        className, text, style | WS_CHILD | WS_VISIBLE, extendedStyle, x, y, width, height, id, KIND_CUSTOMCONTROL, 0};
    return RecordOrCreateControl(record, dialogMode, control);
}

// Appends a control record to the dialog's definition unless its id is already recorded; result 0.
int32_t AppendControlRecord(DialogRecord* record, uint32_t extendedStyle, const char* className, const char* text,
                            uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id,
                            int32_t kind, int32_t defaultFlag) {
    DialogDefinition* definition = record->Definition;
    if (!definition) return 0;
    ControlRecord** link = &definition->Controls;
    while (*link) {
        if ((*link)->Id == id) return 0;
        link = &(*link)->Next;
    }
    ControlRecord* control = static_cast<ControlRecord*>(AllocTyped(TAG_RECORD, sizeof(ControlRecord)));
    if (!control) return 0;
    CopyIntoField(control->ClassName, sizeof(control->ClassName), className);
    control->Kind = kind;
    control->Style = style;
    control->ExtendedStyle = extendedStyle;
    control->X = x;
    control->Y = y;
    control->Width = width;
    control->Height = height;
    control->Id = id;
    control->DefaultFlag = defaultFlag;
    control->Text = CopyText(text);
    *link = control;
    return 0;
}

// Frees every dialog definition still held, with its control records, and empties the dialog list.
void ReleaseDialogDefinitions() {
    DialogListNode* node = DialogList;
    DialogList = nullptr;
    while (node) {
        DialogRecord* record = node->Record;
        if (record && record->Definition) {
            ControlRecord* control = record->Definition->Controls;
            while (control) {
                ControlRecord* next = control->Next;
                FreeBlock(control->Text);
                FreeBlock(control);
                control = next;
            }
            FreeBlock(record->Definition);
            record->Definition = nullptr;
        }
        DialogListNode* next = node->Next;
        FreeBlock(node);
        node = next;
    }
}

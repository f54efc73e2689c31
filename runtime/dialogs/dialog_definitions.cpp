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
    record->Window = nullptr;
    record->BackgroundMode = 0;
    record->DrawingMode = 0;
    record->Reserved10 = 0;
    record->Reserved11 = 1;
    record->BackgroundColor = 0;
    record->Reserved15 = 1;
    record->Cursor = LoadCursorA(nullptr, IDC_ARROW);
    record->FixedContext2 = nullptr;
    record->LentContext = nullptr;
    record->NestingCount = 0;
    record->IsDialog = 1;
    record->Definition = definition;
    record->SurfaceFlag = 0;
    record->SurfaceObject = nullptr;
    record->Handler = handler;
    record->Reserved25 = 0;
    record->FixedContext1 = nullptr;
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
    bool dialogMode = record->Definition && record->IsDialog;
    if (!dialogMode && (!record->Window || GetDlgItem(record->Window, id))) return 0;

    uint32_t extendedStyle = 0;
    int32_t defaultFlag = 0;
    const char* className = "";
    if (const ControlKindRow* row = FindControlKind(kind)) {
        className = row->ClassName;
        uint32_t callerStyle = style;
        style |= row->StyleBits;
        extendedStyle = row->ExtendedStyle;
        if (row->ClientEdgeFromBorder) extendedStyle = (callerStyle & WS_BORDER) ? WS_EX_CLIENTEDGE : 0;
        if (row->OwnerDrawnUnlessBitmap && !(callerStyle & BS_BITMAP)) style |= BS_OWNERDRAW;
        if (row->DefaultFromBitZero && (callerStyle & BS_DEFPUSHBUTTON)) defaultFlag = 1;
        if (row->NeedsCommonControls) InitialiseCommonControlsOnce();
        if (kind == KIND_RICHEDIT && !RichEditLibrary) RichEditLibrary = LoadLibraryA("riched32.dll");
    }

    style |= WS_CHILD | WS_VISIBLE;
    if (style & CONTROL_STYLE_HIDDEN) style &= ~(WS_VISIBLE | CONTROL_STYLE_HIDDEN);

    if (dialogMode) {
        int32_t dialogUnits[4];
        PixelsToDialogUnits(record->Definition->UnitWidth, record->Definition->UnitHeight, x, y, width, height,
                            dialogUnits);
        AppendControlRecord(record, extendedStyle, className, text, style, dialogUnits[0], dialogUnits[1],
                            dialogUnits[2], dialogUnits[3], id, kind, defaultFlag);
        return 0;
    }

    HWND control =
        CreateWindowExA(extendedStyle, className, text ? text : "", style, x, y, width, height, record->Window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramModuleHandle(), nullptr);
    if (control) SubclassControl(control, kind);
    if (kind == KIND_STATUSBAR && record->ClientChild) FitClientChild(record->Window, record->ClientChild);
    return 0;
}

// Records a control of any registered class, or creates it in an open window; result the new window or 0.
HWND AddCustomControl(DialogRecord* record, const char* className, const char* text, int32_t x, int32_t y,
                      int32_t width, int32_t height, uint32_t style, uint32_t extendedStyle, int32_t id) {
    bool dialogMode = record->Definition && record->IsDialog;
    if (!dialogMode && (!record->Window || GetDlgItem(record->Window, id))) return nullptr;
    InitialiseCommonControlsOnce();
    style |= WS_CHILD | WS_VISIBLE;

    if (dialogMode) {
        int32_t dialogUnits[4];
        PixelsToDialogUnits(record->Definition->UnitWidth, record->Definition->UnitHeight, x, y, width, height,
                            dialogUnits);
        AppendControlRecord(record, extendedStyle, className, text, style, dialogUnits[0], dialogUnits[1],
                            dialogUnits[2], dialogUnits[3], id, KIND_CUSTOMCONTROL, 0);
        return nullptr;
    }

    HWND control = CreateWindowExA(extendedStyle, className ? className : "", text ? text : "", style, x, y, width,
                                   height, record->Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ProgramModuleHandle(), nullptr);
    if (control) SubclassControl(control, KIND_CUSTOMCONTROL);
    return control;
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

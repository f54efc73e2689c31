// Running defined dialogs: the runtime's dialog class and the modal and modeless runs.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

DialogRecord* PendingDialog;

namespace {

ATOM DialogClassAtom;

// Builds the definition's template in a new global block; null when the block cannot be had.
HGLOBAL BuildTemplateBlock(const DialogDefinition* definition) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, MeasureDialogTemplate(definition));
    if (block) BuildDialogTemplate(block, definition);
    return block;
}

HWND ParentWindowFor(const DialogRecord* record, const DialogRecord* parent) {
    return parent ? parent->Window : record->Definition->Parent;
}

bool IsDefinedDialog(const DialogRecord* record) { return record && record->Definition && record->IsDialog == 1; }

}  // namespace

// Registers the runtime dialog class, a copy of the system dialog class, the first time it succeeds; result 0.
int32_t RegisterDialogClass() {
    if (DialogClassAtom) return 0;
    WNDCLASSEXA windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.cbSize = sizeof(windowClass);
    GetClassInfoExA(nullptr, WC_DIALOG, &windowClass);
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpszClassName = RUNTIME_DIALOG_CLASS;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpfnWndProc = DefDlgProcA;
    windowClass.hInstance = ProgramModuleHandle();
    windowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hIcon = nullptr;
    windowClass.hIconSm = nullptr;
    windowClass.hCursor = nullptr;
    DialogClassAtom = RegisterClassExA(&windowClass);
    return 0;
}

// Runs the defined dialog modally; result its end value, -1 when it could not be created, 0 when not defined.
int32_t RunDialogModal(DialogRecord* record, DialogRecord* parent) {
    if (!IsDefinedDialog(record)) return 0;
    HGLOBAL block = BuildTemplateBlock(record->Definition);
    if (!block) return -1;
    PendingDialog = record;
    INT_PTR result = DialogBoxIndirectParamA(ProgramModuleHandle(), static_cast<LPCDLGTEMPLATEA>(block),
                                             ParentWindowFor(record, parent), DialogProcedure, 0);
    // A dialog the system refused never took its record
    if (PendingDialog == record) PendingDialog = nullptr;
    GlobalFree(block);
    return static_cast<int32_t>(result);
}

// Opens the defined dialog without a modal loop; result the new dialog window or 0.
HWND ShowDialogModeless(DialogRecord* record, DialogRecord* parent) {
    if (!IsDefinedDialog(record)) return nullptr;
    HGLOBAL block = BuildTemplateBlock(record->Definition);
    if (!block) return nullptr;
    PendingDialog = record;
    HWND window = CreateDialogIndirectParamA(ProgramModuleHandle(), static_cast<LPCDLGTEMPLATEA>(block),
                                             ParentWindowFor(record, parent), DialogProcedure, 0);
    if (PendingDialog == record) PendingDialog = nullptr;
    GlobalFree(block);
    if (record->Window) {
        record->Definition->Modeless = 1;
        ShowWindow(record->Window, SW_SHOW);
    }
    return window;
}

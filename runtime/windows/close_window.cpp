// Closing runtime windows: destroying the window and freeing what its record holds for it.
#include "windows_internal.h"

#include "runtime_dialogs.h"

namespace {

void DeleteOwnedObject(HGDIOBJ object) {
    if (object) DeleteObject(object);
}

}  // namespace

// Frees the record's backing bitmap, pen, font and handler tables and clears the record, keeping its dialog
// definition, which the dialog list frees at program end.
void ReleaseWindowRecord(DialogRecord* record) {
    if (record->Window) ReleaseHandlerTables(record);
    if (record->LentContext) {
        // A drawing command is still in progress: its context goes first, so that the bitmap is not selected.
        if (record->BackingFlags) {
            DeleteDC(record->LentContext);
        } else {
            ReleaseDC(record->Window, record->LentContext);
        }
    }
    DeleteOwnedObject(record->BackingBitmap);
    DeleteOwnedObject(record->Pen);
    DeleteOwnedObject(record->Font);
    DialogDefinition* definition = record->Definition;
    ZeroMemory(record, sizeof(*record));
    record->Definition = definition;
}

// Destroys the record's window (an MDI child through its client), which frees what the record held for it;
// result 1 when a window was closed, 0 when the record names none of the runtime's open windows.
int32_t CloseRuntimeWindow(DialogRecord* record) {
    if (!record || !record->Window) return 0;
    HWND window = record->Window;
    if (!IsWindow(window)) {
        // The window went without its procedure seeing it end; what the record holds is freed all the same.
        ReleaseWindowRecord(record);
        return 0;
    }
    if (!IsRuntimeWindow(window) || RecordOfRuntimeWindow(window) != record) return 0;
    HWND parent = GetParent(window);
    if (parent && static_cast<ATOM>(GetClassWord(parent, GCW_ATOM)) == MdiClientAtom) {
        SendMessageA(parent, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    } else {
        DestroyWindow(window);
    }
    // WM_NCDESTROY released the record, and the records of the runtime windows inside it.
    return 1;
}

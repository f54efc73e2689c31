// Finding runtime windows and their records: by class, and in the first window-extra word.
#include "windows_internal.h"

// True for the classes of the runtime's own windows, which keep their record in the first window-extra word.
bool IsRuntimeWindow(HWND window) {
    return HasClassName(window, RUNTIME_WINDOW_CLASS) || HasClassName(window, RUNTIME_FRAME_CLASS);
}

// The record a runtime window keeps in its first window-extra word; only runtime windows have one there.
DialogRecord* RecordOfRuntimeWindow(HWND window) {
    return reinterpret_cast<DialogRecord*>(GetWindowLongA(window, RUNTIME_WINDOW_RECORD_OFFSET));
}

// True for a runtime window, whose record (null while it has none) goes to *record; false for any other window,
// whose first window-extra word (a control's own data) is never read.
bool FindRecordOfRuntimeWindow(HWND window, DialogRecord** record) {
    *record = nullptr;
    if (!IsRuntimeWindow(window)) return false;
    *record = RecordOfRuntimeWindow(window);
    return true;
}

// The window procedure of runtime windows and frame windows: painting, reflection, dispatch, default processing.
#include "windows_internal.h"

#include "runtime_dialogs.h"

namespace {

ATOM ClassAtomOf(HWND window) { return window ? static_cast<ATOM>(GetClassWord(window, GCW_ATOM)) : 0; }

// True for an MDI child: its parent is of the MDI client's class.
bool IsMdiChild(HWND window) {
    ATOM parentAtom = ClassAtomOf(GetParent(window));
    return parentAtom != 0 && parentAtom == MdiClientAtom;
}

// Hands a message of an open window to its handler, with the runtime's own steps around some messages.
LRESULT DispatchWindowMessage(HWND window, DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (record->BackingFlags & BACKING_SCALED) InvalidateRect(window, nullptr, FALSE);
        DispatchToHandler(record, RTM_SIZE, wParam, lParam);
        break;
    case WM_SIZING:
        DispatchToHandler(record, RTM_SIZE, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        SetActiveWindow(window);
        break;
    }
    return DispatchToHandler(record, message, wParam, lParam);
}

// The system's processing: the frame's with its MDI client, an MDI child's, or a plain window's.
LRESULT DefaultProcessing(HWND window, DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handler alone decides whether a runtime window closes; a window of the class without a record (made
    // directly with CreateWindowEx) has no handler and closes as any window does.
    if (message == WM_CLOSE && record) return 0;
    if (record && ClassAtomOf(window) == FrameClassAtom) {
        // Tool bars and status bars take their share of the client area first; then the frame must not refit it.
        if (message == WM_SIZE && wParam != SIZE_MINIMIZED && FitClientChild(window, record->ClientChild)) return 0;
        return DefFrameProcA(window, record->ClientChild, message, wParam, lParam);
    }
    if (IsMdiChild(window)) return DefMDIChildProcA(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT HandleMessage(HWND window, DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) return PaintWindow(window, wParam, lParam);
    if (message == WM_ERASEBKGND) return EraseWindowBackground(window, reinterpret_cast<HDC>(wParam), lParam);
    if (record) return DispatchWindowMessage(window, record, message, wParam, lParam);
    if (!PendingWindow) return 0;
    // The window is still being created: its record is the one OpenWindow is filling.
    PendingWindow->Window = window;
    return DispatchToHandler(PendingWindow, message, wParam, lParam);
}

}  // namespace

// The window procedure of "DovavudiWndClass" and "DovavudiFrameClass".
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* record = window ? RecordOfRuntimeWindow(window) : nullptr;
    bool reflected = false;
    LRESULT result = ReflectControlMessage(window, message, wParam, lParam, &reflected);
    if (reflected) return result;
    result = HandleMessage(window, record, message, wParam, lParam);
    if (result == 0) {
        result = DefaultProcessing(window, record, message, wParam, lParam);
        ApplyRecordCursor(window, record, message, wParam, lParam, result);
    }
    // A frame's handler has seen it end; its MDI children end next, before its MDI client.
    if (message == WM_DESTROY && record && record->ClientChild) DestroyMdiChildren(record->ClientChild);
    // The window is gone: what the record held for it is freed and the record no longer names it. A record
    // opened again since then belongs to its newer window and stays.
    if (message == WM_NCDESTROY && record && record->Window == window) ReleaseWindowRecord(record);
    return result;
}

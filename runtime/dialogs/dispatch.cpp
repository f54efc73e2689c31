// Message dispatch: the runtime's dialog procedure and the translation of window messages for user handlers.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

HandlerContextValues HandlerContext;

namespace {

// The record a menu command belongs to: the runtime window on top of the record's window (or of its client child).
DialogRecord* MenuCommandRecord(DialogRecord* record) {
    if (!record->Window || !GetTopWindow(record->Window)) return record;
    HWND top = record->ClientChild ? GetTopWindow(record->ClientChild) : nullptr;
    if (!top) top = GetTopWindow(record->Window);
    // Only runtime windows hold a record in slot 0; in a dialog the top child is a control whose slot 0 holds
    // the control's own data (a button's state, an edit's pointer), which must never be taken for a record.
    DialogRecord* topRecord = nullptr;
    if (top) FindRuntimeWindowRecord(top, &topRecord);
    return topRecord ? topRecord : record;
}

// Cascades, tiles or arranges the icons of the record's client child (the MDI client of a frame) when a reserved
// menu id is picked; any record with a client child, whatever made it. Called after the pick is attributed and
// before the handler sees it, so that the handler finds the children already arranged.
void ArrangeOnReservedMenuId(const DialogRecord* record, uint32_t menuId) {
    if (!record->ClientChild) return;
    switch (menuId) {
    case IDM_CASCADE:
        SendMessageA(record->ClientChild, WM_MDICASCADE, 0, 0);
        break;
    case IDM_TILE:
        SendMessageA(record->ClientChild, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        break;
    case IDM_ARRANGEICONS:
        SendMessageA(record->ClientChild, WM_MDIICONARRANGE, 0, 0);
        break;
    }
}

// Sets the context for the incoming message; result the message the handler sees.
uint32_t TranslateForHandler(DialogRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        return RTM_CLOSEWINDOW;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header) {
            HandlerContext.NotifyCode = static_cast<int32_t>(header->code);
            HandlerContext.ControlId = static_cast<int32_t>(header->idFrom);
        }
        return RTM_CONTROL;
    }
    case WM_COMMAND:
    case RTM_CONTROL:
        if (lParam) {
            HandlerContext.NotifyCode = HIWORD(wParam);
            HandlerContext.ControlId = LOWORD(wParam);
            return RTM_CONTROL;
        }
        HandlerContext.MenuId = LOWORD(wParam);
        HandlerContext.Window = MenuCommandRecord(record);
        // The pick's own record, not the one it is attributed to: a frame arranges its own client child.
        ArrangeOnReservedMenuId(record, LOWORD(wParam));
        return RTM_MENUPICK;
    case WM_HSCROLL:
    case WM_VSCROLL:
        HandlerContext.ControlId = lParam ? GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
        HandlerContext.WParam = LOWORD(wParam);
        HandlerContext.LParam = HIWORD(wParam);
        return message;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        HandlerContext.LParam = static_cast<uint32_t>(wParam);
        HandlerContext.MouseX = LOWORD(lParam);
        HandlerContext.MouseY = HIWORD(lParam);
        return message;
    case RTM_SIZE:
        HandlerContext.Window = record;
        HandlerContext.LParam = reinterpret_cast<uint32_t>(record->Window);
        return message;
    default:
        return message;
    }
}

bool IsControlColorMessage(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Hands colour and draw requests to the control they concern; sets *handled when the message was one of them.
LRESULT ReflectControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = false;
    if (IsControlColorMessage(message)) {
        *handled = true;
        if (!lParam) return 0;
        return SendMessageA(reinterpret_cast<HWND>(lParam), WM_CTLCOLOR, wParam, lParam);
    }
    if (message == WM_DRAWITEM) {
        *handled = true;
        if (!wParam) return 0;
        HWND control = GetDlgItem(window, static_cast<int>(wParam));
        return control ? SendMessageA(control, WM_DRAWITEM, wParam, lParam) : 0;
    }
    return 0;
}

// After a procedure has answered WM_SETCURSOR with 0: over the client area of the record's own window (not over a
// child), the record's cursor. The runtime's dialog and window classes have no cursor of their own.
void ApplyRecordCursor(HWND window, const DialogRecord* record, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT result) {
    if (message != WM_SETCURSOR || result != 0 || !record) return;
    if (LOWORD(lParam) != HTCLIENT || reinterpret_cast<HWND>(wParam) != window) return;
    SetCursor(record->Cursor);
}

// Gives every control of the starting dialog its runtime procedure and makes the flagged button the default.
void ApplyControlSettings(DialogRecord* record) {
    if (!record || !record->Definition) return;
    for (const ControlRecord* control = record->Definition->Controls; control; control = control->Next) {
        HWND window = GetDlgItem(record->Window, control->Id);
        if (window) SubclassControl(window, control->Kind);
        if (control->DefaultFlag) SendControlMessage(ArgRecordRef(record), DM_SETDEFID, control->Id, ArgInt(0), 0);
    }
}

// Translates a message into the handler context, calls the record's handler and its handler tables; result the
// combined result. The context is restored on return, so nested dispatches leave the outer one's values intact.
int32_t DispatchToHandler(DialogRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HandlerContextValues saved = HandlerContext;
    HandlerProc handler = record->Handler;
    HandlerContext.WParam = static_cast<uint32_t>(wParam);
    HandlerContext.LParam = static_cast<uint32_t>(lParam);
    HandlerContext.Window = record;
    uint32_t translated = TranslateForHandler(record, message, wParam, lParam);
    HandlerContext.Message = translated;
    int32_t result = handler ? handler() : 0;
    result |= DispatchHandlerTables(record->Window, translated);
    HandlerContext = saved;
    return result;
}

// The dialog procedure of every runtime dialog.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* record =
        window ? static_cast<DialogRecord*>(GetMirroredProperty(window, MIRROR_DIALOG_RECORD)) : nullptr;
    INT_PTR result = 0;

    if (message == WM_INITDIALOG) {
        record = PendingDialog;
        PendingDialog = nullptr;
        if (record) {
            SetMirroredProperty(window, MIRROR_DIALOG_RECORD, record);
            record->Window = window;
            ApplyControlSettings(record);
            DispatchToHandler(record, WM_INITDIALOG, wParam, lParam);
        }
        result = 1;
    } else {
        bool handled = false;
        LRESULT reflected = ReflectControlMessage(window, message, wParam, lParam, &handled);
        if (handled) return reflected;
        if (record) {
            switch (message) {
            case WM_DESTROY:
                RemoveMirroredProperty(window, MIRROR_DIALOG_RECORD);
                break;
            case WM_SIZE:
            case WM_SIZING:
                DispatchToHandler(record, RTM_SIZE, wParam, lParam);
                break;
            case WM_CLOSE:
                if (record->Definition && record->Definition->Modeless) {
                    message = RTM_CLOSEWINDOW;
                } else {
                    EndDialog(window, IDCANCEL);
                }
                break;
            }
            result = DispatchToHandler(record, message, wParam, lParam);
        }
    }

    ApplyRecordCursor(window, record, message, wParam, lParam, result);
    if (record && message == WM_DESTROY) record->Window = nullptr;
    return result;
}

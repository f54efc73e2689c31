// Sending any message to a window or to one of its controls, with typed window and lParam arguments.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

namespace {

// The window a typed argument names: a handle (by value or through a variable) or a record whose first field is one.
HWND ResolveTargetWindow(TypedArgument window) {
    uint32_t type = window.Tag & TAG_TYPE_MASK;
    bool byReference = IsByReference(window.Tag);
    if (type == TAG_INT || type == TAG_UINT) {
        if (!byReference) return reinterpret_cast<HWND>(window.Value);
        if (window.Value == 0) return nullptr;
        return *reinterpret_cast<HWND*>(window.Value);
    }
    if (type == TAG_RECORD) {
        if (window.Value == 0) return nullptr;
        return reinterpret_cast<const DialogRecord*>(window.Value)->Window;
    }
    return nullptr;
}

// The lParam word: a variable's value for numbers passed by reference, otherwise the value itself (text and
// records go by address).
bool ResolveLParam(TypedArgument lParam, LPARAM* word) {
    uint32_t type = lParam.Tag & TAG_TYPE_MASK;
    bool byReference = IsByReference(lParam.Tag);
    if (byReference && type != TAG_STRING && type != TAG_RECORD) {
        if (lParam.Value == 0) return false;
        *word = static_cast<LPARAM>(*reinterpret_cast<const uint32_t*>(lParam.Value));
        return true;
    }
    *word = static_cast<LPARAM>(lParam.Value);
    return true;
}

}  // namespace

// Sends a message to the named window, or to its child control when controlId is non-zero; 0 when there is none.
int32_t SendControlMessage(TypedArgument window, UINT message, WPARAM wParam, TypedArgument lParam, int32_t controlId) {
    HWND target = ResolveTargetWindow(window);
    if (target != nullptr && controlId != 0) target = GetDlgItem(target, controlId);
    if (target == nullptr) return 0;
    LPARAM word = 0;
    // A by-reference number whose address is null names no variable: nothing is sent.
    if (!ResolveLParam(lParam, &word)) return 0;
    return static_cast<int32_t>(SendMessageA(target, message, wParam, word));
}

// Sends a plain lParam through SendControlMessage with the control's own handle as the window, as the list box,
// combo box and button commands do.
int32_t SendToControlWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    TypedArgument word = {static_cast<uint32_t>(lParam), TAG_UINT};
    return SendControlMessage(ArgWindow(control), message, wParam, word, 0);
}

// Button and text commands addressed by dialog record and control id: a button's check state, any control's text.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

namespace {

// The control with the id when it is a button; null otherwise.
HWND FindButtonControl(DialogRecord* record, int32_t controlId) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr) return nullptr;
    return HasClassName(control, UPPER_BUTTON_CLASS) ? control : nullptr;
}

}  // namespace

// The check state of a button (0, 1 or 2); -1 for a missing control or one that is not a button.
int32_t GetButtonCheck(DialogRecord* record, int32_t controlId) {
    HWND button = FindButtonControl(record, controlId);
    if (button == nullptr) return -1;
    return SendToControlWindow(button, BM_GETCHECK, 0, 0);
}

// Sets the check state of a button; 0.
int32_t SetButtonCheck(DialogRecord* record, int32_t controlId, int32_t state) {
    HWND button = FindButtonControl(record, controlId);
    if (button == nullptr) return 0;
    SendToControlWindow(button, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    return 0;
}

// Sets the text of any control of the record's window; 0.
int32_t SetControlText(DialogRecord* record, int32_t controlId, const char* text) {
    HWND control = FindDialogControl(record, controlId);
    if (control != nullptr) SetWindowTextA(control, text);
    return 0;
}

// Numbered commands of status bars: parts, part texts, re-fitting to the parent.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

// Status-bar commands 0 to 2; the result is always 0.
int32_t StatusBarCommand(HWND statusBar, int32_t command, TypedArgument a1, TypedArgument a2) {
    int32_t first = 0;
    char* text = nullptr;
    switch (command) {
    case STATUS_BAR_SET_PARTS:
        if (!ReadIntegerArgument(a1, &first) || !IsByReference(a2.Tag) || a2.Value == 0) return 0;
        SendCommandMessage(statusBar, SB_SETPARTS, first, static_cast<LPARAM>(a2.Value));
        // The whole bar is drawn again: a bar that grew with its frame keeps the dividers of its old parts where
        // only the parts that changed are repainted.
        InvalidateRect(statusBar, nullptr, TRUE);
        return 0;
    case STATUS_BAR_SET_TEXT:
        if (!ReadIntegerArgument(a1, &first) || !ReadTextArgument(a2, &text)) return 0;
        SendCommandMessage(statusBar, SB_SETTEXTA, first, reinterpret_cast<LPARAM>(text));
        return 0;
    case STATUS_BAR_FIT_PARENT:
        SendCommandMessage(statusBar, WM_SIZE, 0, 0);
        return 0;
    }
    return 0;
}

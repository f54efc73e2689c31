// The entry of the numbered control commands: finds the control and hands the command to its family's table,
// chosen by the control's class name.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

// Runs a numbered command on a list view, edit, status bar or toolbar of the record's window; 0 when nothing is sent.
int32_t CommonControlCommand(DialogRecord* record, int32_t controlId, int32_t command, TypedArgument a1,
                             TypedArgument a2, TypedArgument a3, TypedArgument a4) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr) return 0;
    if (HasClassName(control, UPPER_LIST_VIEW_CLASS)) return ListViewCommand(control, command, a1, a2, a3);
    if (HasClassName(control, UPPER_RICH_EDIT_CLASS) || HasClassName(control, UPPER_EDIT_CLASS)) {
        return EditControlCommand(control, command, a1, a2, a3, a4);
    }
    if (HasClassName(control, UPPER_STATUS_BAR_CLASS)) return StatusBarCommand(control, command, a1, a2);
    if (HasClassName(control, UPPER_TOOLBAR_CLASS)) return ToolbarCommand(record, control, command, a1, a2);
    return 0;
}

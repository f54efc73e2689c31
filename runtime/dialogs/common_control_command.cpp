// The entry of the numbered control commands: finds the control, checks the call against the command table of the
// control's family (chosen by its class name), and hands the command to that family.
#include "dialogs_internal.h"
#include "runtime_dialogs.h"

// Runs a numbered command on a list view, edit, status bar or toolbar of the record's window; 0 when nothing is sent.
// A mistake in the call goes to the debug output first and changes nothing of what the command does.
int32_t CommonControlCommand(DialogRecord* record, int32_t controlId, int32_t command, TypedArgument a1,
                             TypedArgument a2, TypedArgument a3, TypedArgument a4) {
    HWND control = FindDialogControl(record, controlId);
    if (control == nullptr) return 0;
    const TypedArgument arguments[COMMAND_ARGUMENTS] = {a1, a2, a3, a4};
    if (HasClassName(control, UPPER_LIST_VIEW_CLASS)) {
        CheckCommandArguments(LIST_VIEW_COMMAND_FAMILY, control, controlId, command, arguments);
        return ListViewCommand(control, command, a1, a2, a3);
    }
    if (HasClassName(control, UPPER_RICH_EDIT_CLASS) || HasClassName(control, UPPER_EDIT_CLASS)) {
        CheckCommandArguments(EDIT_COMMAND_FAMILY, control, controlId, command, arguments);
        return EditControlCommand(control, command, a1, a2, a3, a4);
    }
    if (HasClassName(control, UPPER_STATUS_BAR_CLASS)) {
        CheckCommandArguments(STATUS_BAR_COMMAND_FAMILY, control, controlId, command, arguments);
        return StatusBarCommand(control, command, a1, a2);
    }
    if (HasClassName(control, UPPER_TOOLBAR_CLASS)) {
        CheckCommandArguments(TOOLBAR_COMMAND_FAMILY, control, controlId, command, arguments);
        return ToolbarCommand(record, control, command, a1, a2);
    }
    return 0;
}

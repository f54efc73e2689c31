// What a numbered control command is given, read once for every family: the control its record and id name, its
// typed integer and text arguments, the size of a caller's text storage; and the send that gives its result.
#include "dialogs_internal.h"

// The control with the given id in the record's window, or null when there is no window or no such control.
HWND FindDialogControl(const DialogRecord* record, int32_t controlId) {
    if (record == nullptr || record->Window == nullptr) return nullptr;
    return GetDlgItem(record->Window, controlId);
}

// Reads an integer argument (signed or unsigned, by value or through its variable); false for any other kind.
bool ReadIntegerArgument(TypedArgument argument, int32_t* value) {
    uint32_t type = argument.Tag & TAG_TYPE_MASK;
    if (type != TAG_INT && type != TAG_UINT) return false;
    if (!IsByReference(argument.Tag)) {
        *value = static_cast<int32_t>(argument.Value);
        return true;
    }
    if (argument.Value == 0) return false;
    *value = *reinterpret_cast<const int32_t*>(argument.Value);
    return true;
}

// Reads a text argument (by value or by reference, the value is the characters' address); false for any other kind.
bool ReadTextArgument(TypedArgument argument, char** text) {
    if ((argument.Tag & TAG_TYPE_MASK) != TAG_STRING || argument.Value == 0) return false;
    *text = reinterpret_cast<char*>(argument.Value);
    return true;
}

// Characters the caller's text storage holds beside its terminator, for a command whose argument may name its size:
// one string variable's unless that argument is an integer, the storage's size in bytes; -1 for a size that leaves
// no room even for the terminator.
int32_t TextStorageCharacters(TypedArgument storageSize) {
    int32_t bytes = 0;
    if (!ReadIntegerArgument(storageSize, &bytes)) return STRING_VARIABLE_CHARACTERS;
    return bytes < 1 ? -1 : bytes - 1;
}

// Sends a command's message to its control; the message's result as the command's 32-bit result.
int32_t SendCommandMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<int32_t>(SendMessageA(control, message, wParam, lParam));
}

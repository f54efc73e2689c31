// Runtime dialogs: state and lookups shared between the dialog layer's own files.
#pragma once

#include "runtime_types.h"

int32_t ReadUpperClassName(HWND control, char* buffer, int32_t capacity);
HWND FindDialogControl(const DialogRecord* record, int32_t controlId);
bool ReadIntegerArgument(TypedArgument argument, int32_t* value);
bool ReadTextArgument(TypedArgument argument, char** text);

// Runtime windows and frame windows: opening and closing them.
#pragma once

#include "runtime_dialogs.h"
#include "runtime_types.h"

// Window flags: bits of OpenWindow's style that the runtime interprets and removes before creating the window
enum WindowFlag : uint32_t {
    WF_NOAUTODRAW = 0x10,
    WF_MDIFRAME = 0x20,
    WF_NOCAPTION = 0x40,
    WF_WINDOWBITMAP = 0x80,
    WF_SCALEDBITMAP = 0x100,
    WF_TOOLWINDOW = 0x200,
    WF_TOPMOST = 0x400,
    WF_HIDDEN = 0x800,
};

// The frame window's MDI client (a program reaches it as the record's ClientChild) and the ids it gives its
// children; a program's own menu ids stay below MDI_FIRST_CHILD_ID
constexpr int32_t MDI_CLIENT_ID = 0xCAC;
constexpr UINT MDI_FIRST_CHILD_ID = 0x4050;

// Opening and closing
int32_t OpenWindow(DialogRecord* record, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                   DialogRecord* parent, const char* title, HandlerProc handler);
int32_t CloseRuntimeWindow(DialogRecord* record);

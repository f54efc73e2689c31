// Runtime windows: names and steps shared between the window layer's own files.
#pragma once

#include "dialogs_internal.h"
#include "runtime_windows.h"

// Resource id of the program's icon, which runtime windows show when the program has one
constexpr int PROGRAM_ICON_ID = 101;

// The frame window's "&Window" menu and its MDI client
inline constexpr char MDI_CLIENT_CLASS[] = "MDICLIENT";
constexpr uint32_t MDI_CLIENT_STYLE = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;

// Backing-flag bit: the window keeps a backing bitmap
constexpr uint32_t BACKING_BITMAP = 0x1;

// The MDI client atom before the first frame exists, once a plain window was opened: it matches no class
constexpr ATOM NO_MDI_CLIENT_ATOM = 0xFFFF;

// Closing
void ReleaseWindowRecord(DialogRecord* record);

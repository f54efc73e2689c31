// Runtime windows: names and steps shared between the window layer's own files and its tests.
#pragma once

#include "dialogs_internal.h"
#include "runtime_windows.h"

// Window classes of runtime windows and frame windows; both keep their record in window-extra word 0
inline constexpr char RUNTIME_WINDOW_CLASS[] = "DovavudiWndClass";
inline constexpr char RUNTIME_FRAME_CLASS[] = "DovavudiFrameClass";
constexpr int RUNTIME_WINDOW_RECORD_OFFSET = 0;

// Resource id of the program's icon, which runtime windows show when the program has one
constexpr int PROGRAM_ICON_ID = 101;

// The frame window's "&Window" menu and its MDI client
inline constexpr char MDI_CLIENT_CLASS[] = "MDICLIENT";
constexpr uint32_t MDI_CLIENT_STYLE = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;

// The MDI client atom before the first frame exists, once a plain window was opened: it matches no class
constexpr ATOM NO_MDI_CLIENT_ATOM = 0xFFFF;

// Runtime-window lookup
bool IsRuntimeWindow(HWND window);
DialogRecord* RecordOfRuntimeWindow(HWND window);
bool FindRecordOfRuntimeWindow(HWND window, DialogRecord** record);

// Frame windows
void CreateFrameParts(DialogRecord* record);
void DestroyMdiChildren(HWND client);

// Closing
void ReleaseWindowRecord(DialogRecord* record);

// Window classes and the window being created
extern DialogRecord* PendingWindow;
extern ATOM WindowClassAtom;
extern ATOM FrameClassAtom;
extern ATOM MdiClientAtom;
int32_t RegisterWindowClasses();

// The window procedure and its steps
struct ChildClip {
    HWND Parent;
    HDC Context;
};
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int32_t EraseWindowBackground(HWND window, HDC context, LPARAM lParam);
int32_t PaintWindow(HWND window, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK ExcludeChildFromClip(HWND child, LPARAM clip);

// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime_dialogs.h"

int32_t CommonControlCommand(DialogRecord* record, int32_t controlId, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3, TypedArgument a4) { return {}; }
int32_t EditControlCommand(HWND control, int32_t command, TypedArgument a1, TypedArgument a2, TypedArgument a3, TypedArgument a4) { return {}; }
int32_t InsertListString(DialogRecord* record, int32_t controlId, int32_t index, const char* text) { return {}; }
int32_t DeleteListString(DialogRecord* record, int32_t controlId, int32_t index) { return {}; }
int32_t GetListCount(DialogRecord* record, int32_t controlId) { return {}; }
// The text comes back null for every index, so a caller has to test the pointer before reading it.
char* GetListString(DialogRecord* record, int32_t controlId, int32_t index) { return {}; }
int32_t SetListSelection(DialogRecord* record, int32_t controlId, int32_t index) { return {}; }
int32_t IsListItemSelected(DialogRecord* record, int32_t controlId, int32_t index) { return {}; }
int32_t GetButtonCheck(DialogRecord* record, int32_t controlId) { return {}; }
int32_t SetButtonCheck(DialogRecord* record, int32_t controlId, int32_t state) { return {}; }
int32_t SetControlText(DialogRecord* record, int32_t controlId, const char* text) { return {}; }
int32_t SetControlColor(DialogRecord* record, int32_t controlId, COLORREF text, COLORREF background) { return {}; }
int32_t SetHotColor(DialogRecord* record, int32_t controlId, COLORREF hot) { return {}; }
// The control id comes last here, after the font description, unlike the other setters, which take
// it second.
int32_t SetControlFont(DialogRecord* record, const char* face, int32_t points, int32_t weight, uint32_t flags, int32_t controlId) { return {}; }
HBITMAP LoadNamedBitmap(const char* name) { return {}; }
// Both drawing routines and the border routine draw nothing and return 0 for every item.
int32_t DrawPushButton(HWND button, const DRAWITEMSTRUCT* item) { return {}; }
int32_t DrawCustomButton(HWND button, const DRAWITEMSTRUCT* item) { return {}; }
int32_t DrawRegionBorder(HWND button, HDC context, HRGN region, int32_t pressed, int32_t borderWidth) { return {}; }

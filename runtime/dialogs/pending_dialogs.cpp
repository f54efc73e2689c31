// Placeholders for operations not written yet; each is removed as its real definition lands.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime_dialogs.h"

// Gives the dialog runtime its two shared globals and an empty body for each definition,
// handler-table, integer-map, geometry and message-box operation. Each body reads no argument and
// returns a value-initialised result, so integers come back 0 and handles and pointers come back
// null. EndProgram is the one body that acts. The globals are namespace-scope objects, so they
// start zero-initialised and the module handle is null until something sets it.
HINSTANCE ProgramModule;
HandlerContextValues HandlerContext;

int32_t DefineDialog(DialogRecord* record, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style, DialogRecord* parent, const char* title, HandlerProc handler) { return {}; }
int32_t AddControl(DialogRecord* record, int32_t kind, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style, int32_t id) { return {}; }
HWND AddCustomControl(DialogRecord* record, const char* className, const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style, uint32_t extendedStyle, int32_t id) { return {}; }
int32_t AppendControlRecord(DialogRecord* record, uint32_t extendedStyle, const char* className, const char* text, uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id, int32_t kind, int32_t defaultFlag) { return {}; }
void ReleaseDialogDefinitions() {}
// Ends the process with exit code 0 straight away, with no definitions released first.
void EndProgram() { ExitProcess(0); }
int32_t RegisterDialogClass() { return {}; }
uint32_t MeasureDialogTemplate(const DialogDefinition* definition) { return {}; }
int32_t BuildDialogTemplate(void* block, const DialogDefinition* definition) { return {}; }
int32_t RunDialogModal(DialogRecord* record, DialogRecord* parent) { return {}; }
HWND ShowDialogModeless(DialogRecord* record, DialogRecord* parent) { return {}; }
// Returning 0 for every message tells the dialog manager that no message was handled, so its
// default processing applies throughout.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
void ApplyControlSettings(DialogRecord* record) {}
int32_t DispatchToHandler(DialogRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam) { return {}; }
// The handled flag is never written, so the value a caller passes in is the value it reads back.
LRESULT ReflectControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) { return {}; }
IntMap* IntMapCreate() { return {}; }
void IntMapInit(IntMap* map, int32_t bucketCount, int32_t blockSize) {}
// Find gives null and Get gives 0 for every key, so a lookup cannot tell a stored 0 from an absent
// key.
IntMapEntry* IntMapFind(const IntMap* map, int32_t key) { return {}; }
uint32_t IntMapGet(const IntMap* map, int32_t key) { return {}; }
void IntMapSet(IntMap* map, int32_t key, uint32_t value) {}
void IntMapClear(IntMap* map) {}
// Iteration starts at null, so a loop that runs until a null entry ends before its first pass.
IntMapEntry* IntMapIterateStart(const IntMap* map) { return {}; }
IntMapEntry* IntMapIterateNext(const IntMap* map, IntMapEntry** position) { return {}; }
int32_t SetControlHandler(DialogRecord* record, int32_t controlId, int32_t notifyCode, HandlerProc handler) { return {}; }
int32_t SetMenuHandler(DialogRecord* record, int32_t menuId, HandlerProc handler) { return {}; }
int32_t SetMessageHandler(DialogRecord* record, uint32_t message, HandlerProc handler) { return {}; }
int32_t DispatchHandlerTables(HWND window, uint32_t message) { return {}; }
int32_t ReleaseHandlerTables(DialogRecord* record) { return {}; }
int32_t CenterWindow(DialogRecord* record) { return {}; }
int32_t FitClientChild(HWND parent, HWND child) { return {}; }
// None of the out-parameters is written, so callers keep whatever values they placed in them
// beforehand.
int32_t GetWindowBounds(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height, int32_t controlId) { return {}; }
int32_t GetClientSize(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height) { return {}; }
int32_t GetBitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height) { return {}; }
int32_t FillSolidRect(HDC context, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color) { return {}; }
int32_t ShowMessageBox(DialogRecord* owner, const char* text, const char* caption, uint32_t flags) { return {}; }
LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) { return {}; }

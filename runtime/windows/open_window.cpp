// Opening runtime windows, child windows, MDI frame windows and MDI children from a program's window record.
#include "windows_internal.h"

#include "runtime_dialogs.h"

DialogRecord* PendingWindow;

namespace {

constexpr uint32_t WINDOW_FLAG_BITS = WF_NOAUTODRAW | WF_MDIFRAME | WF_NOCAPTION | WF_WINDOWBITMAP | WF_SCALEDBITMAP |
                                      WF_TOOLWINDOW | WF_TOPMOST | WF_HIDDEN;
constexpr uint32_t CHILD_WINDOW_STYLE = WS_CHILD | WS_CLIPSIBLINGS;
constexpr uint32_t TOP_LEVEL_STYLE = WS_CLIPCHILDREN | WS_POPUP;
constexpr uint32_t CAPTION_STYLE = WS_CAPTION | WS_SYSMENU;

// The window style and extended style that the flags and the parent make of the caller's style.
void ComposeStyles(uint32_t style, const DialogRecord* parent, uint32_t* windowStyle, uint32_t* extendedStyle) {
    *windowStyle = style & ~WINDOW_FLAG_BITS;
    if (!(style & WF_HIDDEN)) *windowStyle |= WS_VISIBLE;
    *extendedStyle = 0;
    if (parent) {
        if (parent->ClientChild) *extendedStyle |= WS_EX_MDICHILD;
        *windowStyle |= CHILD_WINDOW_STYLE;
    } else {
        *windowStyle |= TOP_LEVEL_STYLE;
    }
    if (!(style & WF_NOCAPTION)) *windowStyle |= CAPTION_STYLE;
    if (style & WF_TOOLWINDOW) *extendedStyle |= WS_EX_TOOLWINDOW;
    if (style & WF_TOPMOST) *extendedStyle |= WS_EX_TOPMOST;
}

// Sets the record's fields that do not depend on the device context: the handler and contexts a window shares
// with a dialog's record, and what only a window has, its client child (a frame makes one later) and backing flags.
void ResetRecord(DialogRecord* record, uint32_t style, HandlerProc handler) {
    ResetRecordHandlerAndContexts(record, RECORD_OF_WINDOW, handler);
    record->ClientChild = nullptr;
    record->BackingFlags = (style & WF_NOAUTODRAW) ? 0 : BACKING_BITMAP;
    if (style & WF_SCALEDBITMAP) record->BackingFlags |= BACKING_SCALED;
}

// The backing bitmap's size: the client area (scaled), the window plus one pixel each way, or the screen.
SIZE BackingBitmapSize(HWND window, uint32_t style, int32_t width, int32_t height) {
    if (style & WF_SCALEDBITMAP) {
        RECT client;
        GetClientRect(window, &client);
        return {client.right - client.left, client.bottom - client.top};
    }
    if (style & WF_WINDOWBITMAP) return {width + 1, height + 1};
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Copies the memory context's font, pen, position, modes and colours into the record.
void CopyDrawingState(DialogRecord* record, HDC memory) {
    LOGFONTA font;
    if (GetObjectA(GetCurrentObject(memory, OBJ_FONT), sizeof(font), &font)) record->Font = CreateFontIndirectA(&font);
    LOGPEN pen;
    if (GetObjectA(GetCurrentObject(memory, OBJ_PEN), sizeof(pen), &pen) == sizeof(pen))
        record->Pen = CreatePenIndirect(&pen);
    POINT position = {0, 0};
    GetCurrentPositionEx(memory, &position);
    record->PositionX = position.x;
    record->PositionY = position.y;
    record->BackgroundMode = GetBkMode(memory);
    record->DrawingMode = GetROP2(memory);
    record->BackgroundColor = GetBkColor(memory);
}

// Creates the backing bitmap filled with the window colour (or fills the window) and sets the drawing state.
void PrepareDrawingState(DialogRecord* record, uint32_t style, int32_t width, int32_t height) {
    HDC windowContext = GetDC(record->Window);
    if (!windowContext) return;
    HDC memory = CreateCompatibleDC(windowContext);
    record->WindowColor = GetSysColor(COLOR_WINDOW);
    HGDIOBJ previousBitmap = nullptr;
    if (record->BackingFlags) {
        SIZE size = BackingBitmapSize(record->Window, style, width, height);
        record->BackingBitmap = CreateCompatibleBitmap(windowContext, size.cx, size.cy);
        previousBitmap = SelectObject(memory, record->BackingBitmap);
        if (style & WF_WINDOWBITMAP) size = {width, height};
        FillSolidRect(memory, 0, 0, size.cx, size.cy, record->WindowColor);
    } else {
        FillSolidRect(windowContext, 0, 0, width, height, record->WindowColor);
    }
    CopyDrawingState(record, memory);
    ResetRecordCursorAndReservedWords(record, RECORD_OF_WINDOW);
    if (previousBitmap) SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    ReleaseDC(record->Window, windowContext);
}

}  // namespace

// Opens a runtime window, frame window or MDI child for the record; result 1 when the window was created, else 0.
int32_t OpenWindow(DialogRecord* record, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                   DialogRecord* parent, const char* title, HandlerProc handler) {
    if (!record) return 0;
    RegisterWindowClasses();
    uint32_t windowStyle;
    uint32_t extendedStyle;
    ComposeStyles(style, parent, &windowStyle, &extendedStyle);
    HWND parentWindow = parent ? (parent->ClientChild ? parent->ClientChild : parent->Window) : nullptr;
    ResetRecord(record, style, handler);

    // Messages of the creation itself reach the handler through PendingWindow; those of the set-up do not.
    PendingWindow = record;
    record->Window =
        CreateWindowExA(extendedStyle, (style & WF_MDIFRAME) ? RUNTIME_FRAME_CLASS : RUNTIME_WINDOW_CLASS, title,
                        windowStyle, x, y, width, height, parentWindow, nullptr, ProgramModuleHandle(), nullptr);
    PendingWindow = nullptr;
    record->Handler = nullptr;
    if (!record->Window) {
        record->Handler = handler;
        return 0;
    }
    if (windowStyle & WS_MAXIMIZE) {
        ShowWindow(record->Window, SW_SHOWMAXIMIZED);
    } else if (windowStyle & WS_MINIMIZE) {
        ShowWindow(record->Window, SW_MINIMIZE);
    }
    if (style & WF_MDIFRAME) {
        CreateFrameParts(record);
    } else if (!MdiClientAtom) {
        MdiClientAtom = NO_MDI_CLIENT_ATOM;
    }
    PrepareDrawingState(record, style, width, height);
    record->Handler = handler;
    SetWindowLongA(record->Window, RUNTIME_WINDOW_RECORD_OFFSET, reinterpret_cast<LONG>(record));
    return 1;
}

// Lending a window's device context prepared with the drawing state kept in its record, and storing the state back.
#include "core_internal.h"

#include <math.h>

namespace {

constexpr UINT BOUNDS_RESET_ACCUMULATE_ENABLE = DCB_RESET | DCB_ACCUMULATE | DCB_ENABLE;

// The window's own device context, from the record's surface object when it has one.
HDC AcquireWindowContext(DialogRecord* record) {
    if (record->SurfaceFlag) {
        HDC context = nullptr;
        if (record->SurfaceObject == nullptr || FAILED(record->SurfaceObject->GetContext(&context))) return nullptr;
        return context;
    }
    return GetDC(record->Window);
}

void ReleaseWindowContext(DialogRecord* record, HDC context) {
    if (record->SurfaceFlag) {
        if (record->SurfaceObject != nullptr) record->SurfaceObject->ReleaseContext(context);
    } else {
        ReleaseDC(record->Window, context);
    }
}

// Selects the record's position, font, pen, colours and modes into a fresh context.
void ApplyDrawingState(const DialogRecord* record, HDC context) {
    MoveToEx(context, record->PositionX, record->PositionY, nullptr);
    if (record->Font != nullptr) SelectObject(context, record->Font);
    if (record->Pen != nullptr) {
        SelectObject(context, record->Pen);
        LOGPEN pen;
        if (GetObjectA(record->Pen, sizeof pen, &pen) == sizeof pen) SetTextColor(context, pen.lopnColor);
    }
    SetTextAlign(context, TA_UPDATECP);
    SetBkMode(context, record->BackgroundMode);
    SetBkColor(context, record->BackgroundColor);
    SetROP2(context, record->DrawingMode);
}

int32_t RoundToNearest(double value) { return static_cast<int32_t>(nearbyint(value)); }

// Scales a rectangle drawn in a backing bitmap of another size to the client area it is shown in.
void ScaleToClientArea(const DialogRecord* record, RECT* bounds) {
    RECT client;
    BITMAP bitmap;
    if (!GetClientRect(record->Window, &client)) return;
    if (GetObjectA(record->BackingBitmap, sizeof bitmap, &bitmap) != sizeof bitmap) return;
    int32_t clientWidth = client.right - client.left;
    int32_t clientHeight = client.bottom - client.top;
    if (bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) return;
    if (clientWidth == bitmap.bmWidth && clientHeight == bitmap.bmHeight) return;
    float factorX = static_cast<float>(static_cast<double>(clientWidth) / bitmap.bmWidth);
    float factorY = static_cast<float>(static_cast<double>(clientHeight) / bitmap.bmHeight);
    int32_t width = bounds->right - bounds->left + 1;
    int32_t height = bounds->bottom - bounds->top + 1;
    int32_t left = RoundToNearest(static_cast<double>(factorX) * bounds->left);
    int32_t top = RoundToNearest(static_cast<double>(factorY) * bounds->top);
    bounds->right = left + RoundToNearest(static_cast<double>(factorX) * width);
    bounds->bottom = top + RoundToNearest(static_cast<double>(factorY) * height);
    bounds->left = left - 1;
    bounds->top = top - 1;
}

// Invalidates what was drawn into the backing bitmap since the context was lent.
void InvalidateDrawnBounds(const DialogRecord* record, HDC context) {
    RECT bounds;
    if ((GetBoundsRect(context, &bounds, DCB_RESET) & DCB_SET) == 0) return;
    if (record->BackingFlags & BACKING_SCALED) ScaleToClientArea(record, &bounds);
    InvalidateRect(record->Window, &bounds, FALSE);
}

// Stores the lent context's position, colours, modes, pen and font back into the record, then gives it back.
void StoreDrawingState(DialogRecord* record, HDC context, int32_t refresh) {
    POINT position;
    if (GetCurrentPositionEx(context, &position)) {
        record->PositionX = position.x;
        record->PositionY = position.y;
    }
    record->BackgroundMode = GetBkMode(context);
    record->BackgroundColor = GetBkColor(context);
    record->DrawingMode = GetROP2(context);
    LOGPEN pen;
    LOGFONTA font;
    HGDIOBJ currentPen = GetCurrentObject(context, OBJ_PEN);
    HGDIOBJ currentFont = GetCurrentObject(context, OBJ_FONT);
    bool penRead = currentPen != nullptr && GetObjectA(currentPen, sizeof pen, &pen) == sizeof pen;
    bool fontRead = currentFont != nullptr && GetObjectA(currentFont, sizeof font, &font) != 0;
    if (refresh && record->BackingFlags != 0) InvalidateDrawnBounds(record, context);
    RestoreDC(context, -1);
    // The record keeps its own copies, so a pen or font selected while the context was lent stays its owner's.
    if (penRead) {
        if (record->Pen != nullptr) DeleteObject(record->Pen);
        record->Pen = CreatePenIndirect(&pen);
    }
    if (fontRead) {
        if (record->Font != nullptr) DeleteObject(record->Font);
        record->Font = CreateFontIndirectA(&font);
    }
    if (record->BackingFlags != 0) {
        DeleteDC(context);
    } else {
        ReleaseWindowContext(record, context);
    }
    if (refresh && record->BackingFlags != 0) UpdateWindow(record->Window);
}

}  // namespace

// Lends a device context prepared with the record's drawing state; nested calls share it; 0 without a window.
HDC BeginWindowDraw(DialogRecord* record) {
    if (record == nullptr || record->Window == nullptr) return nullptr;
    if (record->FixedContext1 != nullptr) return record->FixedContext1;
    if (record->FixedContext2 != nullptr) return record->FixedContext2;
    if (record->NestingCount > 0 && record->LentContext != nullptr) {
        record->NestingCount++;
        return record->LentContext;
    }
    HDC windowContext = AcquireWindowContext(record);
    if (windowContext == nullptr) return nullptr;
    HDC drawing = windowContext;
    if (record->BackingFlags != 0) {
        drawing = CreateCompatibleDC(windowContext);
        if (drawing == nullptr) {
            ReleaseWindowContext(record, windowContext);
            return nullptr;
        }
    }
    SaveDC(drawing);
    if (record->BackingFlags != 0) SelectObject(drawing, record->BackingBitmap);
    ApplyDrawingState(record, drawing);
    if (record->BackingFlags != 0) ReleaseWindowContext(record, windowContext);
    record->LentContext = drawing;
    record->NestingCount = 1;
    if (!record->SurfaceFlag) SetBoundsRect(drawing, nullptr, BOUNDS_RESET_ACCUMULATE_ENABLE);
    return drawing;
}

// Ends one BeginWindowDraw; the outermost end stores the drawing state in the record and gives the context back.
int32_t EndWindowDraw(DialogRecord* record, HDC context, int32_t refresh) {
    if (record == nullptr || record->Window == nullptr) return 0;
    if (record->FixedContext1 != nullptr || record->FixedContext2 != nullptr) return 0;
    // Only the context that is lent can be given back; anything else (a failed BeginWindowDraw) changes nothing.
    if (context == nullptr || context != record->LentContext) return 0;
    if (record->NestingCount > 0) record->NestingCount--;
    if (record->NestingCount > 0) {
        if (refresh && record->BackingFlags != 0) {
            InvalidateRect(record->Window, nullptr, FALSE);
            UpdateWindow(record->Window);
        }
        return 0;
    }
    record->LentContext = nullptr;
    StoreDrawingState(record, context, refresh);
    return 0;
}

// Draws text at the window's current drawing position, which then advances to the end of the text.
void DrawOutputText(DialogRecord* window, const char* text, int32_t length) {
    if (window == nullptr || text == nullptr || length <= 0) return;
    HDC context = BeginWindowDraw(window);
    if (context == nullptr) return;
    TextOutA(context, 0, 0, text, length);
    EndWindowDraw(window, context, 1);
}

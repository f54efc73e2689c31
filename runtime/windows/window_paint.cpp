// Painting runtime windows: the background in the window colour, the client area from the backing bitmap.
#include "windows_internal.h"

#include "runtime_core.h"
#include "runtime_dialogs.h"

namespace {

struct Extent {
    int32_t Width;
    int32_t Height;
};

Extent ClientExtent(HWND window) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

Extent BitmapExtent(HBITMAP bitmap) {
    Extent extent = {0, 0};
    GetBitmapSize(bitmap, &extent.Width, &extent.Height);
    return extent;
}

// True when the bitmap is shown stretched: a scaled bitmap whose size is not the client area's.
bool IsStretched(const DialogRecord* record, Extent client, Extent bitmap) {
    if (!(record->BackingFlags & BACKING_SCALED)) return false;
    return client.Width != bitmap.Width || client.Height != bitmap.Height;
}

void PrepareStretch(HDC context) {
    SetStretchBltMode(context, HALFTONE);
    SetBrushOrgEx(context, 0, 0, nullptr);
}

// Copies the update rectangle from the backing bitmap, stretched when the sizes differ.
void PaintFromBitmap(const DialogRecord* record, HDC target, const RECT& update) {
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ previous = SelectObject(memory, record->BackingBitmap);
    Extent client = ClientExtent(record->Window);
    Extent bitmap = BitmapExtent(record->BackingBitmap);
    int32_t width = update.right - update.left;
    int32_t height = update.bottom - update.top;
    if (!IsStretched(record, client, bitmap)) {
        BitBlt(target, update.left, update.top, width, height, memory, update.left, update.top, SRCCOPY);
    } else {
        double scaleX = static_cast<double>(bitmap.Width) / client.Width;
        double scaleY = static_cast<double>(bitmap.Height) / client.Height;
        PrepareStretch(target);
        StretchBlt(target, update.left, update.top, width, height, memory, RoundToInt32(scaleX * update.left),
                   RoundToInt32(scaleY * update.top), RoundToInt32(scaleX * width), RoundToInt32(scaleY * height),
                   SRCCOPY);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
}

// Shows what a drawing command in progress has drawn into the lent context since its bounds were last read.
void PaintLentBounds(const DialogRecord* record, HDC target) {
    HDC lent = record->LentContext;
    RECT bounds;
    if (!(GetBoundsRect(lent, &bounds, DCB_RESET) & DCB_SET)) return;
    Extent client = ClientExtent(record->Window);
    Extent bitmap = BitmapExtent(record->BackingBitmap);
    if (IsStretched(record, client, bitmap)) {
        PrepareStretch(target);
        StretchBlt(target, 0, 0, client.Width, client.Height, lent, 0, 0, bitmap.Width, bitmap.Height, SRCCOPY);
    } else {
        BitBlt(target, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, lent,
               bounds.left, bounds.top, SRCCOPY);
    }
}

}  // namespace

// Fills the clip box with the window colour, then lets the handler draw the background; result 1.
int32_t EraseWindowBackground(HWND window, HDC context, LPARAM lParam) {
    if (!window) return 1;
    DialogRecord* record = RecordOfRuntimeWindow(window);
    COLORREF color = record ? record->WindowColor : GetSysColor(COLOR_WINDOW);
    RECT box;
    GetClipBox(context, &box);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previous = SelectObject(context, brush);
    PatBlt(context, box.left, box.top, box.right - box.left, box.bottom - box.top, PATCOPY);
    SelectObject(context, previous);
    DeleteObject(brush);
    if (record) {
        // Drawing commands of the handler draw into this context while it is the record's fixed context 2.
        SaveDC(context);
        record->FixedContext2 = context;
        DispatchToHandler(record, RTM_PAINTBACKGROUND, reinterpret_cast<WPARAM>(context), lParam);
        record->FixedContext2 = nullptr;
        RestoreDC(context, -1);
    }
    return 1;
}

// Paints the update region from the backing bitmap, or lets the handler paint a window without one; result 1.
int32_t PaintWindow(HWND window, WPARAM wParam, LPARAM lParam) {
    if (!window) return 1;
    DialogRecord* record = RecordOfRuntimeWindow(window);
    if (!record) {
        // An update region left unpainted would bring WM_PAINT back at once.
        ValidateRect(window, nullptr);
        return 1;
    }
    RECT update = {0, 0, 0, 0};
    GetUpdateRect(window, &update, FALSE);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    ChildClip clip = {window, paint.hdc};
    EnumChildWindows(window, ExcludeChildFromClip, reinterpret_cast<LPARAM>(&clip));
    if (!record->BackingFlags) {
        DispatchToHandler(record, WM_PAINT, wParam, lParam);
    } else if (!record->LentContext) {
        PaintFromBitmap(record, paint.hdc, update);
    } else {
        PaintLentBounds(record, paint.hdc);
    }
    EndPaint(window, &paint);
    return 1;
}

// Keeps a visible child out of the parent's painting: its rectangle, or its own shape when it has a window region.
BOOL CALLBACK ExcludeChildFromClip(HWND child, LPARAM data) {
    const ChildClip* clip = reinterpret_cast<const ChildClip*>(data);
    if (!IsWindowVisible(child)) return TRUE;
    RECT area;
    GetWindowRect(child, &area);
    MapWindowPoints(nullptr, clip->Parent, reinterpret_cast<POINT*>(&area), 2);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    int32_t shapeKind = GetWindowRgn(child, shape);
    if (shapeKind == SIMPLEREGION || shapeKind == COMPLEXREGION) {
        // The region is in the child's window coordinates; only its inside hides the parent.
        OffsetRgn(shape, area.left, area.top);
        ExtSelectClipRgn(clip->Context, shape, RGN_DIFF);
    } else {
        ExcludeClipRect(clip->Context, area.left, area.top, area.right, area.bottom);
    }
    DeleteObject(shape);
    return TRUE;
}

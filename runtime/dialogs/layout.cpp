// Child-window layout: centring, fitting a client child between bars, and small measuring helpers.
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"

#include <commctrl.h>

namespace {

// Shrinks the insets by every tool bar and status bar among the parent's descendants.
BOOL CALLBACK CollectBarInsets(HWND window, LPARAM data) {
    BarInsets* insets = reinterpret_cast<BarInsets*>(data);
    RECT bar;
    GetWindowRect(window, &bar);
    if (HasClassName(window, UPPER_TOOLBAR_CLASS)) {
        uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
        bool vertical = (style & CCS_VERT) != 0;
        if ((style & BAR_ALIGNMENT_MASK) == CCS_TOP) {
            if (vertical) {
                insets->Area.left += bar.right - bar.left;
            } else {
                insets->Area.top += bar.bottom - bar.top;
            }
        } else if ((style & BAR_ALIGNMENT_MASK) == CCS_BOTTOM) {
            if (vertical) {
                insets->Area.right -= bar.right - bar.left;
            } else {
                insets->Area.bottom -= bar.bottom - bar.top;
            }
        }
        insets->Found = 1;
    } else if (HasClassName(window, UPPER_STATUS_BAR_CLASS)) {
        insets->Area.bottom -= bar.bottom - bar.top;
        insets->Found = 1;
    }
    return TRUE;
}

// One axis of CentredPosition.
int32_t CentredStart(int32_t referenceStart, int32_t referenceEnd, int32_t size, int32_t lowest, int32_t highest,
                     CentringArithmetic arithmetic) {
    int32_t start = arithmetic == HALVE_SPARE_SPACE ? referenceStart + (referenceEnd - referenceStart - size) / 2
                                                    : (referenceStart + referenceEnd) / 2 - size / 2;
    if (start < lowest) return lowest;
    if (start + size > highest) return highest - size;
    return start;
}

}  // namespace

// The top-left corner that centres a window of the given size on the reference rectangle, kept inside the limits:
// a window that would start before the left (top) limit starts on it, else one that would end past the right
// (bottom) limit ends on it. Every halving truncates toward zero.
//
// Its two users place windows as programs have always seen them, and those places differ, so both are kept:
// CenterWindow halves the reference's centre and the window's size apart and keeps the window inside the work
// area (a child inside its parent's client area); the message box hook halves the space the box leaves of the
// reference, which can differ by one pixel, and its limits start at the screen origin instead of the work area's left
// and top edges.
POINT CentredPosition(const RECT& reference, SIZE size, const RECT& limits, CentringArithmetic arithmetic) {
    return {CentredStart(reference.left, reference.right, size.cx, limits.left, limits.right, arithmetic),
            CentredStart(reference.top, reference.bottom, size.cy, limits.top, limits.bottom, arithmetic)};
}

// Centres the record's window on its parent (child windows) or on its visible owner or the work area.
int32_t CenterWindow(DialogRecord* record) {
    if (!record || !record->Window) return 0;
    HWND window = record->Window;
    uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
    bool isChild = (style & WS_CHILD) != 0;
    HWND reference = isChild ? GetParent(window) : GetWindow(window, GW_OWNER);

    RECT windowRect;
    GetWindowRect(window, &windowRect);
    RECT area;
    RECT referenceRect;
    if (isChild) {
        HWND parent = GetParent(window);
        GetClientRect(parent, &area);
        GetClientRect(reference, &referenceRect);
        MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&referenceRect), 2);
    } else {
        if (reference) {
            uint32_t ownerStyle = static_cast<uint32_t>(GetWindowLongA(reference, GWL_STYLE));
            if (!(ownerStyle & WS_VISIBLE) || (ownerStyle & WS_MINIMIZE)) reference = nullptr;
        }
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        if (reference) {
            GetWindowRect(reference, &referenceRect);
        } else {
            referenceRect = area;
        }
    }

    SIZE size = {windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
    POINT place = CentredPosition(referenceRect, size, area, HALVE_CENTRE_AND_SIZE);
    SetWindowPos(window, nullptr, place.x, place.y, -1, -1, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    return 0;
}

// Moves the child into the parent's client area left free by tool bars and status bars; result 1 when any was found.
int32_t FitClientChild(HWND parent, HWND child) {
    BarInsets insets;
    ZeroMemory(&insets, sizeof(insets));
    GetClientRect(parent, &insets.Area);
    EnumChildWindows(parent, CollectBarInsets, reinterpret_cast<LPARAM>(&insets));
    if (insets.Found == 1) {
        MoveWindow(child, insets.Area.left, insets.Area.top, insets.Area.right - insets.Area.left,
                   insets.Area.bottom - insets.Area.top, TRUE);
    }
    return insets.Found;
}

// Outputs the screen rectangle of the record's window, or of its control with the id; zeros when there is none.
int32_t GetWindowBounds(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height,
                        int32_t controlId) {
    *left = *top = *width = *height = 0;
    if (!record || !record->Window) return 0;
    HWND window = controlId ? GetDlgItem(record->Window, controlId) : record->Window;
    if (!window) return 0;
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) return 0;
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return 0;
}

// Outputs 0, 0 and the client width and height of the record's window; zeros when there is none.
int32_t GetClientSize(DialogRecord* record, int32_t* left, int32_t* top, int32_t* width, int32_t* height) {
    *left = *top = *width = *height = 0;
    if (!record || !record->Window) return 0;
    RECT client;
    if (!GetClientRect(record->Window, &client)) return 0;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
    return 0;
}

// Outputs the bitmap's width and height; zeros for a null or unreadable handle.
int32_t GetBitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height) {
    *width = *height = 0;
    if (!bitmap) return 0;
    BITMAP info;
    if (GetObjectA(bitmap, sizeof(info), &info) == sizeof(info)) {
        *width = info.bmWidth;
        *height = info.bmHeight;
    }
    return 0;
}

// Fills the rectangle with the colour, which stays the context's background colour.
int32_t FillSolidRect(HDC context, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color) {
    if (!context) return 0;
    SetBkColor(context, color);
    RECT area = {x, y, x + width, y + height};
    ExtTextOutA(context, 0, 0, ETO_OPAQUE, &area, "", 0, nullptr);
    return 0;
}

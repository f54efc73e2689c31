// Windows and GDI objects read back by the tests (see window_checks.h).
#include "window_checks.h"

void PumpMessages() {
    MSG message;
    // PeekMessageA with no window takes queued messages for any window of this thread as well as
    // thread messages, and returns false once the queue is empty, so the loop never blocks.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string ClassNameOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

RECT WorkArea() {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT WindowRectIn(HWND window, HWND reference) {
    RECT area;
    GetWindowRect(window, &area);
    // The null source window makes MapWindowPoints read the rectangle as screen coordinates; its
    // two corners are passed as two POINTs.
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// GetObjectType returns 0 for a handle that names no GDI object, so a deleted object reads as not
// live.
bool IsLiveObject(HGDIOBJ object) { return object != nullptr && GetObjectType(object) != 0; }

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC reader = CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a memory context; the earlier object goes back in
    // before DeleteDC.
    HGDIOBJ previous = SelectObject(reader, bitmap);
    COLORREF pixel = GetPixel(reader, x, y);
    SelectObject(reader, previous);
    DeleteDC(reader);
    return pixel;
}

SIZE BitmapSize(HGDIOBJ bitmap) {
    BITMAP description = {};
    GetObjectA(bitmap, sizeof description, &description);
    return {description.bmWidth, description.bmHeight};
}

// Windows and GDI objects read back by the tests: waiting messages, class names, places, live objects, bitmaps.
#pragma once

#include <windows.h>

#include <string>

// Processes every message waiting for this thread.
void PumpMessages();
// The class name of a window.
std::string ClassNameOf(HWND window);
// The work area of the primary screen, in screen coordinates.
RECT WorkArea();
// The window's rectangle in the client coordinates of another window.
RECT WindowRectIn(HWND window, HWND reference);
// True while the GDI object handle still names a live object.
bool IsLiveObject(HGDIOBJ object);
// The pixel of a bitmap.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
// The width and height of a bitmap.
SIZE BitmapSize(HGDIOBJ bitmap);

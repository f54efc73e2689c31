// Helpers for the control tests: a real top-level window that reflects control requests like a runtime dialog,
// wrapped in a DialogRecord, with its children created for real.
#pragma once

#include <gtest/gtest.h>

#include "core_internal.h"
#include "dialogs_internal.h"
#include "runtime_core.h"
#include "runtime_dialogs.h"
#include "window_checks.h"

#include <commctrl.h>

#include <string>
#include <vector>

// A WM_COMMAND the host window received
struct ReceivedCommand {
    WPARAM WParam;
    LPARAM LParam;
};

// A visible top-level window whose procedure reflects colour and draw requests to the control (as the runtime's
// dialog procedure does), answers DM_GETDEFID with DefaultButtonId, and records WM_COMMAND.
class HostWindow {
public:
    HostWindow(int width = 400, int height = 300);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Creates a child control (not subclassed); returns its handle.
    HWND AddChild(const char* className, const char* text, uint32_t style, int id, int x = 10, int y = 10,
                  int width = 120, int height = 30, uint32_t extendedStyle = 0);
    // Creates a child and subclasses it with the given kind.
    HWND AddControl(int kind, const char* className, const char* text, uint32_t style, int id, int x = 10, int y = 10,
                    int width = 120, int height = 30);

    HWND Window() const { return Record.Window; }
    DialogRecord Record{};
    int DefaultButtonId = 0;
    int PaintCount = 0;
    RECT LastPaint{};
    std::vector<ReceivedCommand> Commands;
};

// Class of the host window; a child of this class echoes WM_APP's lParam and answers WM_APP + 1 with its handle.
extern const char* const HOST_WINDOW_CLASS;

// A 32-bit top-down DIB section selected into a memory context, for pixel checks.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, COLORREF fill);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    COLORREF At(int x, int y) const;
    void Fill(COLORREF color);
    // Smallest rectangle holding every pixel of the colour; empty when there is none.
    RECT BoundsOf(COLORREF color) const;
    RECT BoundsOf(COLORREF color, const RECT& within) const;
    int Count(COLORREF color) const;

    HDC Context = nullptr;
    int Width;
    int Height;

private:
    HBITMAP Bitmap = nullptr;
    HGDIOBJ PreviousBitmap = nullptr;
    uint32_t* Bits = nullptr;
};

// GDI objects of this process as the system counts them (0 where the count is not kept).
DWORD GdiObjectCount();

std::string ReadWindowText(HWND window);
// A 32-bit float argument, which the runtime's constructors do not make.
TypedArgument ArgFloat(float value);

// A runtime dialog shown modelessly with a multi-line edit and a multi-line rich edit, both subclassed by the
// runtime; destroyed when the test ends.
class EditDialog {
public:
    static constexpr int EDIT_ID = 1;
    static constexpr int RICH_EDIT_ID = 2;
    EditDialog();
    ~EditDialog();
    EditDialog(const EditDialog&) = delete;
    EditDialog& operator=(const EditDialog&) = delete;

    HWND Control(int id) const { return GetDlgItem(Record.Window, id); }
    int32_t Command(int id, int32_t command, TypedArgument a1 = ArgNone(), TypedArgument a2 = ArgNone(),
                    TypedArgument a3 = ArgNone(), TypedArgument a4 = ArgNone());
    DialogRecord Record{};
};

// While it lives, the runtime heap is out of reach: every MemAlloc answers null, as when its retry fails.
class HeapWithheld {
public:
    HeapWithheld() : Heap(RuntimeHeap) { RuntimeHeap = nullptr; }
    ~HeapWithheld() { RuntimeHeap = Heap; }
    HeapWithheld(const HeapWithheld&) = delete;
    HeapWithheld& operator=(const HeapWithheld&) = delete;

private:
    HANDLE Heap;
};
